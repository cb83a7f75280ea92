/*
 * Awake fills the map in one sweep of the scene graph, and later lookups only read it, so objects
 * created afterwards are not found.
 */
#include "city/debris_manager.h"

#include "platform/physics.h"

namespace rubble {

Ref<DebrisManager> DebrisManager::_instance;

void DebrisManager::Awake() {
  _instance = this;
  _buildingPieces.clear();
  SceneGraph::Current().ForEachObject(
      [&](SceneObject* o) {
        if (o->layer() == Layers::Piece) _buildingPieces[Key(o)] = o->GetComponent<Rigidbody>();
      },
      true);
}

bool DebrisManager::TryGetPiece(const SceneObject* piece, Rigidbody*& body) const {
  body = nullptr;
  if (!piece) return false;
  auto it = _buildingPieces.find(Key(piece));
  if (it == _buildingPieces.end()) return false;
  // A null body with a true result means a known piece without a live body.
  body = it->second.Get();
  return true;
}

}  // namespace rubble
