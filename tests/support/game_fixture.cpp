/*
 * Adds its systems to the engine that the base constructor has already built, and sets gravity
 * after that constructor's reset of statics.
 */
#include "support/game_fixture.h"

#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble::test {

GameTest::GameTest() {
  engine->AddSystem<PhysicsWorld>();
  engine->AddSystem<ParticleSystemManager>();
  engine->AddSystem<AudioMixer>(AudioMixerSettings{AudioDevice::Null});
  engine->AddSystem<VisibilitySystem>();
  Physics::SetGravity({0, -4, 0});
}

}  // namespace rubble::test
