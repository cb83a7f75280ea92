#pragma once
#include <memory>

namespace rubble {

class Engine;
class Window;
struct CommandLine;

// Adds the engine's systems in frame order: window and input, UI events,
// physics, animation, particles, audio, visibility, rendering. Without a
// window the renderer draws nothing.
void InstallSystems(Engine& engine, const CommandLine& cl,
                    const std::shared_ptr<Window>& window = nullptr);

}  // namespace rubble
