/*
 * Turns one firing into a held beam. Firing switches the scene's GravityBeam on at the pointer and
 * stores a closure, which Update runs each frame to move the beam. A press or release in a later
 * frame switches the beam off, drops the closure and recycles the weapon.
 */
#include "weapons/beams/gravity_weapon.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"
#include "weapons/beams/gravity_beam.h"

namespace rubble {

void GravityWeapon::Initialise() {
  _updateGravityBeam = nullptr;
  _firedFrame = Time::frameCount();
}

void GravityWeapon::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  GravityBeam* beam = GravityBeam::Instance();
  if (!cam || !beam) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  beam->Activate({p.x, p.y, 0});
  // The closure holds a Ref and looks the camera up on each run, so once the camera is gone the
  // move is skipped.
  Ref<Camera> camera = cam;
  _updateGravityBeam = [camera] {
    Camera* c = camera.Get();
    if (!c) return;
    Vector3 q = c->ScreenToWorldPoint(Vector3(Input::mousePosition()));
    if (GravityBeam* b = GravityBeam::Instance()) b->PositionBeam({q.x, q.y, 0});
  };
}

void GravityWeapon::Update() {
  // The press that fired the weapon is not the end of its own hold.
  const bool edge = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
  if (edge && Time::frameCount() != _firedFrame) {
    if (GravityBeam* beam = GravityBeam::Instance()) beam->Deactivate();
    _updateGravityBeam = nullptr;
    Recycle();
    return;
  }
  if (_updateGravityBeam) _updateGravityBeam();
}

}  // namespace rubble
