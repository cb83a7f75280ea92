// Feeds arbitrary arguments (the input split at NUL bytes) to the command
// line parser. Parsed values stay within the ranges the options promise, and
// an error is one short line.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  rubble::CommandLine cl;
  const std::string error = cl.Parse(args);
  if (!error.empty()) {
    if (error.size() > 200 || error.find('\n') != std::string::npos) abort();
    return 0;
  }
  if (cl.frames < 0 || cl.frames > 1000000000 || cl.width < 0 || cl.height < 0) abort();
  if (cl.fixedDt < 0 || cl.fixedDt > 1) abort();
  if (!cl.screenshotFile.empty() && (cl.screenshotFrame < 0 || cl.screenshotFrame > 1000000000))
    abort();
  if (cl.city && (*cl.city < 0 || *cl.city > 14)) abort();
  for (const std::string* file : {&cl.scriptFile, &cl.statsFile, &cl.configDir})
    if (file->rfind("--", 0) == 0) abort();  // a value is never another option
  return 0;
}
