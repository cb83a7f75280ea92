#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/scene.h"

namespace rubble {

class Rigidbody;

// A map, built once at creation, from every piece-layer object the engine
// knows (templates included) to its rigid body. Weapons' area searches that
// run from the piece layer look bodies up here. The city folder owns the
// static `Instance`.
class DebrisManager : public Behaviour {
 public:
  static DebrisManager* Instance() { return _instance.Get(); }
  void Awake() override;

  // Whether the object was in the map at creation, and its body (may be null).
  bool TryGetPiece(const SceneObject* piece, Rigidbody*& body) const;
  size_t PieceCount() const { return _buildingPieces.size(); }

 private:
  static uint64_t Key(const SceneObject* o) {
    return (static_cast<uint64_t>(o->InstanceIndex()) << 32) | o->InstanceGeneration();
  }
  std::unordered_map<uint64_t, Ref<Rigidbody>> _buildingPieces;
  static Ref<DebrisManager> _instance;
};

}  // namespace rubble
