// The destruction core under load. Each case builds a city with a fixed seed,
// asks its storey blocks to shatter at once (the breaks spread over the first
// few frames) and runs at a fixed 1/60 s frame until nothing moves and every
// piece has merged (or a minute of game time), then measures the settled
// scene. Nothing moves once no piece has been awake for a second: a piece put
// to rest may yet be woken again, by a neighbour or by the traffic, so the
// first moment without an awake piece is printed beside it when they differ.
//
//   side   the largest side-view city, with the merge pass and without it
//   city   the perspective block city (city value 9), every block shattered,
//          with the merge pass and without it; the run with the merge pass
//          also steps the very same bodies in a plain Bullet world with every
//          pair colliding, over the same phase, and prints game / raw
//   scale  two block cities on one ground, shattered nearest the camera
//          first until 4 000 pieces are live at once
//
// --no-merge runs only the runs without the merge pass, --merge-only only
// those with it.
// Frame times are wall times; the processor time of all the game's threads
// follows them, for a machine busy with other work, and the collision tests
// run (and the pairs let off them), which are the same on any machine.
// --threads sets the engine's worker threads (0: everything on the main
// thread). --seed builds and breaks the cities with another seed: a heap's
// last stragglers differ from seed to seed (and between the runs with and
// without the merge pass), so the times to stillness are best compared over
// several.
//
// Usage: destruction [--case side|city|scale]... [--no-merge | --merge-only]
//                    [--no-raw] [--debris-collisions MODE] [--threads N]
//                    [--seed N] [--offscreen] [--trace N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "app/systems.h"
#include "city/building_block.h"
#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "city/piece_rigidbody.h"
#include "city/shatter_all.h"
#include "city/shatter_queue.h"
#include "content/city/destruction_scene.h"
#include "frame_clock.h"
#include "platform/application.h"
#include "platform/application/worker_pool.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/window.h"
#include "raw_world.h"

using namespace rubble;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kCapFrames = 60 * 60;
constexpr int kSettledFrames = 120;
constexpr uint32_t kDefaultSeed = 20261223;
constexpr size_t kScalePieces = 4000;

struct Options {
  std::set<std::string> cases;
  bool onlyUnmerged = false;
  bool onlyMerged = false;
  bool raw = true;
  int trace = 0;
  uint32_t seed = kDefaultSeed;
  std::shared_ptr<Window> window;
};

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

struct Result {
  double settledMs = 0;
};

// Live pieces whose bodies are awake (the traffic may drive on).
int AwakePieces() {
  int n = 0;
  for (const Ref<PieceRigidbody>& ref : CombineShatterMesh::_pieceRigidbodies)
    if (PieceRigidbody* p = ref.Get())
      if (Rigidbody* rb = p->_rigidbody.Get(); rb && !rb->IsSleeping()) ++n;
  return n;
}

// Shatters blocks nearest the camera first until `pieces` pieces are live.
void ShatterNearestFirst(size_t pieces) {
  std::vector<BuildingBlock*> blocks = SceneGraph::Current().FindObjectsOfType<BuildingBlock>();
  Vector3 eye = Camera::main()->transform()->position();
  std::sort(blocks.begin(), blocks.end(), [&](BuildingBlock* a, BuildingBlock* b) {
    return Vector3::Distance(a->transform()->position(), eye) <
           Vector3::Distance(b->transform()->position(), eye);
  });
  std::vector<Ref<BuildingBlock>> refs(blocks.begin(), blocks.end());
  // Counted as asked: most of them break over the next few frames.
  size_t asked = 0;
  for (auto& ref : refs) {
    if (asked >= pieces) break;
    if (BuildingBlock* b = ref.Get()) {
      b->Shatter(0);
      asked += static_cast<size_t>(b->PieceCount());
    }
  }
}

