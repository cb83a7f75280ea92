#include "app/systems.h"

#include "app/command_line.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/audio.h"

namespace rubble {

void InstallSystems(Engine& engine, const CommandLine& cl) {
  // Each system adds itself here, one line each, in frame order.
  engine.AddSystem<AnimationSystem>();  // after physics
  // Headless runs mix on the null device: nothing is opened, every sound is recorded.
  engine.AddSystem<AudioMixer>(
      AudioMixerSettings{cl.headless ? AudioDevice::Null : AudioDevice::Sdl});  // before visibility
}

}  // namespace rubble
