// Feeds arbitrary text to the script parser. A script that parses holds
// actions sorted by frame, each with the arguments its kind needs, and no
// point that is not a finite number.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"

namespace {
bool Finite(const rubble::ScriptPoint& p) {
  return std::isfinite(p.value.x) && std::isfinite(p.value.y) && std::isfinite(p.value.z);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Kind = rubble::ScriptAction::Kind;
  const std::string text(reinterpret_cast<const char*>(data), size);
  rubble::ParsedScript script = rubble::ParseScript(text);
  if (!script.error.empty()) {
    if (!script.actions.empty() || script.error.rfind("line ", 0) != 0) abort();
    return 0;
  }
  int frame = 0;
  for (const rubble::ScriptAction& a : script.actions) {
    if (a.frame < frame || a.line < 1) abort();
    frame = a.frame;
    if ((a.kind == Kind::Select || a.kind == Kind::Call || a.kind == Kind::Screenshot) &&
        a.name.empty())
      abort();
    if (a.kind == Kind::Drag && a.frames < 1) abort();
    if (!Finite(a.a) || !Finite(a.b)) abort();
  }
  return 0;
}