Result Run(int cityValue, int copies, bool merge, bool raw, const Options& options) {
  Random::ForceSeed(options.seed);
  Random::ReseedFromClock();
  CombineShatterMesh::_mergeEnabled = merge;
  CombineShatterMesh::_pieceRigidbodies.clear();
  CommandLine cl;
  cl.headless = true;  // the null audio device, with or without a picture
  Engine engine;
  InstallSystems(engine, cl, options.window);
  BuildDestructionScene(cityValue, copies);
  // Frame by frame: RunFrames stops at a quit request, and the runs must not.
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  const int blocks = BuildingBlock::IntactCount();
  if (copies > 1)
    ShatterNearestFirst(kScalePieces);
  else
    ShatterAllBlocks();
  PhysicsWorld* physics = engine.GetSystem<PhysicsWorld>();

  // The shattering frames (so many breaks are spread over a few), then the
  // copy for brute force: both worlds go on from the same bodies with the
  // burst's velocities.
  FrameTimes game;
  FrameClock clock;
  int frame = 0;
  do {
    clock.Lap();
    engine.Frame(kDt);
    game.Add(clock.Lap());
    ++frame;
  } while (ShatterQueue::Waiting() > 0);
  const int shatterFrames = frame;
  const size_t pieces = CombineShatterMesh::_pieceRigidbodies.size();
  std::unique_ptr<RawWorld> rawWorld;
  if (raw) rawWorld = std::make_unique<RawWorld>();
  const int firstStep = physics->stepCount();

  int peakActive = AwakePieces();
  // The first moment no piece is awake, and the last frame one was: a piece
  // put to rest may be woken again (by a neighbour, by the traffic).
  double stillAt = -1, mergedAt = -1, lastAwakeAt = 0;
  const uint64_t firstTested = physics->testedPairCount(), firstApart = physics->apartPairCount();
  uint64_t busiestTests = 0;
  for (; frame < kCapFrames; ++frame) {
    const uint64_t testedBefore = physics->testedPairCount();
    clock.Lap();
    engine.Frame(kDt);
    game.Add(clock.Lap());
    busiestTests = std::max(busiestTests, physics->testedPairCount() - testedBefore);
    int active = AwakePieces();
    peakActive = std::max(peakActive, active);
    double t = static_cast<double>(frame + 1) * kDt;
    if (stillAt < 0 && active == 0) stillAt = t;
    if (active > 0) lastAwakeAt = t;
    if (merge && mergedAt < 0 && CombineShatterMesh::_pieceRigidbodies.empty()) mergedAt = t;
    if (options.trace > 0 && frame % options.trace == 0 && t > 10)
      for (const Ref<PieceRigidbody>& ref : CombineShatterMesh::_pieceRigidbodies)
        if (PieceRigidbody* p = ref.Get())
          if (Rigidbody* rb = p->_rigidbody.Get(); rb && !rb->IsSleeping())
            std::printf("        awake at %.1f %.1f %.1f moving %.2f\n",
                        p->transform()->position().x, p->transform()->position().y,
                        p->transform()->position().z, rb->velocity().Magnitude());
    if (options.trace > 0 && frame % options.trace == 0)
      std::printf("      %.2f s: %d awake, %zu waiting, %.2f ms\n", t, active,
                  CombineShatterMesh::_pieceRigidbodies.size(), game.wall.back());
    if (stillAt >= 0 && (!merge || mergedAt >= 0)) break;
  }
  const int steps = physics->stepCount() - firstStep;
  const uint64_t tested = physics->testedPairCount() - firstTested;
  const uint64_t apart = physics->apartPairCount() - firstApart;
  // Still means a second without an awake piece; these frames are not timed.
  int ran = std::min(frame + 1, kCapFrames);
  auto quiet = [&] { return static_cast<double>(ran) * kDt - lastAwakeAt >= 1.0; };
  for (; stillAt >= 0 && ran < kCapFrames && !quiet(); ++ran) {
    engine.Frame(kDt);
    if (AwakePieces() > 0) lastAwakeAt = static_cast<double>(ran + 1) * kDt;
  }
  const bool stayedStill = stillAt >= 0 && quiet();

  FrameTimes rawSteps;
  if (rawWorld) {
    for (int i = 0; i < steps; ++i) {
      clock.Lap();
      rawWorld->Step();
      rawSteps.Add(clock.Lap());
    }
  }

  clock.Lap();
  for (int i = 0; i < kSettledFrames; ++i) engine.Frame(kDt);
  Result r;
  r.settledMs = clock.Lap().wall / kSettledFrames;
  Draws draws = CountDraws();

  std::printf("  merge %s: %d blocks, %zu pieces, debris collisions %s\n", merge ? "on " : "off",
              blocks, pieces, DebrisCollisions::Name(DebrisCollisions::Current()));
  std::printf("    frame ms while falling: %s (%zu frames); processor %s\n", game.Wall().c_str(),
              game.wall.size(), game.Cpu().c_str());
  std::printf("    frames over 16.7 ms: %zu, over 33 ms: %zu\n", FrameTimes::Over(game.wall, 16.7),
              FrameTimes::Over(game.wall, 33));
  // The work, counted: the same on any machine, where the times are not.
  std::printf("    collision tests %llu over %d steps (busiest frame %llu); %llu pairs let off as apart\n",
              static_cast<unsigned long long>(tested), steps,
              static_cast<unsigned long long>(busiestTests),
              static_cast<unsigned long long>(apart));
  std::printf("    peak awake bodies %d; nothing moves after ", peakActive);
  const double settledAt = lastAwakeAt + kDt;
  if (stayedStill)
    std::printf("%.2f s", settledAt);
  else
    std::printf("the cap (60 s)");
  if (stillAt >= 0 && (!stayedStill || settledAt > stillAt + kDt / 2))
    std::printf(" (first still at %.2f s)", stillAt);
  if (merge) {
    if (mergedAt >= 0)
      std::printf("; every piece merged after %.1f s\n", mergedAt);
    else
      std::printf("; %zu pieces still waiting to merge at the cap\n",
                  CombineShatterMesh::_pieceRigidbodies.size());
    std::printf("    combined meshes %d, %zu vertices in all\n",
                CombineShatterMesh::CombinedMeshCount(), CombineShatterMesh::CombinedVertexCount());
  } else {
    std::printf("\n");
  }
  if (rawWorld) {
    std::printf("    raw Bullet, the same %d bodies, every pair colliding: step ms %s (%d steps)\n",
                rawWorld->bodyCount(), rawSteps.Wall().c_str(), steps);
    // The game's frames after the copy against as many raw steps as the game took.
    auto ratio = [shatterFrames](const std::vector<double>& ours, const std::vector<double>& brute,
                                 double p) {
      std::vector<double> after(ours.begin() + shatterFrames, ours.end());
      double b = p > 0 ? FrameTimes::Percentile(brute, p) : FrameTimes::Total(brute);
      double g = p > 0 ? FrameTimes::Percentile(after, p) : FrameTimes::Total(after);
      return b > 0 ? g / b : 0.0;
    };
    std::printf("    game / raw over the same %.1f s: time %.2f, p99 %.2f; processor time %.2f\n",
                static_cast<double>(steps) * 0.02, ratio(game.wall, rawSteps.wall, 0),
                ratio(game.wall, rawSteps.wall, 0.99), ratio(game.cpu, rawSteps.cpu, 0));
  }
  std::printf(
      "    sleeping bodies %d; settled scene: %.3f ms per frame; %d draws (%d of them "
      "rubble, %zu rubble vertices",
      physics->sleepingBodyCount(), r.settledMs, draws.total, draws.rubble, draws.rubbleVertices);
  if (merge)
    std::printf(", bound %d", static_cast<int>((draws.rubbleVertices + 63999) / 64000) + 1);
  std::printf(")");
  if (options.window) std::printf("; renderer: %d draw calls", engine.stats().drawCalls);
  std::printf("\n");
  return r;
}

