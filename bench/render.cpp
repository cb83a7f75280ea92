// Times the visibility pass headless and whole frames through the offscreen
// GL driver, for a city-sized count of renderers: shared-mesh boxes (drawn
// instanced) and debris with their own meshes. Prints ms per frame, draw
// calls and triangles.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/window.h"

using namespace rubble;

namespace {

std::shared_ptr<Mesh> Box(Color32 c) {
  auto m = std::make_shared<Mesh>();
  const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                              Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
  for (const Vector3& n : normals) {
    // The top and bottom faces take Forward because Up is parallel to their normals: the cross
    // product would be zero and the face would collapse to a line.
    Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    Vector3 u = Vector3::Cross(n, v);
    Vector3 ctr = n * 0.5f;
    u = u * 0.5f;
    v = v * 0.5f;
    // Taken before this face's corners are pushed, so its indices point at its own four vertices.
    // The second face has base 4 and gets triangles 4, 5, 6 and 4, 6, 7. Corners are not shared
    // between faces, which makes 24 vertices and 36 indices a box.
    auto base = static_cast<uint32_t>(m->positions.size());
    for (Vector3 p : {ctr - u - v, ctr - u + v, ctr + u + v, ctr + u - v}) {
      m->positions.push_back(p);
      m->colors.push_back(c);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  }
  m->RecalculateBounds();
  return m;
}

// Fills the scene with two kinds of load. The blocks all point at one mesh and one material, while
// each piece gets a mesh of its own and shares only its material.
void BuildCity(int shared, int unique) {
  SceneObject* cam = SceneObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 30, -120});
  cam->transform()->SetEulerAngles({12, 0, 0});
  cam->AddComponent<Camera>();
  SceneObject* sun = SceneObject::Create("Sun");
  sun->transform()->SetForward(Vector3{-0.4f, -1, 0.5f}.Normalized());
  sun->AddComponent<Light>();
  auto mesh = Box({180, 170, 160, 255});
  auto material = std::make_shared<Material>("Facade");
  for (int i = 0; i < shared; ++i) {
    SceneObject* o = SceneObject::Create("Block");
    // Rows of 100 along x, stacked 1.2 apart so unit boxes do not touch. Block 123 has x = 23 * 2
    // - 100 = -54, y = 1.2 and z = 861 % 40 = 21.
    o->transform()->SetPosition({static_cast<float>(i % 100) * 2 - 100,
                                 static_cast<float>(i / 100) * 1.2f,
                                 static_cast<float>((i * 7) % 40)});
    o->AddComponent<MeshFilter>()->sharedMesh = mesh;
    o->AddComponent<MeshRenderer>()->sharedMaterial = material;
  }
  auto debris = std::make_shared<Material>("Lit");
  for (int i = 0; i < unique; ++i) {
    SceneObject* o = SceneObject::Create("Piece");
    o->transform()->SetPosition(
        {static_cast<float>(i % 50) * 3 - 75, 0.5f, static_cast<float>(i / 50) * 3 - 20});
    o->transform()->SetEulerAngles(
        {static_cast<float>(i * 13 % 360), static_cast<float>(i * 29 % 360), 0});
    // Box is called inside the loop on purpose: the shapes are equal, but separate Mesh objects
    // keep the pieces from counting as one shared mesh.
    o->AddComponent<MeshFilter>()->sharedMesh = Box({120, 110, 100, 255});
    o->AddComponent<MeshRenderer>()->sharedMaterial = debris;
  }
}

// Mean wall-clock milliseconds over the given number of frames, which must be above zero because
// it is the divisor.
double Time(Engine& engine, int frames) {
  auto start = std::chrono::steady_clock::now();
  engine.RunFrames(frames, 0.02f);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         frames;
}

}  // namespace

int main() {
  constexpr int kShared = 4000, kUnique = 600, kFrames = 60;
  {
    Engine engine;
    engine.AddSystem<VisibilitySystem>();
    BuildCity(kShared, kUnique);
    // Two frames run untimed, so work done only in the first frames stays out of the average.
    engine.RunFrames(2, 0.02f);
    std::printf("visibility, headless, %d renderers: %.3f ms/frame\n", kShared + kUnique,
                Time(engine, kFrames));
  }
  // Must be set before Window::Create, since SDL reads the variable when it picks its video
  // driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  WindowOptions options;
  // With vsync on, the figures would follow the display's refresh rate instead of the cost of
  // drawing.
  options.vsync = false;
  auto window = Window::Create(options, error);
  if (!window) {
    std::printf("no offscreen GL context: %s\n", error.c_str());
    // The headless figure is already printed, so a machine without GL still ends with success.
    return 0;
  }
  for (float scale : {1.0f, 0.5f}) {
    for (bool high : {false, true}) {
      // Each of the four combinations gets a fresh engine and city, but they share the one window.
      Engine engine;
      engine.AddSystem<VisibilitySystem>();
      auto& renderer = engine.AddSystem<RenderSystem>(window);
      BuildCity(kShared, kUnique);
      // Both settings are written in every round, before the untimed frames, so nothing carries
      // over from the round before.
      RenderPipelineSettings::current()->renderScale = scale;
      RenderPipelineSettings::current()->supportsHDR = high;
      SceneObject::Create("Volume")->AddComponent<PostProcessVolume>()->profile =
          high ? PostProcessProfile::HighQuality() : PostProcessProfile::LowPerformance();
      engine.RunFrames(2, 0.02f);
      double ms = Time(engine, kFrames);
      std::string picture = "/tmp/rubble-bench-render-" +
                            std::to_string(static_cast<int>(scale * 10)) +
                            (high ? "-high" : "-low") + ".png";
      renderer.RequestScreenshot(picture);
      // The picture needs a frame to be drawn in. It comes after ms is taken, so saving it does
      // not count in the time.
      engine.RunFrames(1, 0.02f);
      std::printf("draw %dx%d, scale %.1f, %s: %.2f ms/frame, %d draw calls, %lld triangles\n",
                  window->drawableWidth(), window->drawableHeight(), scale,
                  high ? "HDR + bloom" : "low profile", ms, engine.stats().drawCalls,
                  static_cast<long long>(engine.stats().triangles));
    }
  }
  return 0;
}
