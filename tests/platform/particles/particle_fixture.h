#pragma once
#include <functional>

#include "platform/particles.h"
#include "support/engine_fixture.h"

namespace rubble::test {

// An engine with the particle manager, and systems built inside a creation
// batch so they are configured before they wake (and play, if asked to).
class ParticleTest : public EngineTest {
 protected:
  ParticleTest() : manager(engine->AddSystem<ParticleSystemManager>()) {}

  ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure,
                             Transform* parent = nullptr) {
    SceneGraph::CreationScope scope;
    SceneObject* o = SceneObject::Create("fx", parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(1234);
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->emission.rateOverTime = 0;
    configure(*ps);
    return ps;
  }

  ParticleSystemManager& manager;
};

}  // namespace rubble::test