// The side-view city with the most storey blocks at the seed.
int LargestSideViewCity(uint32_t seed) {
  int best = 0, bestBlocks = -1;
  for (int city : {0, 3, 6, 12}) {
    Random::ForceSeed(seed);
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

void RunCity(int city, int copies, const Options& options, bool raw) {
  Result merged;
  if (!options.onlyUnmerged) merged = Run(city, copies, true, raw && options.raw, options);
  if (copies > 1 || options.onlyMerged) return;
  Result unmerged = Run(city, copies, false, false, options);
  if (!options.onlyUnmerged)
    std::printf("  settled cost merged / unmerged: %.3f\n",
                unmerged.settledMs > 0 ? merged.settledMs / unmerged.settledMs : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options options;
  bool offscreen = false;
  std::optional<DebrisCollisions::Mode> mode;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--no-merge") {
      options.onlyUnmerged = true;
    } else if (a == "--merge-only") {
      options.onlyMerged = true;
    } else if (a == "--no-raw") {
      options.raw = false;
    } else if (a == "--offscreen") {
      offscreen = true;
    } else if (a == "--case" && more) {
      options.cases.insert(argv[++i]);
    } else if (a == "--threads" && more) {
      WorkerPool::Shared().SetWorkerCount(std::atoi(argv[++i]));
    } else if (a == "--seed" && more) {
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(argv[++i], &end, 10);
      if (*argv[i] < '0' || *argv[i] > '9' || *end != 0 || seed > 0xFFFFFFFFull) {
        std::fprintf(stderr, "--seed needs a whole number from 0 to 4294967295\n");
        return 2;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (a == "--trace" && more) {
      options.trace = std::atoi(argv[++i]);
    } else if (a == "--debris-collisions" && more) {
      mode = DebrisCollisions::Parse(argv[++i]);
      if (!mode) {
        std::fprintf(stderr, "unknown debris collision setting %s\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr,
                   "usage: destruction [--case side|city|scale]... [--no-merge | --merge-only]\n"
                   "                   [--no-raw] [--debris-collisions MODE] [--threads N]\n"
                   "                   [--seed N] [--offscreen] [--trace N]\n");
      return 2;
    }
  }
  if (options.cases.empty()) options.cases = {"side", "city", "scale"};
  if (options.seed != kDefaultSeed) std::printf("seed %u\n", options.seed);
  // The setting lives in the preferences: a store of the benchmark's own.
  const std::string dir = "/tmp/rubble-bench-destruction-" + std::to_string(getpid());
  PreferenceStore prefs(dir);
  PreferenceStore::SetCurrent(&prefs);
  if (mode) DebrisCollisions::Set(*mode);
  if (offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions windowOptions;
    windowOptions.vsync = false;
    options.window = Window::Create(windowOptions, error);
    if (!options.window)
      std::printf("no offscreen GL context (%s): counting draws headless\n", error.c_str());
    if (options.window)
      Screen::SetSize(options.window->drawableWidth(), options.window->drawableHeight());
  }
  if (!options.window) Screen::SetSize(1280, 720);
  if (options.cases.count("side")) {
    int city = LargestSideViewCity(options.seed);
    std::printf("city %d (side view)\n", city);
    RunCity(city, 1, options, false);
  }
  if (options.cases.count("city")) {
    std::printf("city 9 (city blocks, perspective)\n");
    RunCity(9, 1, options, true);
  }
  if (options.cases.count("scale")) {
    std::printf("scale: two block cities on one ground, %zu pieces live at once\n", kScalePieces);
    RunCity(9, 2, options, false);
  }
  CombineShatterMesh::_mergeEnabled = true;
  PreferenceStore::SetCurrent(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
