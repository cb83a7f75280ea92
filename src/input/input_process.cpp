#include "input/input_process.h"

#include <algorithm>

#include "input/move_physics_objects.h"
#include "input/physics_object.h"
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

InputProcess::InputProcess() = default;
InputProcess::~InputProcess() = default;

void InputProcess::Awake() {
  _mainCamera = sceneObject()->GetComponent<rubble::Camera>();
  Application::SetTargetFrameRate(60);
  _movePhysicsObject = std::make_unique<MovePhysicsObjects>(
      Camera::main() ? Camera::main() : _mainCamera.Get(), _moveableLayers, _selectableLayers,
      _slerpQuaternionMultiplierOnPhysicsObject, _moveLerpMultiplier, _heightIndicator.Get());
}

void InputProcess::PickPhysicsObject(PhysicsObject* pickPhysicsObject) {
  if (_movePhysicsObject) _movePhysicsObject->PickPhysicsObject(pickPhysicsObject);
}

void InputProcess::SetProjectile(SelectableWeapon* projectile, int weaponIndex) {
  _setWeapon = true;
  _projectile = projectile;
  _weaponIndex = weaponIndex;
}

void InputProcess::Update() {
  if (!PropStep()) {
    PressStep();
    HoldStep();
    ReleaseStep();
  }
  _setWeapon = false;
  if (!Input::GetMouseButton(0)) _aiming = false;
}

bool InputProcess::PropStep() {
  MovePhysicsObjects* mover = _movePhysicsObject.get();
  if (!mover) return false;
  const bool overUI = IsMouseOverUI();
  if (!mover->HasPickedPhysicsObject()) {
    // A prop destroyed while held (a blast) leaves no marker behind.
    mover->HideIndicator();
    // A press on a prop in the city picks it up again.
    if (overUI || !Input::GetMouseButtonDown(0) || Input::gestureTouches() > 1) return false;
    if (!mover->PickPhysicsObject()) return false;
    _mouseDown = Input::mousePosition();
  }
  if (!Input::GetMouseButton(0)) {
    // Let go over the interface (or before it ever showed): back into the menu.
    if (overUI || !mover->IsPickedPhysicsObjectActive())
      mover->DestroyPickedPhysicsObject();
    else
      mover->ReleasePickedPhysicsObject();
    // The press that took the prop from the menu blocks no later shot.
    _mouseOverUI = false;
    return true;
  }
  if (overUI)
    mover->UpdatePhysicsObjectToMousePosition();
  else
    mover->MovePhysicsObject();
  return true;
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
  if (Vector2::Distance(p, d) <= 10) {
    PlaceDropForTap();
  } else {
    float y = std::min(p.y, d.y - 75);
    Vector2 v{d.x - p.x, d.y - y};
    Vector2 u = v / v.Magnitude();
    if (rubble::Camera* cam = _mainCamera.Get()) {
      Vector3 q = cam->ScreenToWorldPoint({p.x, y, 0});
      if (ProjectileDropPosition* drop = ProjectileDropPosition::Instance())
        drop->transform()->SetPosition({q.x + 50 * u.x, q.y + 50 * u.y, drop->depth()});
    }
  }
  PoolManager* pool = PoolManager::Instance();
  if (!pool) return;
  Recyclable* copy =
      pool->NewObject(weapon->PoolTemplate(), Vector3::Zero(), Quaternion::Identity());
  if (auto* shot = dynamic_cast<SelectableWeapon*>(copy)) shot->FireWeapon(this);
}

void InputProcess::PlaceDropForTap() {
  rubble::Camera* cam = _mainCamera.Get();
  ProjectileDropPosition* drop = ProjectileDropPosition::Instance();
  if (!cam || !drop) return;
  Vector2 p = Input::mousePosition();
  Ray ray = cam->ScreenPointToRay({p.x, p.y, 0});
  RaycastHit hit;
  bool surface = Raycast3D(hit);
  Vector3 target = surface             ? hit.point
                   : cam->orthographic ? cam->ScreenToWorldPoint({p.x, p.y, 0})
                                       : ray.origin + ray.direction * 100;
  if (cam->orthographic && !surface) target.z = 0;
  // From above, leaning back towards the eye: a line steeper than the eye's
  // own passes over whatever the eye sees past. A side view drops the bombs
  // in from above its top edge.
  Vector3 flat{ray.direction.x, 0, ray.direction.z};
  float across = flat.Magnitude();
  flat = across > 1e-4f ? flat / across : Vector3::Forward();
  float rise = _tapDropHeight;
  if (cam->orthographic)
    rise = std::max(rise, cam->transform()->position().y + cam->orthographicSize + 2 - target.y);
  // Candidates, best looking first; each line is checked with a bomb-sized
  // sphere, and the first that reaches the target unhindered is taken. The
  // eye's own line is the last resort.
  // A face turned away from the eye is met head on, from above it and out
  // along its normal.
  Vector3 out{surface ? hit.normal.x : 0, 0, surface ? hit.normal.z : 0};
  out = out.SqrMagnitude() > 1e-4f ? out.Normalized() : -flat;
  const Vector3 up = Vector3::Up();
  const Vector3 starts[] = {
      target + up * rise - flat * _tapDropBack, target + up * rise - flat * (_tapDropBack * 0.3f),
      target + up * rise + out * _tapDropBack, target + up * rise - flat * (_tapDropBack * 2),
      target - ray.direction * std::min(rise, surface ? hit.distance : rise)};
  Vector3 best = starts[4];
  float bestMiss = Mathf::Infinity;
  for (const Vector3& start : starts) {
    Vector3 toTarget = target - start;
    float length = toTarget.Magnitude();
    if (length < 1e-3f) continue;
    // A start inside something would burst the bomb at once.
    Collider* inside[1];
    if (Physics::OverlapSphereNonAlloc(start, kTapDropRadius, inside, 1, _selectableLayers,
                                       QueryTriggerInteraction::Ignore) > 0)
      continue;
    RaycastHit first;
    float miss = 0;
    if (Physics::SphereCast(start, kTapDropRadius, toTarget / length, first, length + 1,
                            _selectableLayers, QueryTriggerInteraction::Ignore))
      miss = Vector3::Distance(first.point, target);
    if (miss < 0.5f) {
      best = start;
      break;
    }
    if (miss < bestMiss) {
      bestMiss = miss;
      best = start;
    }
  }
  drop->transform()->SetPosition(best);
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
  // A held beam, an aim and a held prop keep the pointer busy.
  return _aiming || PointerHolders::AnyHolding() ||
         (_movePhysicsObject && _movePhysicsObject->HasPickedPhysicsObject()) || IsMouseOverUI();
}

}  // namespace rubble
