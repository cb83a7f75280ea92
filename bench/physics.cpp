// Physics baseline: N convex pieces (12 vertices each) dropped in four heaps
// onto a ground. Prints, per N, the mean and worst step time while pieces are
// awake, the simulated time until every piece sleeps, and the step time once
// all sleep. The first step, which adds every piece to the world, is shown
// on its own. Usage: physics [--max N] [--only N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/physics.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace rubble {
namespace {

std::shared_ptr<Mesh> ChipMesh() {
  auto mesh = std::make_shared<Mesh>();
  const float h = 0.25f, c = 0.15f;
  const Vector3 pts[] = {{h, c, 0},  {-h, c, 0},  {h, -c, 0}, {-h, -c, 0}, {0, h, c},  {0, -h, c},
                         {0, h, -c}, {0, -h, -c}, {c, 0, h},  {-c, 0, h},  {c, 0, -h}, {-c, 0, -h}};
  for (const Vector3& p : pts) mesh->positions.push_back(p);
  // Ten triangles fan out from point 0 in list order, from {0, 1, 2} to {0, 10, 11}, rather than
  // following the faces of the hull.
  for (uint32_t i = 0; i + 2 < 12; ++i)
    mesh->indices.insert(mesh->indices.end(), {0, i + 1, i + 2});
  mesh->RecalculateBounds();
  return mesh;
}

struct Result {
  int n = 0;
  double firstStepMs = 0;
  double meanActiveMs = 0, worstActiveMs = 0;
  // Stays -1 when some piece is still awake at the end of the simulated minute; main prints words
  // instead of a time then.
  double secondsToSleep = -1;
  double sleepingStepMs = 0;
};

// Advances the engine by 0.02 s and returns the wall time of the whole frame.
double StepMs(Engine& engine) {
  auto start = std::chrono::steady_clock::now();
  engine.Frame(0.02f);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

Result Run(int n) {
  Engine engine;
  auto& world = engine.AddSystem<PhysicsWorld>();
  SceneObject* ground = SceneObject::Create("ground");
  ground->SetLayer(Layers::Ground);
  // Half the box's height below zero, which puts the ground's surface at y = 0.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  auto mesh = ChipMesh();
  const int heaps = 4;
  int perHeap = (n + heaps - 1) / heaps;
  // The edge of a roughly cubic heap, in pieces, and at least 4. For n = 2000 each heap gets 500,
  // whose cube root is 7.94, so the edge is 8.
  int side = std::max(4, static_cast<int>(std::cbrt(static_cast<double>(perHeap)) + 1));
  for (int i = 0; i < n; ++i) {
    // Pieces are dealt to the heaps in turn, and each heap fills along x, then z, then upwards.
    // With an edge of 4, piece 85 goes to heap 1 as its number 21, at x 1, z 1, layer 1, which is
    // position (9, 1.6, 0.6).
    int heap = i % heaps, k = i / heaps;
    int x = k % side, z = (k / side) % side, y = k / (side * side);
    SceneObject* p = SceneObject::Create("piece");
    p->SetLayer(Layers::Piece);
    p->transform()->SetPosition({heap * (side * 0.6f + 6) + x * 0.6f, 1 + y * 0.6f, z * 0.6f});
    // The turn depends only on the number within the heap, so every run starts from the same
    // poses.
    p->transform()->SetRotation(Quaternion::Euler(k * 37.0f, k * 11.0f, k * 5.0f));
    auto* mc = p->AddComponent<MeshCollider>();
    mc->SetSharedMesh(mesh);
    mc->SetConvex(true);
    p->AddComponent<Rigidbody>()->SetMass(0.5f);
  }
  Result r;
  r.n = n;
  const int maxSteps = 60 * 50;  // a minute of simulated time
  double total = 0;
  int active = 0;
  r.firstStepMs = StepMs(engine);
  // Counting starts at 2 because the first step was taken above, so step * 0.02 is the full
  // simulated time: 250 gives 5 s.
  for (int step = 2; step <= maxSteps; ++step) {
    double ms = StepMs(engine);
    total += ms;
    ++active;
    r.worstActiveMs = std::max(r.worstActiveMs, ms);
    // All n must be asleep after the same step; the ground has no rigidbody.
    if (world.sleepingBodyCount() == n) {
      r.secondsToSleep = step * 0.02;
      break;
    }
  }
  r.meanActiveMs = active > 0 ? total / active : 0;
  double sleeping = 0;
  const int quiet = 100;
  for (int i = 0; i < quiet; ++i) sleeping += StepMs(engine);
  r.sleepingStepMs = sleeping / quiet;
  return r;
}

}  // namespace
}  // namespace rubble

int main(int argc, char** argv) {
  int maxN = 4000, only = 0;
  // Stops one short of the end so that each option has a value after it; unknown arguments are
  // passed over.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--max") == 0) maxN = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--only") == 0) only = std::atoi(argv[i + 1]);
  }
  std::printf("%6s %14s %14s %14s %16s %16s\n", "N", "adding step ms", "mean step ms",
              "worst step ms", "all asleep at s", "asleep step ms");
  for (int n : {250, 500, 1000, 2000, 4000}) {
    // The sizes rise, so the first one over the limit ends the run. --only picks one of these five
    // sizes and is still subject to --max.
    if (n > maxN) break;
    if (only && n != only) continue;
    rubble::Result r = rubble::Run(n);
    if (r.secondsToSleep >= 0)
      std::printf("%6d %14.3f %14.3f %14.3f %16.2f %16.3f\n", r.n, r.firstStepMs, r.meanActiveMs,
                  r.worstActiveMs, r.secondsToSleep, r.sleepingStepMs);
    else
      std::printf("%6d %14.3f %14.3f %14.3f %16s %16.3f\n", r.n, r.firstStepMs, r.meanActiveMs,
                  r.worstActiveMs, "not in 60 s", r.sleepingStepMs);
    // Shows each row at once even through a pipe, since the next size may take long.
    std::fflush(stdout);
  }
  return 0;
}
