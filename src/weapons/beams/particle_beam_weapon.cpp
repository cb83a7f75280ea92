/*
 * Connects the pointer to the scene's ParticleBeam for the length of one hold. The 2D or 3D firing
 * method activates the beam and stores a matching steering closure; Update runs it each frame
 * until a press or release in a later frame deactivates the beam and recycles the weapon.
 */
#include "weapons/beams/particle_beam_weapon.h"

#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "weapons/beams/particle_beam.h"

namespace rubble {

void ParticleBeamWeapon::Initialise() {
  _updateParticleBeam = nullptr;
  _firedFrame = Time::frameCount();
}

void ParticleBeamWeapon::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  ParticleBeam* beam = ParticleBeam::Instance();
  if (!cam || !beam) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  // In the side view the beam stays at depth 0, both here and while steering; only x follows the
  // pointer.
  beam->Activate(p.x, 0);
  Ref<Camera> camera = cam;
  _updateParticleBeam = [camera] {
    Camera* c = camera.Get();
    if (!c) return;
    Vector3 q = c->ScreenToWorldPoint(Vector3(Input::mousePosition()));
    if (ParticleBeam* b = ParticleBeam::Instance()) b->PositionBeam({q.x, q.y, 0});
  };
}

void ParticleBeamWeapon::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  ParticleBeam* beam = ParticleBeam::Instance();
  // Empty sky: nothing starts until the pointer is pressed or released.
  if (!beam || !inputProcess || !inputProcess->Raycast3D(hit)) return;
  beam->Activate(hit.point.x, hit.point.z);
  Ref<InputProcess> input = inputProcess;
  _updateParticleBeam = [input] {
    // A frame whose ray meets nothing makes no PositionBeam call, so the beam stays where it is
    // and its warm-up and strikes pause too.
    RaycastHit h;
    if (InputProcess* in = input.Get(); in && in->Raycast3D(h))
      if (ParticleBeam* b = ParticleBeam::Instance()) b->PositionBeam(h.point);
  };
}

void ParticleBeamWeapon::Update() {
  // The press that fired the weapon is not the end of its own hold.
  const bool edge = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
  if (edge && Time::frameCount() != _firedFrame) {
    if (ParticleBeam* beam = ParticleBeam::Instance()) beam->Deactivate();
    _updateParticleBeam = nullptr;
    Recycle();
    return;
  }
  if (_updateParticleBeam) _updateParticleBeam();
}

}  // namespace rubble
