#pragma once
// Platform-internal: GL render targets and the post-processing chain.
#include <epoxy/gl.h>

#include "platform/render/gl/gl_program.h"

namespace rubble {

struct PostProcessProfile;

// A framebuffer with a colour texture and, optionally, a depth buffer; or,
// with samples > 1, multisampled colour and depth buffers that are resolved
// into another target with ResolveInto.
class GlTarget {
 public:
  GlTarget() = default;
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;
  // (Re)creates the target when the size or format differ. False if the GL
  // driver refuses the combination.
  bool Ensure(int width, int height, GLenum colorFormat, bool depth, int samples = 1);
  void Bind() const;
  // Copies (and for multisampled targets averages) the colour into `target`.
  void ResolveInto(const GlTarget& target) const;
  GLuint fbo() const { return _fbo; }
  GLuint colorTexture() const { return _color; }
  int width() const { return _width; }
  int height() const { return _height; }
  GLenum format() const { return _format; }
  void Release();

 private:
  GLuint _fbo = 0, _color = 0, _depth = 0, _colorBuffer = 0;
  int _width = 0, _height = 0;
  GLenum _format = 0;
  bool _hasDepth = false;
  int _samples = 1;
};

// Scene picture -> window picture: the optional bloom (bright pass at a
// quarter of the size, blurred both ways) added back, the optional filmic
// tone curve, and the scale up from the render scale to the window size.
class GlPostProcess {
 public:
  bool Initialise();
  // Draws `scene` into the currently bound framebuffer of size w x h.
  void Compose(const GlTarget& scene, const PostProcessProfile* profile, int width, int height);
  int drawCalls() const { return _drawCalls; }

 private:
  void Fullscreen();
  GlProgram _bright, _blur, _compose;
  GlTarget _bloomA, _bloomB;
  GLuint _vao = 0;
  int _drawCalls = 0;
};

}  // namespace rubble
