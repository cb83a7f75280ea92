/*
 * Owns one GL buffer name and tracks the size and usage of its storage. The name is generated by
 * the first Upload() and stays the same when the storage is replaced, until Release() deletes it.
 * A move leaves 0 in the source, so the name has one owner.
 */
#include "platform/render/gl/gl_buffer.h"

#include <utility>

namespace rubble {

GlBuffer::~GlBuffer() {
  Release();
}

GlBuffer::GlBuffer(GlBuffer&& o) noexcept
    : _target(o._target),
      _id(std::exchange(o._id, 0)),
      _capacity(std::exchange(o._capacity, 0)),
      _usage(o._usage) {}

GlBuffer& GlBuffer::operator=(GlBuffer&& o) noexcept {
  if (this != &o) {
    Release();
    _target = o._target;
    _id = std::exchange(o._id, 0);
    _capacity = std::exchange(o._capacity, 0);
    _usage = o._usage;
  }
  return *this;
}

void GlBuffer::Release() {
  if (_id) glDeleteBuffers(1, &_id);
  _id = 0;
  _capacity = 0;
}

void GlBuffer::Upload(const void* data, size_t bytes, GLenum usage) {
  if (!_id) glGenBuffers(1, &_id);
  glBindBuffer(_target, _id);
  // The usage starts at 0, so a first upload of zero bytes still allocates.
  if (bytes > _capacity || usage != _usage) {
    // For 1000 bytes, an empty buffer goes 256, 512, 1024.
    size_t grown = _capacity ? _capacity : 256;
    while (grown < bytes) grown *= 2;
    if (usage == GL_STATIC_DRAW) grown = bytes;
    glBufferData(_target, static_cast<GLsizeiptr>(grown), nullptr, usage);
    _capacity = grown;
    _usage = usage;
  } else {
    // Orphan: the driver hands out fresh storage instead of stalling.
    glBufferData(_target, static_cast<GLsizeiptr>(_capacity), nullptr, usage);
  }
  if (bytes) glBufferSubData(_target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlBuffer::Update(size_t offset, const void* data, size_t bytes) {
  glBindBuffer(_target, _id);
  if (bytes)
    glBufferSubData(_target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace rubble
