#include "input/input_process.h"

#include <algorithm>

#include "input/pointer_holders.h"
#include "input/projectile_drop_position.h"
#include "input/selectable_weapon.h"
#include "input/weapon_menu.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "pool/pool_manager.h"

namespace rubble {

void InputProcess::Awake() {
  _mainCamera = sceneObject()->GetComponent<rubble::Camera>();
  Application::SetTargetFrameRate(60);
}

void InputProcess::SetProjectile(SelectableWeapon* projectile, int weaponIndex) {
  _setWeapon = true;
  _projectile = projectile;
  _weaponIndex = weaponIndex;
}

void InputProcess::Update() {
  PressStep();
  HoldStep();
  ReleaseStep();
  _setWeapon = false;
  if (!Input::GetMouseButton(0)) _aiming = false;
}

void InputProcess::PressStep() {
  if (IsMouseOverUI()) {
    _mouseOverUI = true;
    return;
  }
  if (!Input::GetMouseButtonDown(0)) return;
  _mouseDown = Input::mousePosition();
  SelectableWeapon* w = _projectile.Get();
  // A press with an aimed weapon starts an aim: the drag is the arrow's,
  // not the camera's.
  _aiming = w && w->GetReleaseToFire();
  if (w && !w->GetReleaseToFire()) FireProjectile();
}

void InputProcess::HoldStep() {
  if (IsMouseOverUI()) {
    _mouseOverUI = true;
    return;
  }
  SelectableWeapon* w = _projectile.Get();
  Vector2 p = Input::mousePosition();
  if (Input::GetMouseButton(0) && w && w->GetReleaseToFire() && Input::gestureTouches() <= 1 &&
      Vector2::Distance(p, _mouseDown) > 10)
    if (WeaponMenu* menu = _menu.Get()) menu->SetArrows(_mouseDown, p);
}

void InputProcess::ReleaseStep() {
  if (!Input::GetMouseButtonUp(0)) return;
  if (WeaponMenu* menu = _menu.Get()) menu->HideArrows();
  if (IsMouseOverUI()) return;
  SelectableWeapon* w = _projectile.Get();
  if (w && w->GetReleaseToFire() && !_mouseOverUI) FireProjectile();
  _mouseOverUI = false;
}

void InputProcess::FireProjectile() {
  WeaponMenu* menu = _menu.Get();
  SelectableWeapon* weapon = _projectile.Get();
  if (_setWeapon || !weapon) return;
  // Only one finger fires: a two-finger pinch or pan is the camera's.
  if (Input::gestureTouches() > 1) return;
  if (menu && menu->GetCoolDownFillAmount(_weaponIndex) > 0) return;
  if (menu) menu->SetCooldown(_weaponIndex);
  Vector2 p = Input::mousePosition();
  Vector2 d = _mouseDown;
  if (Vector2::Distance(p, d) > 10) {
    float y = std::min(p.y, d.y - 75);
    Vector2 v{d.x - p.x, d.y - y};
    Vector2 u = v / v.Magnitude();
    if (rubble::Camera* cam = _mainCamera.Get()) {
      Vector3 q = cam->ScreenToWorldPoint({p.x, y, 0});
      if (ProjectileDropPosition* drop = ProjectileDropPosition::Instance()) {
        Vector3 pos = drop->transform()->position();
        drop->transform()->SetPosition({q.x + 50 * u.x, q.y + 50 * u.y, pos.z});
      }
    }
  }
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return;
  Recyclable* copy =
      pool->NewObject(weapon->PoolTemplate(), Vector3::Zero(), Quaternion::Identity());
  if (auto* shot = dynamic_cast<SelectableWeapon*>(copy)) shot->FireWeapon(this);
}

bool InputProcess::IsMouseOverUI() const {
  // The interface's hit test of this frame, shared with the event system.
  EventSystem* es = EventSystem::current();
  // Only the menu's canvas counts; overlays on other canvases do not block shots.
  Canvas* canvas = _canvas.Get();
  if (es) return canvas ? es->IsPointerOver(canvas) : !es->PointerHits().empty();
  // Without an event system (no interface running) the canvas is asked directly.
  if (!canvas) return false;
  static std::vector<RaycastResult> hits;
  hits.clear();
  if (auto* caster = canvas->sceneObject()->GetComponent<GraphicRaycaster>())
    caster->Raycast(Input::mousePosition(), hits);
  return !hits.empty();
}

bool InputProcess::Raycast3D(RaycastHit& hit) const {
  rubble::Camera* cam = _mainCamera.Get();
  if (!cam) return false;
  Ray ray = cam->ScreenPointToRay(Vector3(Input::mousePosition()));
  return Physics::Raycast(ray.origin, ray.direction, hit, 1000, _selectableLayers,
                          QueryTriggerInteraction::Ignore);
}

bool InputProcess::IsProcessing() const {
  // A held beam and an aim keep the pointer busy; the physics-object mover
  // joins this test with its own work.
  return _aiming || PointerHolders::AnyHolding() || IsMouseOverUI();
}

}  // namespace rubble
