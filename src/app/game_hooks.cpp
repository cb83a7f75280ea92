/*
 * Connects scripts and the stats output to the running game. Each hook captures nothing and looks
 * up the scene, the camera or the engine when it is called, so it holds no pointer that could
 * outlive a scene. A lookup that finds nothing comes back as false or an empty optional, which the
 * script runner counts as a failure. The counts are read afresh on each call from static members
 * and functions of the city, car and prop classes.
 */
#include "app/game_hooks.h"

#include "city/building_block.h"
#include "city/car_manager.h"
#include "city/combine_shatter_mesh.h"
#include "city/piece_rigidbody.h"
#include "input/physics_object.h"
#include "platform/application.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "ui/menu.h"
#include "weapons/traffic/car.h"

namespace rubble {
ScriptHooks GameScriptHooks() {
  ScriptHooks h;
  h.select = [](const std::string& weapon) {
    Menu* menu = SceneGraph::Current().FindObjectOfType<Menu>();
    if (!menu) return false;
    // The position in _weaponIndex is the number OnWeaponSelected is given, so empty entries are
    // stepped over but still counted. The first matching name wins.
    for (size_t i = 0; i < menu->_weaponIndex.size(); ++i)
      if (FireWeaponBase* w = menu->_weaponIndex[i].Get();
          w && EqualsIgnoreCase(w->sceneObject()->name(), weapon)) {
        menu->OnWeaponSelected(static_cast<int>(i));
        return true;
      }
    return false;
  };
  h.call = [](const std::string& name, std::optional<int> arg) {
    return MethodRegistry::CallInScene(name, arg);
  };
  h.worldToScreen = [](const Vector3& world) -> std::optional<Vector2> {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2{s.x, s.y};
  };
  h.elementToScreen = [](const std::string& name) -> std::optional<Vector2> {
    SceneObject* o = SceneGraph::Current().Find(name);
    // An object without a RectTransform counts as not found, so the script reports a failure
    // instead of using a wrong place.
    RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->GetWorldRect().center();
  };
  h.screenshot = [](const std::string& file) {
    if (auto* r = Engine::Current().GetSystem<RenderSystem>()) r->RequestScreenshot(file);
  };
  return h;
}

GameCounters GameCountersNow() {
  GameCounters g;
  g.piecesWaiting = static_cast<int>(CombineShatterMesh::_pieceRigidbodies.size());
  g.piecesLive = PieceRigidbody::LiveCount();
  g.combinedMeshes = CombineShatterMesh::CombinedMeshCount();
  g.combinedVertices = static_cast<long long>(CombineShatterMesh::CombinedVertexCount());
  g.blocksIntact = BuildingBlock::IntactCount();
  g.blocksShattered = BuildingBlock::ShatteredCount();
  g.carsSpawned = CarManager::_spawned;
  g.carsRecycled = Car::_recycledAtEnds;
  g.carsExploded = Car::_explodedCount;
  g.carsLive = Car::_live;
  g.propsLive = PhysicsObject::_live;
  g.propsBroken = PhysicsObject::_broken;
  return g;
}

}  // namespace rubble
