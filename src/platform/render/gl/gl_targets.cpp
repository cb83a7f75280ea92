/*
 * Creates offscreen framebuffers and runs the fullscreen passes that turn a scene picture into the
 * final one. Ensure builds a target on demand and keeps it until its size, format, depth or sample
 * count changes. With bloom on, Compose draws the bright pass, four blur passes and the final mix,
 * each reading one target's texture while drawing into another; otherwise only the mix runs. A GL
 * context must be current throughout, and Initialise must succeed before Compose.
 */
#include "platform/render/gl/gl_targets.h"

#include <algorithm>

#include "platform/render/graphics_settings.h"

namespace rubble {
namespace {

// One triangle covering the screen, from gl_VertexID alone.
const char* kFullscreenVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The knee starts at half the threshold and is quadratic, so glow fades in without a hard edge.
// With threshold 1, brightness 0.5 contributes nothing, 1.0 keeps about 0.125 of its colour and
// 2.0 keeps half.
const char* kBrightFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform float u_threshold;
out vec4 o_color;
void main() {
  // Four bilinear taps average a 4x4 block while shrinking.
  vec3 c = texture(u_source, v_uv + u_texel * vec2(-1.0, -1.0)).rgb +
           texture(u_source, v_uv + u_texel * vec2(1.0, -1.0)).rgb +
           texture(u_source, v_uv + u_texel * vec2(-1.0, 1.0)).rgb +
           texture(u_source, v_uv + u_texel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float brightness = max(c.r, max(c.g, c.b));
  // Soft knee: pixels just under the threshold glow a little.
  float knee = u_threshold * 0.5;
  float soft = clamp(brightness - u_threshold + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee + 1e-4);
  float contribution = max(soft, brightness - u_threshold) / max(brightness, 1e-4);
  o_color = vec4(c * contribution, 1.0);
}
)";

// One axis of a Gaussian-like blur. The offsets fall between texels, so linear filtering blends
// two texels per outer fetch and five fetches cover nine texels. The weights sum to about 1, which
// keeps overall brightness unchanged.
const char* kBlurFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_direction;
out vec4 o_color;
void main() {
  vec3 c = texture(u_source, v_uv).rgb * 0.227027;
  c += texture(u_source, v_uv + u_direction * 1.384615).rgb * 0.316216;
  c += texture(u_source, v_uv - u_direction * 1.384615).rgb * 0.316216;
  c += texture(u_source, v_uv + u_direction * 3.230769).rgb * 0.070270;
  c += texture(u_source, v_uv - u_direction * 3.230769).rgb * 0.070270;
  o_color = vec4(c, 1.0);
}
)";

// Bloom is added before the tone curve, so the sum is compressed together. At exposure 1, an input
// of 1.0 comes out near 0.80, leaving room for brighter values; without tone mapping they clip at
// 1.
const char* kComposeFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform float u_bloomIntensity;
uniform float u_toneMap;
uniform float u_exposure;
out vec4 o_color;
vec3 Filmic(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
  vec3 c = texture(u_scene, v_uv).rgb;
  c += texture(u_bloom, v_uv).rgb * u_bloomIntensity;
  c = u_toneMap > 0.5 ? Filmic(c * u_exposure) : clamp(c, 0.0, 1.0);
  o_color = vec4(c, 1.0);
}
)";

}  // namespace

GlTarget::~GlTarget() {
  Release();
}

// Zeroing the names makes a second call harmless and forces the next Ensure to rebuild.
void GlTarget::Release() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  if (_color) glDeleteTextures(1, &_color);
  if (_depth) glDeleteRenderbuffers(1, &_depth);
  if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
  _fbo = _color = _depth = _colorBuffer = 0;
  _width = _height = 0;
}

// Sizes and sample counts below 1 are raised to 1 before the comparison, so a 0x0 request still
// matches an existing 1x1 target. Rebuilding leaves the new framebuffer bound, while a match
// leaves the binding alone, so call Bind before drawing. After a failure the target is empty and
// the next call tries again.
bool GlTarget::Ensure(int width, int height, GLenum colorFormat, bool depth, int samples) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  samples = std::max(samples, 1);
  if (_fbo && width == _width && height == _height && colorFormat == _format &&
      depth == _hasDepth && samples == _samples)
    return true;
  Release();
  _width = width;
  _height = height;
  _format = colorFormat;
  _hasDepth = depth;
  _samples = samples;
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  // Multisampled colour lives in a renderbuffer, which shaders can't sample: colorTexture() stays
  // 0 and the picture must go through ResolveInto first.
  if (samples > 1) {
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
  } else {
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    bool half = colorFormat == GL_RGBA16F;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorFormat), width, height, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present, the texture would
    // be incomplete and couldn't be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0,
                                     GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) Release();
  return ok;
}

