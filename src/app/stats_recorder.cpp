/*
 * Gathers frame times and game counts after each frame, streams them as CSV rows and condenses
 * them into the closing summary. AfterFrame feeds the histograms and builds the row even when no
 * file is open, so Summary needs no path. Write errors pass through Fail, which logs only the
 * first. Finish closes the file, and the destructor calls it too.
 */
#include "app/stats_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/application.h"
#include "platform/log.h"

namespace rubble {

double CurrentRssMb() {
  // Read every frame with --stats: one descriptor kept open, no allocation.
  static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  char text[128];
  // Reading at offset 0 leaves the file position alone, so the same descriptor serves each call.
  // One byte is kept free for the terminator, and a failed open or read ends in 0.
  ssize_t n = fd >= 0 ? ::pread(fd, text, sizeof text - 1, 0) : -1;
  if (n <= 0) return 0;
  text[n] = '\0';
  char* end = nullptr;
  std::strtol(text, &end, 10);                    // total pages
  long resident = std::strtol(end, nullptr, 10);  // resident pages
  // Pages times page size gives bytes: 25600 pages of 4096 bytes are 104857600, or 100 MB.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

StatsRecorder::StatsRecorder(const std::string& csvPath, std::function<GameCounters()> counters)
    : _csvPath(csvPath), _counters(std::move(counters)) {
  // An empty path means no file is wanted; ok() stays true and the summary figures are still
  // gathered.
  if (_csvPath.empty()) return;
  _file = std::fopen(_csvPath.c_str(), "w");
  if (!_file) {
    Log::Error("cannot write stats to " + _csvPath + ": " + std::strerror(errno));
    return;
  }
  if (std::fprintf(_file, "%s\n", kHeader) < 0) Fail(errno);
}

StatsRecorder::~StatsRecorder() {
  Finish();
}

void StatsRecorder::Fail(int error) {
  if (_failed) return;
  _failed = true;
  Log::Error("could not write stats to " + _csvPath + ": " + std::strerror(error));
}

bool StatsRecorder::Finish() {
  if (!_file) return ok();
  if (std::fflush(_file) != 0 || std::ferror(_file)) Fail(errno);
  // Runs even after a failed flush, so the file is closed either way, and its own result counts as
  // well.
  if (std::fclose(_file) != 0) Fail(errno);
  _file = nullptr;
  return !_failed;
}

void StatsRecorder::AfterFrame() {
  const FrameStats& s = Engine::Current().stats();
  // Without a callback the game's columns are zeros, so a row keeps its full width.
  GameCounters g = _counters ? _counters() : GameCounters{};
  _frame.Add(s.frameMs);
  _physics.Add(s.physicsMs);
  _scripts.Add(s.scriptsMs);
  _render.Add(s.renderMs);
  char row[512];
  // The values must follow the order of kHeader, 24 columns in all; a new counter needs the same
  // place in both.
  std::snprintf(
      row, sizeof row,
      "%d,%.4f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,%lld,%d,%d,%d,%lld,%d,%.1f,%d,%d,%d,%d,%d,%d",
      s.frame, s.time, s.frameMs, s.physicsMs, s.scriptsMs, s.renderMs, s.activeBodies,
      s.sleepingBodies, g.piecesWaiting, g.piecesLive, g.combinedMeshes, g.combinedVertices,
      g.blocksIntact, g.blocksShattered, s.drawCalls, static_cast<long long>(s.triangles),
      s.particles, CurrentRssMb(), g.carsSpawned, g.carsRecycled, g.carsExploded, g.carsLive,
      g.propsLive, g.propsBroken);
  _lastRow = row;
  if (_file && !_failed && std::fprintf(_file, "%s\n", row) < 0) Fail(errno);
}

std::string StatsRecorder::Summary() const {
  auto line = [](const char* name, const TimeHistogram& h) {
    char buf[160];
    // With no samples there is no median to show, so dashes fill the columns.
    if (h.count() == 0) {
      std::snprintf(buf, sizeof buf, "%-11s      -        -        -\n", name);
      return std::string(buf);
    }
    std::snprintf(buf, sizeof buf, "%-11s %8.3f %8.3f %8.3f\n", name, h.Quantile(0.5),
                  h.Quantile(0.99), h.max());
    return std::string(buf);
  };
  std::string out = "frames: " + std::to_string(_frame.count()) + "\n";
  out += "ms          median      p99    worst\n";
  out += line("frame", _frame) + line("physics", _physics) + line("scripts", _scripts) +
         line("render", _render);
  out += std::string("last: ") + kHeader + "\n      " + _lastRow + "\n";
  return out;
}

}  // namespace rubble
