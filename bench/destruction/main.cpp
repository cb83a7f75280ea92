// The destruction core under load: builds the largest side-view city and the
// perspective block city with a fixed seed, shatters every storey block at
// once and runs at a fixed 1/60 s frame until nothing moves (or a minute of
// game time), then measures the settled scene. Each city runs twice, with the
// merge pass and without it. --no-merge runs only the second; --offscreen
// draws every frame through the offscreen GL driver and also reports the
// renderer's own draw calls.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/systems.h"
#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "city/piece_rigidbody.h"
#include "city/shatter_all.h"
#include "content/city/destruction_scene.h"
#include "platform/application.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/window.h"

using namespace rubble;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCapFrames = 60 * 60;
constexpr int kSettledFrames = 120;
constexpr uint32_t kSeed = 20261223;

struct Draws {
  int total = 0;   // instanced groups of visible mesh renderers
  int rubble = 0;  // of which pieces and combined meshes
  size_t rubbleVertices = 0;
};

// What the GL renderer would draw: one draw per visible (mesh, material)
// group, since renderers sharing both are instanced.
Draws CountDraws() {
  Draws d;
  std::set<std::pair<const Mesh*, const Material*>> groups, rubble;
  for (Renderer* r : Renderer::All()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->isVisible() || !mr->mesh() || mr->mesh()->vertexCount() == 0) continue;
    auto key = std::make_pair(mr->mesh(), mr->sharedMaterial.get());
    groups.insert(key);
    SceneObject* o = mr->sceneObject();
    if (o->GetComponent<PieceRigidbody>() || o->name() == "mesh") {
      if (rubble.insert(key).second) d.rubbleVertices += mr->mesh()->vertexCount();
    }
  }
  d.total = static_cast<int>(groups.size());
  d.rubble = static_cast<int>(rubble.size());
  return d;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i =
      std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
  return v[i];
}

struct Result {
  double settledMs = 0;
  Draws draws;
};

Result Run(int cityValue, bool merge, const std::shared_ptr<Window>& window) {
  Random::ForceSeed(kSeed);
  Random::ReseedFromClock();
  CombineShatterMesh::_mergeEnabled = merge;
  CombineShatterMesh::_pieceRigidbodies.clear();
  CommandLine cl;
  cl.headless = true;  // the null audio device, with or without a picture
  Engine engine;
  InstallSystems(engine, cl, window);
  BuildDestructionScene(cityValue);
  // Frame by frame: RunFrames stops at a quit request, and the runs must not.
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  const int blocks = BuildingBlock::IntactCount();
  ShatterAllBlocks();
  const size_t pieces = CombineShatterMesh::_pieceRigidbodies.size();

  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  int peakActive = 0, frame = 0;
  double mergedAt = -1;
  PhysicsWorld* physics = engine.GetSystem<PhysicsWorld>();
  for (; frame < kCapFrames; ++frame) {
    auto t0 = Clock::now();
    engine.Frame(kDt);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    int active = physics->activeBodyCount();
    peakActive = std::max(peakActive, active);
    if (merge && mergedAt < 0 && CombineShatterMesh::_pieceRigidbodies.empty())
      mergedAt = static_cast<double>(frame + 1) * kDt;
    bool settled = active == 0 && (!merge || mergedAt >= 0);
    if (settled) break;
  }
  const double settleSeconds = static_cast<double>(frame + 1) * kDt;

  auto t0 = Clock::now();
  for (int i = 0; i < kSettledFrames; ++i) engine.Frame(kDt);
  Result r;
  r.settledMs =
      std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kSettledFrames;
  r.draws = CountDraws();

  std::printf("  merge %s: %d blocks, %zu pieces\n", merge ? "on " : "off", blocks, pieces);
  std::printf("    frame ms while falling: median %.2f, p99 %.2f, worst %.2f (%zu frames)\n",
              Percentile(ms, 0.5), Percentile(ms, 0.99), *std::max_element(ms.begin(), ms.end()),
              ms.size());
  std::printf("    peak active bodies %d; still after %.1f s%s\n", peakActive, settleSeconds,
              frame >= kCapFrames ? " (cap reached)" : "");
  if (merge) {
    if (mergedAt >= 0)
      std::printf("    every piece merged after %.1f s\n", mergedAt);
    else
      std::printf("    %zu pieces still waiting to merge at the cap\n",
                  CombineShatterMesh::_pieceRigidbodies.size());
    std::printf("    combined meshes %d, %zu vertices in all\n",
                CombineShatterMesh::CombinedMeshCount(), CombineShatterMesh::CombinedVertexCount());
  }
  std::printf("    live pieces %d, sleeping bodies %d\n", PieceRigidbody::LiveCount(),
              physics->sleepingBodyCount());
  std::printf(
      "    settled scene: %.3f ms per frame; %d draws (%d of them rubble, %zu rubble vertices",
      r.settledMs, r.draws.total, r.draws.rubble, r.draws.rubbleVertices);
  if (merge) {
    int bound = static_cast<int>((r.draws.rubbleVertices + 63999) / 64000) + 1;
    std::printf(", bound %d", bound);
  }
  std::printf(")");
  if (window) std::printf("; renderer: %d draw calls", engine.stats().drawCalls);
  std::printf("\n");
  return r;
}

// The side-view city with the most storey blocks at the benchmark's seed.
int LargestSideViewCity() {
  int best = 0, bestBlocks = -1;
  for (int city : {0, 3, 6, 12}) {
    Random::ForceSeed(kSeed);
    Random::ReseedFromClock();
    Engine engine;
    CommandLine cl;
    cl.headless = true;
    InstallSystems(engine, cl);
    BuildDestructionScene(city);
    int blocks = BuildingBlock::IntactCount();
    std::printf("city %d stands %d blocks\n", city, blocks);
    if (blocks > bestBlocks) {
      best = city;
      bestBlocks = blocks;
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bool onlyUnmerged = false, offscreen = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--no-merge")) onlyUnmerged = true;
    if (!std::strcmp(argv[i], "--offscreen")) offscreen = true;
  }
  std::shared_ptr<Window> window;
  if (offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.vsync = false;
    window = Window::Create(options, error);
    if (!window)
      std::printf("no offscreen GL context (%s): counting draws headless\n", error.c_str());
    if (window) Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  }
  if (!window) Screen::SetSize(1280, 720);
  for (int city : {LargestSideViewCity(), 9}) {
    std::printf("city %d (%s)\n", city, city == 9 ? "city blocks, perspective" : "side view");
    Result merged;
    if (!onlyUnmerged) merged = Run(city, true, window);
    Result unmerged = Run(city, false, window);
    if (!onlyUnmerged)
      std::printf("  settled cost merged / unmerged: %.3f\n",
                  unmerged.settledMs > 0 ? merged.settledMs / unmerged.settledMs : 0.0);
  }
  CombineShatterMesh::_mergeEnabled = true;
  return 0;
}
