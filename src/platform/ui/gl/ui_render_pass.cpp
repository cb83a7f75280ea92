/*
 * Rebuilds the interface mesh on each draw, brings the textures it uses up to date, then draws its
 * commands in order from one vertex buffer. Shader, buffer and texture cache live in Gl, made on
 * the first draw that has something to show.
 */
#include "platform/ui/gl/ui_render_pass.h"

#include <cstddef>

#include "platform/application/engine.h"
#include "platform/render/gl/gl_buffer.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_texture.h"

namespace rubble {
namespace {
// Pixels become clip coordinates with y up: x 400 on a screen 800 wide gives 0. The colour is
// multiplied by its alpha here to suit the premultiplied blending.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";
}  // namespace

struct UiRenderPass::Gl {
  GlProgram program;
  GlBuffer vertices{GL_ARRAY_BUFFER};
  GLuint vao = 0;
  GLint screen = -1, sampler = -1;
  struct Texture {
    GlTexture gl;
    uint32_t version = 0;
  };
  std::unordered_map<uint64_t, Texture> textures;
  bool failed = false;
};

UiRenderPass::UiRenderPass() = default;

UiRenderPass::~UiRenderPass() {
  if (_gl && _gl->vao) glDeleteVertexArrays(1, &_gl->vao);
}

void UiRenderPass::EnsureTexture(const UiTexture* t) {
  // A texture seen for the first time gets an entry here, which the draw loop later looks up by
  // the same id.
  Gl::Texture& entry = _gl->textures[t->id()];
  if (entry.version == t->version()) return;
  entry.gl.Upload(t->width(), t->height(), GlTexture::Format::RGBA8, t->pixels().data());
  entry.version = t->version();
}

void UiRenderPass::DrawOverlay(int widthPx, int heightPx) {
  _batcher.Build(_mesh);
  // Reset before the early return, so a frame without interface reports no draw calls.
  _drawCalls = 0;
  if (_mesh.vertices.empty() || widthPx <= 0 || heightPx <= 0) return;
  if (!_gl) {
    _gl = std::make_unique<Gl>();
    // The failure is remembered, so a broken shader is not built again every frame.
    _gl->failed = !_gl->program.Build("ui", kVertex, kFragment);
    if (!_gl->failed) {
      _gl->screen = _gl->program.Uniform("uScreen");
      _gl->sampler = _gl->program.Uniform("uTexture");
      glGenVertexArrays(1, &_gl->vao);
    }
  }
  if (_gl->failed) return;
  for (const UiDrawCommand& c : _mesh.commands) EnsureTexture(c.texture);

  glBindVertexArray(_gl->vao);
  _gl->vertices.Upload(_mesh.vertices.data(), _mesh.vertices.size() * sizeof(UiVertex));
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(UiVertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(UiVertex, u));
  glEnableVertexAttribArray(2);
  // Colour bytes are normalised: 255 reaches the shader as 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        (const void*)offsetof(UiVertex, r));

  glViewport(0, 0, widthPx, heightPx);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source is already multiplied by its alpha, so it is added whole and only what lies behind
  // is dimmed.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _gl->program.Use();
  glUniform2f(_gl->screen, float(widthPx), float(heightPx));
  glUniform1i(_gl->sampler, 0);
  for (const UiDrawCommand& c : _mesh.commands) {
    _gl->textures[c.texture->id()].gl.Bind(0);
    glDrawArrays(GL_TRIANGLES, GLint(c.first), GLsizei(c.count));
    ++_drawCalls;
  }
  glBindVertexArray(0);
  // Depth writes must come back on, since glClear leaves the depth buffer untouched while they are
  // off.
  glDepthMask(GL_TRUE);
  if (Engine::HasCurrent()) {
    FrameStats& stats = Engine::Current().mutableStats();
    stats.drawCalls += _drawCalls;
    stats.triangles += int64_t(_mesh.vertices.size() / 3);
  }
}

}  // namespace rubble
