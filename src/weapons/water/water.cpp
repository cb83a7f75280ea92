/*
 * Reacts to bodies crossing the water's trigger: entering sets drag and, for a fast body, moves
 * one shared splash effect to the spot and plays a random sound. Colliders without a rigidbody on
 * their own object are ignored.
 */
#include "weapons/water/water.h"

#include "platform/device.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "presentation/audio_controller.h"

namespace rubble {

void Water::Awake() {
  if (Device::GraphicsShaderLevel() < kMinShaderLevel && _fallbackWaterMaterial)
    if (auto* r = sceneObject()->GetComponent<Renderer>())
      r->sharedMaterial = _fallbackWaterMaterial;
}

void Water::OnTriggerEnter(Collider* other) {
  Rigidbody* body = other->sceneObject()->GetComponent<Rigidbody>();
  if (!body) return;
  // The full speed counts, not just the fall, so a fast sideways entry splashes too; exactly 5
  // does not.
  if (body->velocity().Magnitude() > kSplashSpeed) {
    const Vector3 p = body->position();
    if (ParticleSystem* splash = _splash.Get()) {
      splash->transform()->SetPosition({p.x, kSurface, p.z});
      // The effect may still be playing for an earlier body, so it is stopped first to start
      // afresh here.
      splash->Stop();
      splash->Play();
    }
    // An empty list has no index to draw.
    if (!_splashSounds.empty())
      if (AudioController* audio = AudioController::Controller.Get())
        audio->PlaySound(_splashSounds[static_cast<size_t>(
            Random::Range(0, static_cast<int>(_splashSounds.size())))]);
  }
  body->SetDrag(kWaterDrag);
  body->SetAngularDrag(kWaterDrag);
}

void Water::OnTriggerExit(Collider* other) {
  if (Rigidbody* body = other->sceneObject()->GetComponent<Rigidbody>()) body->SetDrag(0);
}

}  // namespace rubble
