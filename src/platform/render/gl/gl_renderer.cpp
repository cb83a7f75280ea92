/*
 * Draws a whole frame: each enabled camera into an offscreen scene target, then post-processing,
 * overlay passes and a copy to the window. For each camera, Collect() culls the renderers into
 * sorted draw items, their matrices and strip vertices are uploaded in one go, and neighbouring
 * items with the same mesh and material become one instanced draw. Meshes, textures and programs
 * are cached by address and refreshed when their version or id changes. Redundant GL calls are
 * skipped by remembering the current program, material and state shader, so ResetStateCache() must
 * run after outside code has touched GL.
 */
#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/application/frame_stats.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_passes.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture2d.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace rubble {
namespace {

// Blended queues are drawn back to front and never batched across depths.
constexpr int kFirstBlendedQueue = 2500;

void SetVec3(float out[3], const Vector3& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

GlRenderer::GlRenderer() = default;

// Deletes GL objects, so the GL context must still be current here.
GlRenderer::~GlRenderer() {
  for (auto& [mesh, g] : _meshes)
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (_streamVao) glDeleteVertexArrays(1, &_streamVao);
}

bool GlRenderer::Initialise(std::string& error) {
  // Epoxy reports the version as ten times the major number plus the minor one, so 30 is 3.0.
  if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
    error = "the GL context is not OpenGL ES 3.0 or later";
    return false;
  }
  if (!_post.Initialise()) {
    error = "the post-processing shaders do not compile (see the log)";
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
  // RenderFrame() clamps the sample count between 1 and this value, and std::clamp needs the upper
  // bound not to be below the lower.
  _maxSamples = std::max(_maxSamples, 1);
  _hdrCapable = epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
                epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
  const unsigned char white[4] = {255, 255, 255, 255};
  // A single white texel stands in wherever a material's texture is null; a shader that multiplies
  // by it gets its colour back unchanged.
  _white.Upload(1, 1, GlTexture::Format::RGBA8, white);
  _defaultMaterial = std::make_shared<Material>(Shader::Find("Lit"));
  _lineMaterial = std::make_shared<Material>(Shader::Find("Line"));
  SetupStreamVao();
  return true;
}

// The caller must have bound both the vertex array and the vertex buffer, because each pointer
// call records the buffer bound at that moment. Colours are normalised bytes, so 255 reaches the
// shader as 1.0.
void GlRenderer::BindVertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kAttribLocal);
  glVertexAttribPointer(kAttribLocal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, local)));
}

void GlRenderer::SetupStreamVao() {
  glGenVertexArrays(1, &_streamVao);
  glBindVertexArray(_streamVao);
  // The empty upload creates the buffer name that the layout will refer to. Later uploads replace
  // the storage under the same name, so the vertex array needs no second setup.
  _stream.Upload(nullptr, 0);
  _stream.Bind();
  BindVertexLayout();
  glBindVertexArray(0);
}

