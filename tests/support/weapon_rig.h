#pragma once
#include <string>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "support/play_fixture.h"

namespace rubble::test {

// The side-view shooting rig (or the perspective one) with a sound player:
// weapons from the game's own templates are taken from the pool and fired
// at a pointer position, as the input handler does.
class WeaponTest : public PlayTest {
 protected:
  explicit WeaponTest(bool orthographic = true) {
    rig = MakeShotRig(canvas, {}, orthographic);
    SceneGraph::CreationScope scope;
    auto* audio = SceneObject::Create("Audio");
    audio->AddComponent<AudioSource>();
    AudioController::Controller = nullptr;
    audio->AddComponent<AudioController>()->_audioSource = audio->GetComponent<AudioSource>();
  }
  template <class T>
  T* Fire(const Template& t, Vector2 pointer) {
    Input::SetPointerPosition(pointer);
    T* w = rig.pool->NewObject(t.Get<T>(), {}, {});
    w->FireWeapon(rig.input);
    return w;
  }
  // The screen point of a world point through the rig's camera.
  Vector2 Screen(const Vector3& world) const {
    Vector3 s = rig.camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // How often the clip of that name has started.
  static int Played(const std::string& clip) {
    int n = 0;
    for (auto& p : AudioMixer::Current()->played()) n += p.clip == clip;
    return n;
  }
  ShotRig rig;
};

}  // namespace rubble::test
