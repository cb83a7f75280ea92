/*
 * Owns one GL texture name and handles its allocation, partial updates and binding. Upload creates
 * the name on first use and records the format and mipmap choice, which Update relies on later.
 * Moving hands the name over and leaves 0 behind, so only one object deletes it.
 */
#include "platform/render/gl/gl_texture.h"

#include <utility>

namespace rubble {
namespace {
GLenum InternalFormat(GlTexture::Format f) {
  return f == GlTexture::Format::R8 ? GL_R8 : GL_RGBA8;
}
GLenum PixelFormat(GlTexture::Format f) {
  return f == GlTexture::Format::R8 ? GL_RED : GL_RGBA;
}
}  // namespace

GlTexture::~GlTexture() {
  Release();
}

GlTexture::GlTexture(GlTexture&& o) noexcept
    : _id(std::exchange(o._id, 0)),
      _width(o._width),
      _height(o._height),
      _format(o._format),
      _mipmaps(o._mipmaps) {}

// The old texture is deleted before the new name is taken; the self-check stops an object from
// deleting its own.
GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
  if (this != &o) {
    Release();
    _id = std::exchange(o._id, 0);
    _width = o._width;
    _height = o._height;
    _format = o._format;
    _mipmaps = o._mipmaps;
  }
  return *this;
}

void GlTexture::Release() {
  if (_id) glDeleteTextures(1, &_id);
  _id = 0;
  _width = _height = 0;
}

void GlTexture::Upload(int width, int height, Format format, const void* pixels, Options options) {
  if (!_id) glGenTextures(1, &_id);
  _width = width;
  _height = height;
  _format = format;
  _mipmaps = options.mipmaps;
  glBindTexture(GL_TEXTURE_2D, _id);
  // Rows are tightly packed. Under GL's default alignment of 4, a 5-pixel R8 row would be read as
  // 8 bytes and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat(format)), width, height, 0,
               PixelFormat(format), GL_UNSIGNED_BYTE, pixels);
  GLint mag = options.linear ? GL_LINEAR : GL_NEAREST;
  GLint min = options.mipmaps
                  ? (options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                  : mag;
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // With null pixels there is nothing to reduce yet; the first Update builds the smaller levels.
  if (options.mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
}

// Does nothing before the first Upload. The pixels must use the format given there, and the
// rectangle must lie inside the texture.
void GlTexture::Update(int x, int y, int width, int height, const void* pixels) {
  if (!_id) return;
  glBindTexture(GL_TEXTURE_2D, _id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, PixelFormat(_format), GL_UNSIGNED_BYTE,
                  pixels);
  if (_mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace rubble
