#include "content/sky/backdrop.h"

#include <cmath>

#include "platform/particles.h"
#include "platform/render.h"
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
template <class F>
std::shared_ptr<Texture2D> Silhouette(Color c, F height) {
  auto t = std::make_shared<Texture2D>(512, 128);
  t->Fill([&](float u, float v) {
    float h = height(u);
    float edge = Mathf::Clamp01((h - v) * 120.0f);
    return Color(c.r, c.g, c.b, c.a * edge);
  });
  t->Apply();
  return t;
}

std::vector<std::shared_ptr<Texture2D>> Backgrounds() {
  static std::vector<std::shared_ptr<Texture2D>> made;
  if (!made.empty()) return made;
  made.push_back(Silhouette(Color(0.22f, 0.27f, 0.38f, 0.55f), [](float u) {
    float col = std::floor(u * 48);
    return 0.2f + 0.55f * Hash(col) * (Hash(col + 0.5f) > 0.25f ? 1.0f : 0.35f);
  }));
  made.push_back(Silhouette(Color(0.25f, 0.36f, 0.3f, 0.5f), [](float u) {
    return 0.25f + 0.12f * std::sin(u * 9.0f) + 0.08f * std::sin(u * 23.0f + 1.3f);
  }));
  made.push_back(Silhouette(Color(0.32f, 0.34f, 0.42f, 0.55f), [](float u) {
    float peaks = std::fabs(std::fmod(u * 5.0f, 1.0f) - 0.5f) * 2.0f;
    return 0.2f + 0.6f * (1.0f - peaks) * (0.6f + 0.4f * Hash(std::floor(u * 5.0f)));
  }));
  made.push_back(Silhouette(Color(0, 0, 0, 0), [](float) { return 0.0f; }));
  return made;
}

// The background picture is a silhouette with a clear sky: blended over the
// sky, behind the city (drawn after the opaque city, which hides it).
const Shader* SilhouetteShader() {
  static const Shader* shader = nullptr;
  if (!shader) {
    if (const Shader* found = Shader::Find("Silhouette")) return shader = found;
    Shader::Desc desc = Shader::Find("Background")->desc();
    desc.name = "Silhouette";
    desc.blend = BlendMode::Alpha;
    desc.renderQueue = RenderQueue::Background + 10;
    shader = Shader::Register(desc);
  }
  return shader;
}

}  // namespace

Backdrop BuildBackdrop(Transform* camera, bool perspective) {
  Backdrop out;
  // The gradient rides with the camera, far behind everything.
  float distance = perspective ? 800.0f : 400.0f;
  float height = perspective ? 2.0f * distance * std::tan(35.0f * Mathf::Deg2Rad) : 80.0f;
  auto* skyObject = SceneObject::Create("Sky", camera);
  skyObject->transform()->SetLocalPosition({0, 0, distance});
  skyObject->AddComponent<MeshFilter>()->SetMesh(Quad(height * 2.6f, height * 1.3f));
  skyObject->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Sky");
  out.sky = skyObject->AddComponent<SkyChanger>();

  // Clouds: big soft puffs that hang still; the nuke sweeps them away.
  out.clouds = SceneObject::Create("Clouds");
  out.clouds->transform()->SetPosition(perspective ? Vector3(60, 90, 120) : Vector3(0, 40, 90));
  auto* ps = out.clouds->AddComponent<ParticleSystem>();
  ps->main.looping = true;
  ps->main.duration = 1000;
  ps->main.startLifetime = 1e6f;
  ps->main.startSpeed = 0;
  ps->main.startSize = MinMaxFloat(perspective ? 30 : 14, perspective ? 60 : 26);
  ps->main.startRotation = MinMaxFloat(0, 360);
  ps->main.startColor = MinMaxColor(Color(1, 1, 1, 0.55f), Color(0.95f, 0.96f, 1, 0.35f));
  ps->main.maxParticles = 64;
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back({0, 40, 1, 0.01f});
  ps->shape.shapeType = ParticleShapeType::Box;
  ps->shape.boxSize = perspective ? Vector3(500, 30, 200) : Vector3(160, 14, 10);
  ps->renderer.blendMode = ParticleBlendMode::Alpha;
  ps->renderer.sprite = ParticleSprite::Smoke;
  ps->SetRandomSeed(17);

  // The background picture, between the sky and the city.
  out.backgrounds = Backgrounds();
  out.backgroundNames = {"Skyline", "Hills", "Mountains", "Plain sky"};
  out.backgroundMaterial = std::make_shared<Material>(SilhouetteShader());
  auto* back = SceneObject::Create("Background");
  if (perspective) {
    back->transform()->SetParent(camera, false);
    back->transform()->SetLocalPosition({0, -height * 0.2f, distance * 0.9f});
    back->AddComponent<MeshFilter>()->SetMesh(Quad(height * 2.4f, height * 0.6f));
  } else {
    back->transform()->SetPosition({0, 22, 60});
    back->AddComponent<MeshFilter>()->SetMesh(Quad(260, 40));
  }
  back->AddComponent<MeshRenderer>()->sharedMaterial = out.backgroundMaterial;
  return out;
}

}  // namespace rubble