// Only colour is copied. GL requires matching sizes and formats when the source is multisampled.
// Framebuffer 0 is bound afterwards, so the caller must bind its next target.
void GlTarget::ResolveInto(const GlTarget& target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target._fbo);
  glBlitFramebuffer(0, 0, _width, _height, 0, 0, target._width, target._height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _width, _height);
}

// The vertex array has no attributes, because the vertex shader needs only gl_VertexID. Building
// stops at the first program that fails.
bool GlPostProcess::Initialise() {
  glGenVertexArrays(1, &_vao);
  return _bright.Build("bloom bright pass", kFullscreenVertex, kBrightFragment) &&
         _blur.Build("bloom blur", kFullscreenVertex, kBlurFragment) &&
         _compose.Build("compose", kFullscreenVertex, kComposeFragment);
}

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so one triangle covers the viewport. The
// program, textures and target must already be set.
void GlPostProcess::Fullscreen() {
  glBindVertexArray(_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_drawCalls;
}

void GlPostProcess::Compose(const GlTarget& scene, const PostProcessProfile* profile, int width,
                            int height) {
  _drawCalls = 0;
  GLint target = 0;
  // Remembered first, because the bloom passes and any rebuilding of their targets change the
  // binding.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  // These states are not restored on return, so later drawing must set the ones it depends on.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  bool bloom = profile && profile->bloom && profile->bloomIntensity > 0;
  if (bloom) {
    int bw = std::max(scene.width() / 4, 1), bh = std::max(scene.height() / 4, 1);
    // Bloom keeps the scene target's range (half floats when HDR is on).
    GLenum format = scene.format();
    // If either target can't be created, bloom is dropped and the scene is still composed.
    bloom = _bloomA.Ensure(bw, bh, format, false) && _bloomB.Ensure(bw, bh, format, false);
    if (bloom) {
      _bloomA.Bind();
      _bright.Use();
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
      glUniform1i(_bright.Uniform("u_source"), 0);
      glUniform2f(_bright.Uniform("u_texel"), 1.0f / static_cast<float>(scene.width()),
                  1.0f / static_cast<float>(scene.height()));
      glUniform1f(_bright.Uniform("u_threshold"), profile->bloomThreshold);
      Fullscreen();
      _blur.Use();
      glUniform1i(_blur.Uniform("u_source"), 0);
      // Each round blurs A into B horizontally, then B into A vertically, so no pass samples the
      // texture it draws into and the result ends in A.
      for (int pass = 0; pass < 2; ++pass) {
        _bloomB.Bind();
        glBindTexture(GL_TEXTURE_2D, _bloomA.colorTexture());
        glUniform2f(_blur.Uniform("u_direction"), 1.0f / static_cast<float>(bw), 0.0f);
        Fullscreen();
        _bloomA.Bind();
        glBindTexture(GL_TEXTURE_2D, _bloomB.colorTexture());
        glUniform2f(_blur.Uniform("u_direction"), 0.0f, 1.0f / static_cast<float>(bh));
        Fullscreen();
      }
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
  _compose.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
  glActiveTexture(GL_TEXTURE1);
  // Without bloom the scene texture fills the second sampler, and the zero intensity cancels it.
  glBindTexture(GL_TEXTURE_2D, bloom ? _bloomA.colorTexture() : scene.colorTexture());
  glUniform1i(_compose.Uniform("u_scene"), 0);
  glUniform1i(_compose.Uniform("u_bloom"), 1);
  glUniform1f(_compose.Uniform("u_bloomIntensity"), bloom ? profile->bloomIntensity : 0.0f);
  glUniform1f(_compose.Uniform("u_toneMap"), profile && profile->toneMapping ? 1.0f : 0.0f);
  glUniform1f(_compose.Uniform("u_exposure"), profile ? profile->exposure : 1.0f);
  Fullscreen();
  // Leaves unit 0 active for later code that binds a texture without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace rubble
