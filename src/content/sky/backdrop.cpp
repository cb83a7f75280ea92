#include "content/sky/backdrop.h"

#include <cmath>

#include "content/sky/sky_layers.h"
#include "content/sky/sky_shaders.h"
#include "platform/render.h"
#include "presentation/sky_ambience.h"
#include "presentation/sky_changer.h"

namespace rubble {
namespace {

std::shared_ptr<Mesh> Quad(float w, float h) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}};
  m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->normals.assign(4, {0, 0, -1});
  m->colors.assign(4, Color32{});
  m->indices = {0, 1, 2, 0, 2, 3};  // clockwise seen from the camera (looking along +z)
  m->RecalculateBounds();
  return m;
}

float Hash(float x) {
  float s = std::sin(x * 127.1f) * 43758.5453f;
  return s - std::floor(s);
}

// A silhouette along the bottom of the picture: f(u) is its height 0..1.
// The colour is a tint only (the shader takes most of it from the air), the
// alpha its cover; the tint fills the empty texels too, so filtering at the
// edges does not darken them.
template <class F>
std::shared_ptr<Texture2D> Silhouette(Color c, F height) {
  auto t = std::make_shared<Texture2D>(1024, 128);
  t->Fill([&](float u, float v) {
    float h = height(u);
    float edge = Mathf::Clamp01((h - v) * 120.0f);
    return Color(c.r, c.g, c.b, edge);
  });
  t->Apply();
  return t;
}

std::vector<std::shared_ptr<Texture2D>> Backgrounds() {
  static std::vector<std::shared_ptr<Texture2D>> made;
  if (!made.empty()) return made;
  made.push_back(Silhouette(Color(0.22f, 0.27f, 0.38f), [](float u) {
    float col = std::floor(u * 64);
    return 0.25f + 0.5f * Hash(col) * (Hash(col + 0.5f) > 0.25f ? 1.0f : 0.4f);
  }));
  // Rolling hills, high enough to rise over the side views' street and
  // over the 3D city's horizon haze.
  made.push_back(Silhouette(Color(0.25f, 0.36f, 0.3f), [](float u) {
    return 0.6f + 0.12f * std::sin(u * 9.0f) + 0.08f * std::sin(u * 23.0f + 1.3f);
  }));
  made.push_back(Silhouette(Color(0.32f, 0.34f, 0.42f), [](float u) {
    float peaks = std::fabs(std::fmod(u * 5.0f, 1.0f) - 0.5f) * 2.0f;
    return 0.25f + 0.6f * (1.0f - peaks) * (0.6f + 0.4f * Hash(std::floor(u * 5.0f)));
  }));
  made.push_back(Silhouette(Color(0, 0, 0), [](float) { return 0.0f; }));
  return made;
}

}  // namespace

Backdrop BuildBackdrop(Camera* camera, bool airless) {
  Backdrop out;
  const bool perspective = !camera->orthographic;
  // The gradient rides with the camera, far behind everything. The 3D city
  // sees its horizon, so its gradient follows the height above it.
  float distance = perspective ? 800.0f : 400.0f;
  float height = perspective ? 2.0f * distance * std::tan(35.0f * Mathf::Deg2Rad) : 80.0f;
  auto* skyObject = SceneObject::Create("Sky", camera->transform());
  skyObject->transform()->SetLocalPosition({0, 0, distance});
  skyObject->AddComponent<MeshFilter>()->SetMesh(Quad(height * 2.6f, height * 1.3f));
  skyObject->AddComponent<MeshRenderer>()->sharedMaterial =
      std::make_shared<Material>(perspective ? SkyShaders::HorizonSky() : Shader::Find("Sky"));
  out.sky = skyObject->AddComponent<SkyChanger>();
  skyObject->AddComponent<SkyAmbience>()->_sky = out.sky;

  // Fair-weather clouds, lit by the scene light; the nuke sweeps them away.
  // The moon has no air to hold any.
  if (!airless) out.clouds = SkyLayers::Clouds(camera, SkyLayers::FairClouds);

  // The background picture, between the sky and the city.
  out.backgrounds = Backgrounds();
  out.backgroundNames = {"Skyline", "Hills", "Mountains", "Plain sky"};
  out.backgroundMaterial = std::make_shared<Material>(SkyShaders::Silhouette());
  auto* back = SceneObject::Create("Background");
  if (perspective) {
    // Distant hills a few degrees tall, rising out of the haze where the
    // plain fades into the sky.
    const float at = distance * 0.9f, tall = at * 0.12f, foot = at * 0.06f;
    float pitch = std::asin(Mathf::Clamp(-camera->transform()->forward().y, -1.0f, 1.0f));
    float horizon = at * std::tan(pitch);
    back->transform()->SetParent(camera->transform(), false);
    back->transform()->SetLocalPosition({0, horizon - foot + tall * 0.5f, at});
    back->AddComponent<MeshFilter>()->SetMesh(Quad(height * 2.6f, tall));
    out.backgroundMaterial->SetColor("_Color", Color(1, 1, 1, 0.7f));
  } else {
    // The tallest silhouettes reach two thirds up the view, behind the city.
    back->transform()->SetPosition({0, 16, 60});
    back->AddComponent<MeshFilter>()->SetMesh(Quad(260, 30));
  }
  back->AddComponent<MeshRenderer>()->sharedMaterial = out.backgroundMaterial;
  return out;
}

}  // namespace rubble
