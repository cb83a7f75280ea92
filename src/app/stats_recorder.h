#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "app/time_histogram.h"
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
  int carsSpawned = 0;   // since the run began
  int carsRecycled = 0;  // left their street at an end
  int carsExploded = 0;
  int carsLive = 0;  // out of the pool now
  int propsLive = 0;
  int propsBroken = 0;  // since the run began
};

// Streams one CSV row per frame to a file (--stats FILE) and keeps the
// figures of the end-of-run summary (--summary) in fixed memory, so a run of
// any length costs the same. Every write is checked: Finish() reports a file
// that did not take all its rows.
class StatsRecorder final : public EngineSystem {
 public:
  static constexpr const char* kHeader =
      "frame,time,frame_ms,physics_ms,scripts_ms,render_ms,active_bodies,sleeping_bodies,"
      "pieces_waiting,pieces_live,combined_meshes,combined_vertices,blocks_intact,"
      "blocks_shattered,draw_calls,triangles,particles,rss_mb,cars_spawned,cars_recycled,"
      "cars_exploded,cars_live,props_live,props_broken";

  StatsRecorder(const std::string& csvPath, std::function<GameCounters()> counters);
  ~StatsRecorder() override;
  void AfterFrame() override;
  // Median, p99 and worst of the times; final counts.
  std::string Summary() const;
  // False (once the file could not be opened) when the file cannot be written.
  bool ok() const { return _csvPath.empty() || (_file != nullptr && !_failed); }
  // Flushes and closes the file; false (after one line saying why) if any
  // row or the close failed.
  bool Finish();

 private:
  void Fail(int error);
  std::string _csvPath;
  std::FILE* _file = nullptr;
  bool _failed = false;
  std::function<GameCounters()> _counters;
  TimeHistogram _frame, _physics, _scripts, _render;
  std::string _lastRow;
};

// The resident memory of this process in MB (0 if it cannot be read).
double CurrentRssMb();

}  // namespace rubble
