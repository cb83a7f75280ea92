#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/application/engine_system.h"

namespace rubble {

// Counts that only the game knows; the content fills them each frame.
struct GameCounters {
  int piecesWaiting = 0;
  int piecesLive = 0;
  int combinedMeshes = 0;
  long long combinedVertices = 0;
  int blocksIntact = 0;
  int blocksShattered = 0;
};

// Writes one CSV row per frame (--stats FILE) and keeps the figures for the
// end-of-run summary (--summary).
class StatsRecorder final : public EngineSystem {
 public:
  static constexpr const char* kHeader =
      "frame,time,frame_ms,physics_ms,scripts_ms,render_ms,active_bodies,sleeping_bodies,"
      "pieces_waiting,pieces_live,combined_meshes,combined_vertices,blocks_intact,"
      "blocks_shattered,draw_calls,triangles,particles,rss_mb";

  StatsRecorder(const std::string& csvPath, std::function<GameCounters()> counters);
  ~StatsRecorder() override;
  void AfterFrame() override;
  // Median, p99 and worst of the times; final counts.
  std::string Summary() const;
  bool ok() const { return _csvPath.empty() || _file != nullptr; }

 private:
  std::string _csvPath;
  std::FILE* _file = nullptr;
  std::function<GameCounters()> _counters;
  std::vector<double> _frame, _physics, _scripts, _render;
  std::string _lastRow;
};

double CurrentRssMb();

}  // namespace rubble
