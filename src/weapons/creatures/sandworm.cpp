/*
 * Places a creature under the tapped point and leaves the rest of its run to an animation clip.
 * Initialise rewinds the animator flag and the particles, FireWeapon positions it and plays its
 * sound, and the clip ends the run by calling EndAnimation through its registered name.
 */
#include "weapons/creatures/sandworm.h"

#include "input/input_process.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "presentation/audio_controller.h"
#include "weapons/creatures/creature_ground.h"

namespace rubble {

void Sandworm::RegisterMethods() {
  static bool done = false;
  if (done) return;
  done = true;
  // The clip finds the method by this string, so the two must stay the same.
  MethodRegistry::Register<Sandworm>("EndAnimation", &Sandworm::EndAnimation);
}

void Sandworm::Awake() {
  _animator = sceneObject()->GetComponent<Animator>();
}

void Sandworm::Initialise() {
  // Undoes what EndAnimation set at the end of the last run, so a reused worm starts afresh.
  if (Animator* a = _animator.Get()) a->SetBool("EndAnimation", false);
  if (ParticleSystem* p = _particles.Get()) {
    p->Clear();
    p->SetTime(0);
    p->Play();
  }
}

void Sandworm::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // Tested after the base call, because a missed tap recycles the worm in there and the sound must
  // not play then.
  if (!sceneObject()->activeSelf()) return;  // nothing was tapped
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
}

void Sandworm::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  float x = cam->ScreenToWorldPoint(Vector3(Input::mousePosition())).x;
  transform()->SetPosition({x, CreatureGroundHeight(), 0});
}

// The 3D city: it bursts out of the street under the tapped point; a tap on
// the sky sends nothing.
void Sandworm::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (!inputProcess || !inputProcess->Raycast3D(hit)) {
    Recycle();
    return;
  }
  transform()->SetPosition({hit.point.x, CreatureGroundHeight(), hit.point.z});
}

void Sandworm::EndAnimation() {
  if (Animator* a = _animator.Get()) a->SetBool("EndAnimation", true);
  Recycle();
}

}  // namespace rubble
