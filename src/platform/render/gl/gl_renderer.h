#pragma once
// Platform-internal: the OpenGL ES 3 back end of the RenderSystem.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/render/gl/gl_buffer.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_targets.h"
#include "platform/render/gl/gl_texture.h"
#include "platform/render/render_pass.h"

namespace rubble {

class Camera;
class Material;
class Mesh;
class Renderer;
class Shader;
class Texture2D;
struct FrameStats;

// Draws a frame with the GL context that is current: per camera (by depth)
// the background queue, opaque geometry batched into instanced draws,
// blended geometry back to front, lines and trails, then the passes' world
// drawing; then post-processing into the window-sized final picture, the
// overlay passes, and a copy to the window's framebuffer.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  // False with a reason when the context lacks what the renderer needs.
  bool Initialise(std::string& error);
  void RenderFrame(int width, int height, FrameStats& stats);
  // The last frame, RGBA8 rows from the top.
  bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

 private:
  // The vertex attributes of a bound buffer of Vertex records.
  static void BindVertexLayout();
  struct Vertex {
    float position[3];
    float normal[3];
    unsigned char color[4];
    float uv[2];
    float local[3];
  };
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0;
    GlBuffer vertices{GL_ARRAY_BUFFER};
    GlBuffer indices{GL_ELEMENT_ARRAY_BUFFER};
    GLsizei indexCount = 0;
    int uploads = 0;
    int lastUsedFrame = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const Texture2D> source;
    uint64_t version = 0;
    GlTexture texture;
    int lastUsedFrame = 0;
  };
  struct Builtins {
    GLint viewProj = -1, cameraPos = -1, cameraForward = -1, ortho = -1, screen = -1, time = -1;
    GLint lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fog = -1;
  };
  struct GpuProgram {
    GlProgram program;
    int shaderId = 0;
    bool failed = false;
    Builtins builtins;
    std::vector<GLint> locations;  // by property id; -2: not looked up yet
    int cameraStamp = -1;
  };
  struct DrawItem {
    int queue;
    float distance;
    const Material* material;
    GpuMesh* mesh;  // null for strips
    Renderer* renderer;
    GLint first;        // strips: first vertex in the stream
    GLsizei count;      // strips: vertex count
    uint32_t instance;  // meshes: index of the model matrix
  };

  void DrawCamera(Camera& camera, int width, int height, FrameStats& stats);
  void Collect(Camera& camera, const RenderView& view);
  void BuildStrip(Renderer& r, const RenderView& view, DrawItem& item, bool ortho);
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
  const GlTexture& TextureFor(const std::shared_ptr<Texture2D>& texture);
  GpuProgram* ProgramFor(const Shader* shader);
  GLint Location(GpuProgram& p, int propertyId);
  void UseMaterial(const Material& m, const RenderView& view, bool ortho);
  void ApplyState(const Shader& s);
  void ResetStateCache();
  void DrawBatch(size_t begin, size_t end, FrameStats& stats);
  void SetupStreamVao();
  void SweepCaches();

  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  std::unordered_map<const Texture2D*, GpuTexture> _textures;
  std::unordered_map<const Shader*, GpuProgram> _programs;
  GlTexture _white;
  GlBuffer _instances{GL_ARRAY_BUFFER};
  GlBuffer _stream{GL_ARRAY_BUFFER};
  GLuint _streamVao = 0;
  GlTarget _scene, _sceneMsaa, _final;
  GlTarget* _drawTarget = &_scene;  // _sceneMsaa when multisampling
  GLint _maxSamples = 1;
  GlPostProcess _post;
  bool _hdrCapable = false;
  std::vector<DrawItem> _items;
  std::vector<float> _instanceData;
  std::vector<Vertex> _streamData;
  std::vector<Vertex> _uploadScratch;
  std::shared_ptr<Material> _defaultMaterial, _lineMaterial;
  int _frame = 0;
  int _cameraStamp = 0;
  GpuProgram* _currentProgram = nullptr;
  const Material* _currentMaterial = nullptr;
  const Shader* _currentStateShader = nullptr;
  // Light and fog for this frame, gathered once.
  float _lightDir[3] = {0, -1, 0}, _lightColor[3] = {0, 0, 0}, _ambient[3] = {0, 0, 0};
  float _fogColor[4] = {0, 0, 0, 0}, _fog[3] = {0, 0, 0};
};

}  // namespace rubble
