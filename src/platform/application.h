#pragma once
// Application services and the engine's frame loop. `Engine` owns the scene
// graph and the systems (input, physics, rendering, audio...) and runs one
// frame at a time, either paced in real time or headless with a fixed frame
// time for tests and scripts. `Application` and `Screen` are the static
// faces the game uses: quit, target frame rate, pause, opening web addresses
// (http and https only, started without a shell), screen size.
#include "platform/application/application.h"
#include "platform/application/engine.h"
#include "platform/application/engine_system.h"
#include "platform/application/frame_stats.h"
