#pragma once

namespace rubble {

class Engine;
struct CommandLine;

// Adds the engine's systems in frame order: window and input, UI events,
// physics, animation, particles, audio, visibility, rendering.
void InstallSystems(Engine& engine, const CommandLine& cl);

}  // namespace rubble
