#pragma once
#include "app/script.h"
#include "app/stats_recorder.h"

namespace rubble {

// How scripts reach the running game: weapon buttons by template name,
// operations by name, world points through the main camera, interface
// elements by name, screenshots.
ScriptHooks GameScriptHooks();
// The game's own counts for the stats output.
GameCounters GameCountersNow();

}  // namespace rubble
