#pragma once
#include <memory>
#include <string>

#include "platform/scene.h"

namespace rubble {

class AudioClip;
class Collider;
class ParticleSystem;

// One of the pair of portals. Once both are placed, whatever enters one
// portal's trigger volume (debris, cars, missiles, whole storey blocks)
// leaves from the other with its velocity and rotation unchanged. A passing
// object wears the far portal's tag until it has left that portal's volume,
// so it is not sent straight back; it then wears "NoPortal".
class Portal : public Behaviour {
 public:
  Ref<Portal> _connectedPortal;
  Ref<ParticleSystem> _particles;
  Ref<ParticleSystem> _blastParticles;
  std::shared_ptr<const AudioClip> _portalSound;
  Ref<Collider> _collider;
  std::string _portalTag;
  // The ring the player sees, shown from the first placement on, and the
  // sound of it opening at every placement.
  Ref<SceneObject> _look;
  std::shared_ptr<const AudioClip> _openSound;

  void Awake() override;
  void EnablePortal(const Vector3& pos);
  bool Placed() const;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  // What a collider belongs to: the object of its body, or its own.
  static SceneObject* Traveller(Collider* other);
  static void TagShatteredCopy(SceneObject* block, const std::string& tag);
  static void WakeSleepersIn(const Vector3& center, const Vector3& extents);
};

}  // namespace rubble
