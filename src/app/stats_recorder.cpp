#include "app/stats_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/application.h"
#include "platform/log.h"

namespace rubble {

double CurrentRssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

StatsRecorder::StatsRecorder(const std::string& csvPath, std::function<GameCounters()> counters)
    : _csvPath(csvPath), _counters(std::move(counters)) {
  if (_csvPath.empty()) return;
  _file = std::fopen(_csvPath.c_str(), "w");
  if (!_file) {
    Log::Error("cannot write stats to " + _csvPath);
    return;
  }
  std::fprintf(_file, "%s\n", kHeader);
}

StatsRecorder::~StatsRecorder() {
  if (_file) std::fclose(_file);
}

void StatsRecorder::AfterFrame() {
  const FrameStats& s = Engine::Current().stats();
  GameCounters g = _counters ? _counters() : GameCounters{};
  _frame.push_back(s.frameMs);
  _physics.push_back(s.physicsMs);
  _scripts.push_back(s.scriptsMs);
  _render.push_back(s.renderMs);
  char row[512];
  std::snprintf(row, sizeof row,
                "%d,%.4f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,%lld,%d,%d,%d,%lld,%d,%.1f", s.frame,
                s.time, s.frameMs, s.physicsMs, s.scriptsMs, s.renderMs, s.activeBodies,
                s.sleepingBodies, g.piecesWaiting, g.piecesLive, g.combinedMeshes,
                g.combinedVertices, g.blocksIntact, g.blocksShattered, s.drawCalls,
                static_cast<long long>(s.triangles), s.particles, CurrentRssMb());
  _lastRow = row;
  if (_file) std::fprintf(_file, "%s\n", row);
}

std::string StatsRecorder::Summary() const {
  auto line = [](const char* name, std::vector<double> v) {
    char buf[160];
    if (v.empty()) {
      std::snprintf(buf, sizeof buf, "%-11s      -        -        -\n", name);
      return std::string(buf);
    }
    std::sort(v.begin(), v.end());
    double median = v[v.size() / 2];
    double p99 =
        v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.99))];
    std::snprintf(buf, sizeof buf, "%-11s %8.3f %8.3f %8.3f\n", name, median, p99, v.back());
    return std::string(buf);
  };
  std::string out = "frames: " + std::to_string(_frame.size()) + "\n";
  out += "ms          median      p99    worst\n";
  out += line("frame", _frame) + line("physics", _physics) + line("scripts", _scripts) +
         line("render", _render);
  out += std::string("last: ") + kHeader + "\n      " + _lastRow + "\n";
  return out;
}

}  // namespace rubble
