#pragma once
#include <vector>

#include "platform/scene.h"

namespace rubble {

class CharacterJoint;
class Joint;

// A cable held by one joint; a hard knock on any segment breaks it loose.
class Cable : public Behaviour {
 public:
  Ref<CharacterJoint> _jointToBreak;
  void TakeDamage();
};

class CableChild : public Behaviour {
 public:
  Ref<Cable> _cable;
  void OnCollisionEnter(const Collision& collision) override;
};

// Joints that the portals cut, all but the first.
class JointsConnected : public Behaviour {
 public:
  std::vector<Ref<Joint>> _joints;
  void ClearConnections();
};

// A trigger volume below the world that removes whatever falls in (cables spared).
class DestroyPiece : public Behaviour {
 public:
  int _cableLayer = Layers::Cable;
  void OnTriggerEnter(Collider* other) override;
};

// A solid object that removes whatever touches it.
class DestroyOnContact : public Behaviour {
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
