#pragma once
// Platform-internal: includes the GL loader.
#include <epoxy/gl.h>

#include <cstddef>

namespace rubble {

// A GL buffer for data rewritten every frame (vertices, instances, indices).
// Upload() keeps the storage when the data fits, orphaning it first so the
// driver need not wait for draws still reading the old contents, and grows
// it (doubling) when it does not. Static data uses Upload() once with
// GL_STATIC_DRAW.
class GlBuffer {
 public:
  explicit GlBuffer(GLenum target = GL_ARRAY_BUFFER) : _target(target) {}
  ~GlBuffer();
  GlBuffer(const GlBuffer&) = delete;
  GlBuffer& operator=(const GlBuffer&) = delete;
  GlBuffer(GlBuffer&& o) noexcept;
  GlBuffer& operator=(GlBuffer&& o) noexcept;

  // Binds the buffer and replaces its contents with `bytes` bytes of `data`.
  void Upload(const void* data, size_t bytes, GLenum usage = GL_STREAM_DRAW);
  // Binds the buffer and overwrites `bytes` bytes from `offset` on, keeping
  // the rest; the range must lie within the capacity.
  void Update(size_t offset, const void* data, size_t bytes);
  void Bind() const { glBindBuffer(_target, _id); }
  GLuint id() const { return _id; }
  GLenum target() const { return _target; }
  size_t capacity() const { return _capacity; }
  void Release();

 private:
  GLenum _target;
  GLuint _id = 0;
  size_t _capacity = 0;
  GLenum _usage = 0;
};

}  // namespace rubble
