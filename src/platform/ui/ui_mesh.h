#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_texture.h"

namespace rubble {

// One vertex of the interface: screen pixels (y up), texture coordinates and
// a straight-alpha colour.
struct UiVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

// A run of triangles that share a texture.
struct UiDrawCommand {
  const UiTexture* texture;
  uint32_t first, count;  // vertices
};

// The interface of one frame as triangles, in drawing order.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
};

// What graphics write their shapes through: local points are taken to the
// screen by the current transform, cut to the current clip rectangle (a
// scroll view's viewport) and appended, and a texture change starts a new
// draw command.
class UiMeshBuilder {
 public:
  struct Point {
    Vector2 position, uv;
  };
  explicit UiMeshBuilder(UiMesh& mesh) : _mesh(mesh) {}

  void SetTransform(const Matrix4x4& localToScreen) { _matrix = localToScreen; }
  void SetClip(const Rect* clip);
  void SetTexture(const UiTexture* texture) { _texture = texture; }
  void SetColor(const Color& c);
  // Screen pixels per canvas unit of the canvas being built.
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu; }

  void Triangle(const Point& a, const Point& b, const Point& c);
  // An axis-aligned local rectangle with its texture rectangle.
  void Quad(const Rect& position, const Rect& uv);
  // A convex fan around points[0].
  void Fan(const Point* points, int count);

 private:
  void Emit(const Point& p);
  UiMesh& _mesh;
  Matrix4x4 _matrix;
  bool _clipping = false;
  Rect _clip;
  const UiTexture* _texture = nullptr;
  uint8_t _rgba[4] = {255, 255, 255, 255};
  float _pixelsPerUnit = 1;
};

}  // namespace rubble
