#pragma once
#include <memory>
#include <string>

#include "platform/math/vector4.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_texture.h"

namespace rubble {

// A region of a UI texture. One sprite pixel is one canvas unit at its
// natural size. The border (left, bottom, right, top, in pixels) marks the
// edges that a sliced image keeps unstretched.
class Sprite {
 public:
  Sprite(std::shared_ptr<UiTexture> texture, Rect pixelRect, Vector4 border = {},
         std::string name = {});

  const std::shared_ptr<UiTexture>& texture() const { return _texture; }
  Rect rect() const { return _rect; }
  Rect uv() const { return _uv; }
  Vector2 size() const { return _rect.size(); }
  Vector4 border() const { return _border; }
  bool hasBorder() const {
    return _border.x > 0 || _border.y > 0 || _border.z > 0 || _border.w > 0;
  }
  const std::string& name() const { return _name; }

 private:
  std::shared_ptr<UiTexture> _texture;
  Rect _rect, _uv;
  Vector4 _border;
  std::string _name;
};

}  // namespace rubble
