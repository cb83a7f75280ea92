/*
 * Fixes a sprite's uv rectangle once, at construction.
 */
#include "platform/ui/sprite.h"

namespace rubble {

Sprite::Sprite(std::shared_ptr<UiTexture> texture, Rect pixelRect, Vector4 border, std::string name)
    : _texture(std::move(texture)), _rect(pixelRect), _border(border), _name(std::move(name)) {
  // Reads the member, as the parameter is already moved from; the texture must not be null.
  float w = float(_texture->width()), h = float(_texture->height());
  _uv = {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

}  // namespace rubble
