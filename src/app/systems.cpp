#include "app/systems.h"

#include "app/command_line.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace rubble {

void InstallSystems(Engine& engine, const CommandLine& cl, const std::shared_ptr<Window>& window) {
  // Each system adds itself here, one line each, in frame order.
  if (window) engine.AddSystem<WindowSystem>(window);  // first: window events and input
  engine.AddSystem<UiSystem>();  // UI events right after input; draws as a renderer overlay pass
  engine.AddSystem<PhysicsWorld>();           // steps Bullet and delivers contacts in FixedStep
  engine.AddSystem<AnimationSystem>();        // after physics
  engine.AddSystem<ParticleSystemManager>();  // after animation: effects follow posed objects
  // Headless runs mix on the null device: nothing is opened, every sound is recorded.
  engine.AddSystem<AudioMixer>(
      AudioMixerSettings{cl.headless ? AudioDevice::Null : AudioDevice::Sdl});  // before visibility
  engine.AddSystem<VisibilitySystem>();                     // after destroys, headless too
  auto& renderer = engine.AddSystem<RenderSystem>(window);  // last
  if (!cl.screenshotFile.empty()) renderer.ScreenshotAtFrame(cl.screenshotFile, cl.screenshotFrame);
}

}  // namespace rubble
