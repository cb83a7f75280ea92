/*
 * Turns particle systems into a single instanced draw of textured quads. On a draw the batch is
 * rebuilt from the manager's systems, its instances are copied into a GL buffer, and the vertex
 * shader places four corners around each one. Shader, sprite atlas and vertex layout are set up on
 * the first draw that has instances, then reused. If the shader fails to build, the pass logs it
 * once and stays off from then on.
 */
#include "platform/particles/particle_render_pass.h"

#include <cstddef>
#include <vector>

#include "platform/application/engine.h"
#include "platform/log/log.h"
#include "platform/particles/particle_sprites.h"
#include "platform/particles/particle_system_manager.h"
#include "platform/render/gl/gl_buffer.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_texture.h"

namespace rubble {
namespace {

constexpr int kTileSize = 64;

// Corners run from -0.5 to 0.5, so iPositionSize.w is the quad's full width. The divisor 2.0 in
// vUv has to match ParticleSprites::kTiles: corner x 0.5 on tile 1 gives (0.5 + 0.5 + 1) / 2 = 1,
// the atlas's right edge. A stretched quad ignores its rotation. Motion almost straight along the
// view has no usable direction on screen, so below 1e-4 the plain billboard stays and nothing is
// divided by zero.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iRotationTile;
layout(location = 4) in vec4 iStretch;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraForward;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(iRotationTile.x), s = sin(iRotationTile.x);
  vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
  vec3 world = iPositionSize.xyz + uCameraRight * r.x + uCameraUp * r.y;
  // Stretched: along the motion as the camera sees it, the size wide.
  vec3 motion = iStretch.xyz - uCameraForward * dot(iStretch.xyz, uCameraForward);
  float moved = length(motion);
  if (iStretch.w > 0.0 && moved > 1e-4) {
    vec3 along = motion / moved;
    vec3 across = normalize(cross(along, uCameraForward));
    float len = iPositionSize.w * iStretch.w + moved;
    world = iPositionSize.xyz + across * (aCorner.x * iPositionSize.w) + along * (aCorner.y * len);
  }
  gl_Position = uViewProjection * vec4(world, 1.0);
  vUv = vec2((aCorner.x + 0.5 + iRotationTile.y) / 2.0, aCorner.y + 0.5);
  vColor = iColor;
}
)";

// The texel scales alpha together with the colour, which the GL_ONE source factor in DrawWorld
// relies on.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uSprite;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uSprite, vUv).r;
}
)";

}  // namespace

struct ParticleRenderPass::Gl {
  GlProgram program;
  GlBuffer corners{GL_ARRAY_BUFFER};
  GlBuffer instances{GL_ARRAY_BUFFER};
  GlTexture atlas;
  GLuint vao = 0;
  GLint viewProjection = -1, cameraRight = -1, cameraUp = -1, cameraForward = -1, sprite = -1;
  ~Gl() {
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

ParticleRenderPass::ParticleRenderPass(const ParticleSystemManager& manager) : _manager(manager) {}

// Defined here because unique_ptr can only delete Gl where the struct is complete; the header
// merely declares it.
ParticleRenderPass::~ParticleRenderPass() = default;

void ParticleRenderPass::DrawWorld(const RenderView& view) {
  if (_failed) return;
  _batch.Build(_manager.systems(), view);
  const auto& instances = _batch.instances();
  if (instances.empty()) return;

  const size_t bytes = instances.size() * sizeof(ParticleInstance);
  bool fresh = !_gl;
  if (fresh) {
    // Built in a local and moved into _gl as the last step, so _gl is either null or fully set up.
    auto gl = std::make_unique<Gl>();
    if (!gl->program.Build("particles", kVertex, kFragment)) {
      Log::Error("particles: the billboard shader failed; particles are not drawn");
      _failed = true;
      return;
    }
    gl->viewProjection = gl->program.Uniform("uViewProjection");
    gl->cameraRight = gl->program.Uniform("uCameraRight");
    gl->cameraUp = gl->program.Uniform("uCameraUp");
    gl->cameraForward = gl->program.Uniform("uCameraForward");
    gl->sprite = gl->program.Uniform("uSprite");
    std::vector<uint8_t> texels;
    ParticleSprites::BuildAtlas(kTileSize, texels);
    gl->atlas.Upload(kTileSize * ParticleSprites::kTiles, kTileSize, GlTexture::Format::R8,
                     texels.data(), GlTexture::Options{true, false, true});

    glGenVertexArrays(1, &gl->vao);
    glBindVertexArray(gl->vao);
    // The order suits a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    gl->corners.Upload(corners, sizeof corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so each Upload has to precede the
    // attributes that read from it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    gl->instances.Upload(instances.data(), bytes);
    const GLsizei stride = sizeof(ParticleInstance);
    auto attribute = [stride](GLuint index, GLint size, size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
      glVertexAttribDivisor(index, 1);
    };
    // Four floats are read starting at position and two starting at rotation, so the size must
    // directly follow the position in ParticleInstance, and the tile the rotation.
    attribute(1, 4, offsetof(ParticleInstance, position));
    attribute(2, 4, offsetof(ParticleInstance, color));
    attribute(3, 2, offsetof(ParticleInstance, rotation));
    attribute(4, 4, offsetof(ParticleInstance, stretch));
    glBindVertexArray(0);
    _gl = std::move(gl);
  }

  Gl& gl = *_gl;
  glBindVertexArray(gl.vao);
  // Growing the buffer makes a new store; the attribute bindings above
  // refer to the buffer object, so they stay valid.
  if (!fresh) gl.instances.Upload(instances.data(), bytes);
  gl.program.Use();
  glUniformMatrix4fv(gl.viewProjection, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(gl.cameraRight, view.cameraRight.x, view.cameraRight.y, view.cameraRight.z);
  glUniform3f(gl.cameraUp, view.cameraUp.x, view.cameraUp.y, view.cameraUp.z);
  glUniform3f(gl.cameraForward, view.cameraForward.x, view.cameraForward.y, view.cameraForward.z);
  gl.atlas.Bind(0);
  glUniform1i(gl.sprite, 0);
  glEnable(GL_BLEND);
  // Premultiplied blending: a colour with alpha 0 is purely added to the scene, one with alpha 1
  // covers it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  if (Engine::HasCurrent()) {
    FrameStats& stats = Engine::Current().mutableStats();
    stats.drawCalls += 1;
    stats.triangles += static_cast<int64_t>(instances.size()) * 2;
  }
}

}  // namespace rubble