// Returns the GPU copy of a mesh, uploading when its version has changed, and marks it as used in
// this frame so that SweepCaches() keeps it. The vertex array is bound during the uploads because
// an element buffer binding is stored in it, and unbound at the end so that later buffer binds
// cannot alter it.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = _meshes[mesh.get()];
  g.lastUsedFrame = _frame;
  if (g.vao && g.version == mesh->version()) return &g;
  const Mesh& m = *mesh;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    g.vertices.Upload(nullptr, 0);
    g.indices.Upload(nullptr, 0);
    g.vertices.Bind();
    BindVertexLayout();
    // Four vec4 attributes carry the model matrix, one column each, and advance once per instance.
    // Their pointers are left to DrawBatch(), since they depend on where the batch starts in the
    // instance buffer.
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(static_cast<GLuint>(kAttribModel0 + c));
      glVertexAttribDivisor(static_cast<GLuint>(kAttribModel0 + c), 1);
    }
  } else {
    glBindVertexArray(g.vao);
  }
  const size_t n = m.vertexCount(), indexCount = m.indices.size();
  // A mesh that only grew since its last upload (combined rubble) sends
  // just what it gained, while the buffers have room for it.
  size_t from = 0, fromIndex = 0;
  // Capacity decides how soon this path opens. A first upload of 1000 vertex bytes is static and
  // gets exactly 1000; growing to 1500 then needs a full dynamic upload, which doubles the storage
  // to 2000; growth to 1900 after that can be sent as a tail.
  const bool tail = g.uploads > 0 && m.GrewFrom(g.version, from, fromIndex) &&
                    n * sizeof(Vertex) <= g.vertices.capacity() &&
                    indexCount * sizeof(uint32_t) <= g.indices.capacity();
  // GrewFrom() may have filled these in even though the buffers are too small, and a full upload
  // must start at zero.
  if (!tail) from = fromIndex = 0;
  _uploadScratch.resize(n - from);
  for (size_t i = from; i < n; ++i) {
    Vertex& v = _uploadScratch[i - from];
    const Vector3& p = m.positions[i];
    SetVec3(v.position, p);
    SetVec3(v.normal, i < m.normals.size() ? m.normals[i] : Vector3{});
    Color32 c = i < m.colors.size() ? m.colors[i] : Color32{};
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
    Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2{};
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    // Optional arrays may be shorter than the positions. Missing normals, colours and uvs take
    // default values, while a missing local position falls back to the vertex position.
    SetVec3(v.local, i < m.localPositions.size() ? m.localPositions[i] : p);
  }
  if (tail) {
    g.vertices.Update(from * sizeof(Vertex), _uploadScratch.data(), (n - from) * sizeof(Vertex));
    g.indices.Update(fromIndex * sizeof(uint32_t), m.indices.data() + fromIndex,
                     (indexCount - fromIndex) * sizeof(uint32_t));
  } else {
    // Meshes edited again after their first upload (water, combined debris)
    // are kept in dynamic storage.
    GLenum usage = g.uploads > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    g.vertices.Upload(_uploadScratch.data(), n * sizeof(Vertex), usage);
    g.indices.Upload(m.indices.data(), indexCount * sizeof(uint32_t), usage);
  }
  g.indexCount = static_cast<GLsizei>(m.indices.size());
  g.version = m.version();
  g.source = mesh;
  ++g.uploads;
  glBindVertexArray(0);
  return &g;
}

// Returns the GPU copy of a texture, uploaded again when the version differs. Filter and wrap
// modes are read only at that point, together with the pixels.
const GlTexture& GlRenderer::TextureFor(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return _white;
  GpuTexture& g = _textures[texture.get()];
  g.lastUsedFrame = _frame;
  if (g.texture.id() && g.version == texture->version()) return g.texture;
  GlTexture::Options options;
  options.linear = texture->filterMode == FilterMode::Bilinear;
  options.repeat = texture->wrapMode == TextureWrapMode::Repeat;
  g.texture.Upload(texture->width(), texture->height(), GlTexture::Format::RGBA8,
                   texture->pixels().data(), options);
  g.version = texture->version();
  g.source = texture;
  return g.texture;
}

// Returns the built program for a shader, or null if it failed to build. The failure is remembered
// with the shader's id, so a broken shader is not compiled and logged again on each draw. An entry
// is rebuilt when a shader with another id is found at the same address.
GlRenderer::GpuProgram* GlRenderer::ProgramFor(const Shader* shader) {
  GpuProgram& p = _programs[shader];
  if (p.shaderId != shader->id()) {
    p.shaderId = shader->id();
    p.failed = !p.program.Build(shader->name(), ShaderVertexPrelude() + shader->desc().vertexSource,
                                ShaderFragmentPrelude() + shader->desc().fragmentSource);
    p.locations.clear();
    p.cameraStamp = -1;
    if (!p.failed) {
      const GlProgram& g = p.program;
      p.builtins = {
          g.Uniform("u_viewProj"), g.Uniform("u_cameraPos"),  g.Uniform("u_cameraForward"),
          g.Uniform("u_ortho"),    g.Uniform("u_screen"),     g.Uniform("u_time"),
          g.Uniform("u_lightDir"), g.Uniform("u_lightColor"), g.Uniform("u_ambient"),
          g.Uniform("u_fogColor"), g.Uniform("u_fog")};
    }
    // The entry now holds a different GL program, so it must not pass for the one in use; clearing
    // this makes DrawCamera() call Use() again.
    if (_currentProgram == &p) _currentProgram = nullptr;
  }
  return p.failed ? nullptr : &p;
}

