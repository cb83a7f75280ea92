/*
 * Turns a press on a menu entry into a picked prop and passes the entry's drags to the list above
 * it. The flag _leftTheMenu is cleared when a drag is initialized or ends, and once set it cuts
 * the list off from the rest of that drag.
 */
#include "input/ui_drag_and_drop_world.h"

#include "input/input_process.h"
#include "input/physics_object.h"
#include "input/weapon_menu.h"

namespace rubble {

void UIDragAndDropWorld::OnPointerDown(PointerEventData&) {
  InstantiatePrefab();
}

void UIDragAndDropWorld::InstantiatePrefab() {
  InputProcess* input = _inputProcess.Get();
  if (!_prefab || !input) return;
  SceneObject* copy = Instantiate(*_prefab, input->transform()->position(), Quaternion::Identity());
  if (!copy) return;
  copy->SetActive(false);
  input->PickPhysicsObject(copy->GetComponent<PhysicsObject>());
}

SceneObject* UIDragAndDropWorld::ListAbove() const {
  Transform* parent = transform()->parent();
  // The search starts at the parent because this entry is a drag handler too and would otherwise
  // find itself.
  return parent ? GetEventHandler<IDragHandler>(parent->sceneObject()) : nullptr;
}

void UIDragAndDropWorld::OnInitializePotentialDrag(PointerEventData& e) {
  _leftTheMenu = false;
  ExecuteEvent<IInitializePotentialDragHandler>(
      ListAbove(), [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(e); });
}

void UIDragAndDropWorld::OnBeginDrag(PointerEventData& e) {
  ExecuteEvent<IBeginDragHandler>(ListAbove(), [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
}

void UIDragAndDropWorld::OnDrag(PointerEventData& e) {
  if (_leftTheMenu) return;
  InputProcess* input = _inputProcess.Get();
  if (input && !input->IsMouseOverUI()) {
    // Out over the city: the list stays where it was.
    _leftTheMenu = true;
    if (WeaponMenu* menu = _menu.Get()) menu->StopScrolling(_menuPanel.Get());
    return;
  }
  ExecuteEvent<IDragHandler>(ListAbove(), [&](IDragHandler* h) { h->OnDrag(e); });
}

void UIDragAndDropWorld::OnEndDrag(PointerEventData& e) {
  // After leaving the menu the list gets no end event, as StopScrolling has already ended its
  // part.
  if (!_leftTheMenu)
    ExecuteEvent<IEndDragHandler>(ListAbove(), [&](IEndDragHandler* h) { h->OnEndDrag(e); });
  _leftTheMenu = false;
}

}  // namespace rubble
