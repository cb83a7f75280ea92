#include "content/sky/sky_layers.h"

#include "content/sky/sky_shaders.h"
#include "platform/render.h"
#include "presentation/sky_anchor.h"

namespace rubble::SkyLayers {
namespace {

std::shared_ptr<Mesh> UnitQuad() {
  static const std::shared_ptr<Mesh> quad = [] {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->colors.assign(4, Color32{});
    m->indices = {0, 1, 2, 0, 2, 3};
    m->RecalculateBounds();
    return m;
  }();
  return quad;
}

// Layers stand a little in front of the sky gradient, nearer ones first in
// the drawing order (their queue), so depth plays no part.
float Distance(Camera* camera, int layer) {
  return (camera->orthographic ? 390.0f : 780.0f) - static_cast<float>(layer);
}

SceneObject* Layer(const char* name, Camera* camera, Transform* parent,
                   std::shared_ptr<Material> material, Vector2 min, Vector2 max, bool square,
                   int layer) {
  auto* o = SceneObject::Create(name, parent ? parent : camera->transform());
  o->AddComponent<MeshFilter>()->SetMesh(UnitQuad());
  o->AddComponent<MeshRenderer>()->sharedMaterial = std::move(material);
  auto* anchor = o->AddComponent<SkyAnchor>();
  anchor->_camera = camera;
  anchor->_min = min;
  anchor->_max = max;
  anchor->_square = square;
  anchor->_distance = Distance(camera, layer);
  anchor->Place();
  return o;
}

}  // namespace

SceneObject* Clouds(Camera* camera, const CloudLook& look, Transform* parent) {
  auto m = std::make_shared<Material>(SkyShaders::CloudDeck());
  m->SetColor("_Color", look.color);
  m->SetVector("_Cover", {look.cover, look.softness, look.drift, look.shading});
  // About eight cells across a landscape view and three up it.
  m->SetVector("_Scale", {8, 3, 0, 0});
  m->SetVector("_Band", {look.bandBottom, look.bandFull, look.nightFade, 0});
  m->SetFloat("_Parallax", camera->orthographic ? 0.012f : 0.004f);
  m->SetRenderQueue(SkyShaders::CloudDeck()->renderQueue() + look.queueOffset);
  return Layer("Clouds", camera, parent, std::move(m), {-0.02f, 0.3f}, {1.02f, 1.02f}, false,
               3 + look.queueOffset);
}

SceneObject* Stars(Camera* camera, float density, Transform* parent) {
  auto m = std::make_shared<Material>(SkyShaders::Starfield());
  m->SetFloat("_Density", density);
  return Layer("Stars", camera, parent, std::move(m), {-0.02f, -0.02f}, {1.02f, 1.02f}, false, 1);
}

SceneObject* Earth(Camera* camera, Vector2 at, float height, Transform* parent) {
  // The quad leaves a quarter of the radius around the disc for the glow.
  float h = height * 1.25f * 0.5f;
  return Layer("Earth", camera, parent, std::make_shared<Material>(SkyShaders::Earth()),
               {at.x - h, at.y - h}, {at.x + h, at.y + h}, true, 2);
}

SceneObject* Eclipse(Camera* camera, Vector2 at, float height, Transform* parent) {
  // The disc is a third of the quad: the rest is corona.
  float h = height * 3.0f * 0.5f;
  return Layer("Eclipse", camera, parent, std::make_shared<Material>(SkyShaders::Eclipse()),
               {at.x - h, at.y - h}, {at.x + h, at.y + h}, true, 2);
}

}  // namespace rubble::SkyLayers
