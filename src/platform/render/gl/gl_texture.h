#pragma once
// Platform-internal: includes the GL loader.
#include <epoxy/gl.h>

namespace rubble {

// A 2D texture of 8-bit RGBA or single-channel (R8, e.g. a glyph atlas)
// pixels, rows bottom-up as GL expects. Upload() (re)allocates; Update()
// rewrites a rectangle of an allocated texture.
class GlTexture {
 public:
  enum class Format { RGBA8, R8 };
  struct Options {
    bool linear = true;   // bilinear filtering, else nearest
    bool repeat = false;  // wrap, else clamp to edge
    bool mipmaps = false;
  };

  GlTexture() = default;
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GlTexture(GlTexture&& o) noexcept;
  GlTexture& operator=(GlTexture&& o) noexcept;

  // `pixels` may be null to allocate without contents.
  void Upload(int width, int height, Format format, const void* pixels, Options options);
  void Upload(int width, int height, Format format, const void* pixels) {
    Upload(width, height, format, pixels, Options{});
  }
  void Update(int x, int y, int width, int height, const void* pixels);
  void Bind(int unit) const;
  GLuint id() const { return _id; }
  int width() const { return _width; }
  int height() const { return _height; }
  Format format() const { return _format; }
  void Release();

 private:
  GLuint _id = 0;
  int _width = 0, _height = 0;
  Format _format = Format::RGBA8;
  bool _mipmaps = false;
};

}  // namespace rubble