// Looks up a property's uniform once per program. In the table -2 means not asked yet and -1 is
// GL's answer for no such uniform, so misses are cached too. The 8 spare slots let a few
// properties registered later fit without another resize.
GLint GlRenderer::Location(GpuProgram& p, int id) {
  if (static_cast<size_t>(id) >= p.locations.size())
    p.locations.resize(static_cast<size_t>(Shader::PropertyCount()) + 8, -2);
  GLint& loc = p.locations[static_cast<size_t>(id)];
  if (loc == -2) loc = p.program.Uniform(Shader::PropertyName(id).c_str());
  return loc;
}

// Sets the uniforms for a material on _currentProgram, which the caller must already have put in
// use. Uniform values stay with their program, so the camera block is sent once per program and
// camera: ten materials sharing a program cost one such upload.
void GlRenderer::UseMaterial(const Material& m, const RenderView& view, bool ortho) {
  GpuProgram* p = _currentProgram;
  if (p->cameraStamp != _cameraStamp) {
    const Builtins& b = p->builtins;
    glUniformMatrix4fv(b.viewProj, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(b.cameraPos, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(b.cameraForward, view.cameraForward.x, view.cameraForward.y, view.cameraForward.z);
    glUniform1f(b.ortho, ortho ? 1.0f : 0.0f);
    float w = static_cast<float>(view.widthPx), h = static_cast<float>(view.heightPx);
    glUniform4f(b.screen, w, h, 1.0f / w, 1.0f / h);
    glUniform1f(b.time, static_cast<float>(Time::time()));
    glUniform3fv(b.lightDir, 1, _lightDir);
    glUniform3fv(b.lightColor, 1, _lightColor);
    glUniform3fv(b.ambient, 1, _ambient);
    glUniform4fv(b.fogColor, 1, _fogColor);
    glUniform3fv(b.fog, 1, _fog);
    p->cameraStamp = _cameraStamp;
    _currentMaterial = nullptr;
  }
  if (_currentMaterial == &m) return;
  _currentMaterial = &m;
  // Globals go first so that a material property with the same id overrides them.
  for (const Shader::GlobalValue& g : Shader::Globals()) {
    GLint loc = Location(*p, g.id);
    if (loc < 0) continue;
    if (g.type == ShaderPropertyType::Float)
      glUniform1f(loc, g.value.x);
    else
      glUniform4f(loc, g.value.x, g.value.y, g.value.z, g.value.w);
  }
  int unit = 0;
  for (const Material::Property& prop : m.properties()) {
    GLint loc = Location(*p, prop.id);
    // Skipping here also spares a texture the shader does not read from taking up a unit. The
    // others get units 0, 1, 2 and so on in property order.
    if (loc < 0) continue;
    switch (prop.type) {
      case ShaderPropertyType::Float:
        glUniform1f(loc, prop.value.x);
        break;
      case ShaderPropertyType::Color:
      case ShaderPropertyType::Vector:
        glUniform4f(loc, prop.value.x, prop.value.y, prop.value.z, prop.value.w);
        break;
      case ShaderPropertyType::Texture:
        TextureFor(prop.texture).Bind(unit);
        glUniform1i(loc, unit);
        ++unit;
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// Sets the blend, depth and culling state a shader asks for, unless that shader was the last one
// applied. It relies on nobody changing these states in between without a ResetStateCache().
void GlRenderer::ApplyState(const Shader& s) {
  if (_currentStateShader == &s) return;
  _currentStateShader = &s;
  const Shader::Desc& d = s.desc();
  switch (d.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5
      // * 0.5 = 0.75. With the colour factors it would be 0.25 + 0.25 = 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // The colour is added, while the target keeps the alpha it had.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  if (d.depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
  if (d.cullBack)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
}

// Forgets what is bound, so the next draw sets its program, material and state afresh, and
// restores the fixed state that ApplyState() does not touch. The depth mask is not restored, so
// code that clears depth must turn it on itself.
void GlRenderer::ResetStateCache() {
  _currentProgram = nullptr;
  _currentMaterial = nullptr;
  _currentStateShader = nullptr;
  glBindVertexArray(0);
  // Clockwise triangles face the viewer in this left-handed world.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Appends a ribbon facing the camera to _streamData, two vertices per point, and records its range
// in the item. Whatever is not a Line is cast to TrailRenderer, so Mesh and Custom kinds must be
// ruled out before the call. With fewer than two points or no positive width the count stays 0,
// and Collect() drops the item.
void GlRenderer::BuildStrip(Renderer& r, const RenderView& view, DrawItem& item, bool ortho) {
  item.first = static_cast<GLint>(_streamData.size());
  item.count = 0;
  float w0, w1;
  Color c0, c1;
  int n;
  auto* line = r.kind() == RendererKind::Line ? static_cast<LineRenderer*>(&r) : nullptr;
  auto* trail = line ? nullptr : static_cast<TrailRenderer*>(&r);
  if (line) {
    n = line->positionCount();
    w0 = line->startWidth;
    w1 = line->endWidth;
    c0 = line->startColor;
    c1 = line->endColor;
  } else {
    n = trail->positionCount();
    w0 = trail->startWidth;
    w1 = trail->endWidth;
    c0 = trail->startColor;
    c1 = trail->endColor;
  }
  if (n < 2 || (w0 <= 0 && w1 <= 0)) return;
  bool loop = line && line->loop && n > 2;
  // A loop visits its first point again at the end: 4 points become 5, which make 10 vertices and
  // 8 triangles.
  int points = loop ? n + 1 : n;
  auto point = [&](int i) {
    i %= n;
    // Trails run from the object (start values) back to the oldest point.
    return line ? line->WorldPosition(i) : trail->GetPosition(n - 1 - i);
  };
  float total = 0;
  for (int i = 1; i < points; ++i) total += Vector3::Distance(point(i), point(i - 1));
  float along = 0;
  Vector3 lastSide = view.cameraUp;
  for (int i = 0; i < points; ++i) {
    Vector3 p = point(i);
    if (i > 0) along += Vector3::Distance(p, point(i - 1));
    Vector3 prev = point(i > 0 ? i - 1 : i), next = point(i + 1 < points ? i + 1 : i);
    Vector3 tangent = next - prev;
    Vector3 toEye = ortho ? -view.cameraForward : view.cameraPosition - p;
    // Perpendicular to both the path and the direction to the eye, so the ribbon shows its full
    // width. The product vanishes when points coincide or the path runs straight at the eye; then
    // the previous side is kept, starting from the camera's up.
    Vector3 side = Vector3::Cross(tangent, toEye);
    float len = side.Magnitude();
    side = len > 1e-6f ? side / len : lastSide;
    lastSide = side;
    float t;
    // For a line, t is the share of the length covered: points at 0, 1 and 4 give 0, 0.25 and 1.
    // If all points coincide it is spread by index instead. For a trail, t is the point's age over
    // the trail's lifetime.
    if (line)
      t = total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(points - 1);
    else
      t = trail->time > 0 ? Mathf::Clamp01(trail->GetAge(n - 1 - i) / trail->time) : 1.0f;
    float half = (w0 + (w1 - w0) * t) * 0.5f;
    Color32 col = Color32::From(Color::Lerp(c0, c1, t));
    for (float s : {-1.0f, 1.0f}) {
      Vertex v{};
      SetVec3(v.position, p + side * (half * s));
      v.color[0] = col.r;
      v.color[1] = col.g;
      v.color[2] = col.b;
      v.color[3] = col.a;
      v.uv[0] = t;
      v.uv[1] = s > 0 ? 1.0f : 0.0f;
      SetVec3(v.local, p);
      _streamData.push_back(v);
    }
  }
  item.count = static_cast<GLsizei>(points * 2);
}

// Rebuilds the draw list, instance matrices and strip vertices for one camera. Layer and frustum
// tests come before MeshFor(), so a mesh out of view is neither uploaded nor marked as used.
void GlRenderer::Collect(Camera& camera, const RenderView& view) {
  _items.clear();
  _instanceData.clear();
  _streamData.clear();
  Frustum frustum = Frustum::FromMatrix(view.viewProjection);
  for (Renderer* r : Renderer::All()) {
    RendererKind kind = r->kind();
    if (kind == RendererKind::Custom) continue;
    if (!camera.cullingMask.Contains(r->sceneObject()->layer())) continue;
    Bounds b = r->bounds();
    if (!frustum.Intersects(b)) continue;
    DrawItem item{};
    item.renderer = r;
    // Depth along the view direction, not straight-line distance: a centre 3 to the right and 4
    // ahead counts as 4.
    item.distance = Vector3::Dot(b.center - view.cameraPosition, view.cameraForward);
    if (kind == RendererKind::Mesh) {
      MeshFilter* f = static_cast<MeshRenderer*>(r)->filter();
      if (!f || !f->sharedMesh || f->sharedMesh->indices.empty()) continue;
      item.material = r->sharedMaterial ? r->sharedMaterial.get() : _defaultMaterial.get();
      item.mesh = MeshFor(f->sharedMesh);  // its model matrix is stored once sorted
    } else {
      item.material = r->sharedMaterial ? r->sharedMaterial.get() : _lineMaterial.get();
      BuildStrip(*r, view, item, camera.orthographic);
      // A strip of two points has 4 vertices; anything less draws no quad.
      if (item.count < 4) continue;
    }
    item.queue = item.material->renderQueue();
    _items.push_back(item);
  }
  // Below the blended queues the order serves batching: equal shaders, then materials, then meshes
  // end up side by side, with addresses used merely to group them. In the blended queues a
  // distance of 8 is drawn before 3, so nearer surfaces blend over farther ones.
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= kFirstBlendedQueue) return a.distance > b.distance;
    if (a.material->shader() != b.material->shader())
      return a.material->shader() < b.material->shader();
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
  // Model matrices in draw order, so each batch's instances are contiguous.
  uint32_t next = 0;
  for (DrawItem& item : _items) {
    if (!item.mesh) continue;
    const Matrix4x4& m = item.renderer->transform()->localToWorldMatrix();
    _instanceData.insert(_instanceData.end(), std::begin(m.m), std::end(m.m));
    item.instance = next++;
  }
}

// Draws the items from begin up to end, which must share one mesh and material and have
// consecutive instance numbers. A strip always comes alone. The program, uniforms and state must
// already be set.
void GlRenderer::DrawBatch(size_t begin, size_t end, FrameStats& stats) {
  const DrawItem& first = _items[begin];
  if (!_currentProgram) return;
  if (first.mesh) {
    GpuMesh& g = *first.mesh;
    glBindVertexArray(g.vao);
    _instances.Bind();
    for (int c = 0; c < 4; ++c) {
      // Byte offset of one matrix column, at 16 floats per matrix and 4 bytes per float: instance
      // 3, column 2 is (48 + 8) * 4 = 224. OpenGL ES 3.0 has no base instance parameter, so the
      // pointers are moved to the batch's first matrix instead.
      size_t offset = (static_cast<size_t>(first.instance) * 16 + static_cast<size_t>(c) * 4) * 4;
      glVertexAttribPointer(static_cast<GLuint>(kAttribModel0 + c), 4, GL_FLOAT, GL_FALSE,
                            16 * sizeof(float), reinterpret_cast<void*>(offset));
    }
    auto count = static_cast<GLsizei>(end - begin);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(g.indexCount / 3) * count;
  } else {
    glBindVertexArray(_streamVao);
    // Strip vertices are already in world space, so the model matrix is the identity. The stream
    // vertex array leaves these attributes disabled, which makes GL use the constant values.
    glVertexAttrib4f(kAttribModel0, 1, 0, 0, 0);
    glVertexAttrib4f(kAttribModel0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kAttribModel0 + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kAttribModel0 + 3, 0, 0, 0, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, first.first, first.count);
    ++stats.drawCalls;
    stats.triangles += first.count - 2;
  }
}

void GlRenderer::DrawCamera(Camera& camera, int width, int height, FrameStats& stats) {
  // A new stamp makes each program take this camera's uniforms on its next use.
  ++_cameraStamp;
  const Transform* t = camera.transform();
  RenderView view;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = t->position();
  view.cameraRight = t->right();
  view.cameraUp = t->up();
  view.cameraForward = t->forward();
  view.widthPx = width;
  view.heightPx = height;

  _drawTarget->Bind();
  ResetStateCache();
  // glClear obeys the depth mask, and the last shader or pass may have left it off; the depth
  // buffer would then keep its old contents.
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  Collect(camera, view);
  // Uploaded after Collect(), which fills both arrays, and before the first draw that reads them.
  _instances.Upload(_instanceData.data(), _instanceData.size() * sizeof(float));
  _stream.Upload(_streamData.data(), _streamData.size() * sizeof(Vertex));

  bool ortho = camera.orthographic;
  size_t i = 0;
  while (i < _items.size()) {
    const DrawItem& item = _items[i];
    size_t j = i + 1;
    // Only neighbours are merged, so the sorted order holds. Strips have no mesh and are drawn one
    // by one.
    if (item.mesh)
      while (j < _items.size() && _items[j].mesh == item.mesh &&
             _items[j].material == item.material)
        ++j;
    const Shader* shader = item.material->shader();
    GpuProgram* p = ProgramFor(shader);
    if (p) {
      if (_currentProgram != p) {
        p->program.Use();
        _currentProgram = p;
        _currentMaterial = nullptr;
      }
      UseMaterial(*item.material, view, ortho);
      ApplyState(*shader);
      DrawBatch(i, j, stats);
    }
    i = j;
  }

  auto& passes = RenderPasses();
  for (size_t k = 0; k < passes.size(); ++k) {
    ResetStateCache();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    passes[k]->DrawWorld(view);
    // A pass may have bound a framebuffer of its own.
    _drawTarget->Bind();
  }
  ResetStateCache();
}

// Drops GPU copies whose source is gone or that have been unused for more than 600 frames. The
// sources are held weakly, so the cache does not keep them alive. It must run after the cameras
// are drawn, as draw items point into _meshes. With a sweep every 120 frames, an idle entry goes
// 601 to 720 frames after its last use, and a later use uploads it again.
void GlRenderer::SweepCaches() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (it->second.source.expired() || _frame - it->second.lastUsedFrame > 600) {
      if (it->second.vao) glDeleteVertexArrays(1, &it->second.vao);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.source.expired() || _frame - it->second.lastUsedFrame > 600)
      it = _textures.erase(it);
    else
      ++it;
  }
}

void GlRenderer::RenderFrame(int width, int height, FrameStats& stats) {
  ++_frame;
  stats.drawCalls = 0;
  stats.triangles = 0;

  if (Light* light = Light::sceneLight()) {
    SetVec3(_lightDir, light->transform()->forward());
    Color c = light->color * light->intensity;
    _lightColor[0] = c.r;
    _lightColor[1] = c.g;
    _lightColor[2] = c.b;
  } else {
    _lightColor[0] = _lightColor[1] = _lightColor[2] = 0;
  }
  const Color& a = RenderSettings::ambientLight;
  _ambient[0] = a.r;
  _ambient[1] = a.g;
  _ambient[2] = a.b;
  const Color& fc = RenderSettings::fogColor;
  _fogColor[0] = fc.r;
  _fogColor[1] = fc.g;
  _fogColor[2] = fc.b;
  _fogColor[3] = fc.a;
  _fog[0] = RenderSettings::fogStartDistance;
  // Keeps the end of the fog beyond its start: a start of 50 with an end of 20 becomes 50 to
  // 50.001.
  _fog[1] = std::max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 1e-3f);
  _fog[2] = RenderSettings::fog ? 1.0f : 0.0f;

  const RenderPipelineSettings& settings = *RenderPipelineSettings::current();
  float scale = std::clamp(settings.renderScale, 0.1f, 2.0f);
  // A 1280 x 720 output at scale 0.5 is drawn at 640 x 360; the lower bound of 1 keeps a tiny
  // window from giving an empty target.
  int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  bool hdr = settings.supportsHDR && _hdrCapable;
  int samples = std::clamp(settings.msaaSampleCount, 1, _maxSamples);
  // Half floats when HDR is on and the driver renders them; else 8 bits.
  auto ensure = [&](GLenum format) {
    // The single-sample target is needed in both cases, since the multisampled one is resolved
    // into it. Both take the same format, which a multisample resolve requires in OpenGL ES 3.0.
    if (!_scene.Ensure(sw, sh, format, true)) return false;
    return samples == 1 || _sceneMsaa.Ensure(sw, sh, format, true, samples);
  };
  // If half floats fail for either target, both are tried again with 8 bits; if that fails too,
  // drawing goes straight to _scene without multisampling.
  if (!(hdr && ensure(GL_RGBA16F)) && !ensure(GL_RGBA8)) samples = 1;
  _drawTarget = samples > 1 ? &_sceneMsaa : &_scene;
  _final.Ensure(width, height, GL_RGBA8, false);

  _drawTarget->Bind();
  ResetStateCache();
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // Cleared once ahead of the cameras, so one that clears only depth, or nothing, starts from
  // black, as does a frame with no camera.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Lowest depth first; cameras of equal depth in the order they were enabled.
  const auto& cameras = Camera::All();
  float lastDepth = -1e30f;
  int lastIndex = -1;
  // Each turn picks the smallest pair of depth and index that comes after the last one drawn,
  // which leaves the shared camera list unsorted. Depths 1, 0, 1 are drawn as indices 1, 0, 2.
  for (size_t drawn = 0; drawn < cameras.size(); ++drawn) {
    int pick = -1;
    for (size_t k = 0; k < cameras.size(); ++k) {
      float d = cameras[k]->depth;
      auto ki = static_cast<int>(k);
      bool after = d > lastDepth || (d == lastDepth && ki > lastIndex);
      if (!after) continue;
      if (pick < 0 || d < cameras[static_cast<size_t>(pick)]->depth) pick = ki;
    }
    if (pick < 0) break;
    lastDepth = cameras[static_cast<size_t>(pick)]->depth;
    lastIndex = pick;
    DrawCamera(*cameras[static_cast<size_t>(pick)], sw, sh, stats);
  }

  if (_drawTarget != &_scene) _sceneMsaa.ResolveInto(_scene);
  _final.Bind();
  PostProcessVolume* volume = PostProcessVolume::active();
  _post.Compose(_scene, volume ? volume->profile.get() : nullptr, width, height);
  stats.drawCalls += _post.drawCalls();

  // Overlays come after post-processing and at output size, so neither the effects nor the render
  // scale touch them.
  auto& passes = RenderPasses();
  for (size_t k = 0; k < passes.size(); ++k) {
    ResetStateCache();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    passes[k]->DrawOverlay(width, height);
    _final.Bind();
  }
  ResetStateCache();

  glBindFramebuffer(GL_READ_FRAMEBUFFER, _final.fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination have the same size, so pixels are copied one to one. _final keeps the
  // picture for ReadPixels().
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  if (_frame % 120 == 0) SweepCaches();

  // Reported once: a pass or a shader misusing GL shows up here.
  if (GLenum err = glGetError(); err != GL_NO_ERROR) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "OpenGL error 0x%04X during a frame (later ones are not reported)",
                  static_cast<unsigned>(err));
    Log::Once(LogLevel::Warning, "gl frame error", text);
    while (glGetError() != GL_NO_ERROR) {
    }
  }
}

// Reads back the last finished frame as RGBA rows, top row first. Returns false, leaving the
// outputs alone, while the final target has no framebuffer.
bool GlRenderer::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
  if (!_final.fbo()) return false;
  width = _final.width();
  height = _final.height();
  size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_FRAMEBUFFER, _final.fbo());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; pictures start at the top.
  std::vector<unsigned char> swap(row);
  // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3, while
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* a = rgba.data() + static_cast<size_t>(y) * row;
    unsigned char* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return true;
}

}  // namespace rubble
