// Times the fracture of the storey sizes the templates use and prints what the
// pieces cost: vertices per piece (what the merge pass bakes into combined
// meshes) and hull points per piece (what the convex hull colliders hold).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content/fracture/fracture.h"
#include "content/meshes/palette.h"

using namespace rubble;

namespace {

struct Storey {
  const char* name;
  Vector3 size;
};

struct Range {
  // The minimum starts at the largest size_t so that the first value replaces it. Adding 12, 20
  // and 16 leaves 12, 20 and a mean of 16.
  size_t min = ~size_t{0}, max = 0, total = 0, count = 0;
  void Add(size_t v) {
    min = std::min(min, v);
    max = std::max(max, v);
    total += v;
    ++count;
  }
  double mean() const { return count ? static_cast<double>(total) / count : 0; }
};

}  // namespace

int main() {
  const Storey storeys[] = {
      {"4x3x4", {4, 3, 4}}, {"6x3x5", {6, 3, 5}}, {"5x4x5", {5, 4, 5}}, {"8x3.5x6", {8, 3.5f, 6}}};
  constexpr int kRuns = 200;
  std::printf("%-9s %6s %10s %10s %22s %22s %14s\n", "storey", "pieces", "median ms", "worst ms",
              "verts/piece min/avg/max", "hull pts min/avg/max", "verts/storey");
  for (const Storey& s : storeys) {
    std::vector<int> counts{12, SuggestedPieceCount(s.size), 30};
    // Only neighbouring duplicates go, which is enough here: the suggested count sits between the
    // two fixed ones, so 12, 12, 30 becomes 12, 30.
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    for (int pieces : counts) {
      FractureSettings settings;
      settings.size = s.size;
      settings.look = {Palette::Brick, Palette::Concrete, Palette::Concrete, 0};
      settings.pieceCount = pieces;
      std::vector<double> ms;
      Range verts, hull, perStorey;
      for (int run = 0; run < kRuns; ++run) {
        // Seeds 1 to 200 repeat for every size and count, so rows differ by their settings and not
        // by their luck.
        settings.seed = static_cast<uint32_t>(run + 1);
        auto start = std::chrono::steady_clock::now();
        FractureResult result = FractureBox(settings);
        // The clock stops before the tallies below, so only the fracture itself is timed.
        auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        size_t storeyVerts = 0;
        for (const FracturePiece& p : result.pieces) {
          verts.Add(p.mesh->vertexCount());
          hull.Add(p.hullPoints.size());
          storeyVerts += p.mesh->vertexCount();
        }
        // One total per run, so the last column is a mean over storeys, where the other two ranges
        // are over single pieces.
        perStorey.Add(storeyVerts);
      }
      // Sorting puts the worst time last and the median at index 100 of 200, the upper of the two
      // middle values.
      std::sort(ms.begin(), ms.end());
      std::printf("%-9s %6d %10.3f %10.3f %8zu/%6.1f/%6zu %8zu/%6.1f/%6zu %14.0f\n", s.name, pieces,
                  ms[ms.size() / 2], ms.back(), verts.min, verts.mean(), verts.max, hull.min,
                  hull.mean(), hull.max, perStorey.mean());
    }
  }
  return 0;
}
