#pragma once
#include "platform/scene.h"
#include "platform/ui.h"

namespace rubble {

class InputProcess;
class WeaponMenu;

// A prop's entry in the menu. Pressing it makes a copy of the prop, hidden
// at the camera, and hands it to the input handler as the picked prop: the
// prop shows up under the finger once the finger leaves the interface.
// Drags scroll the list the entry sits in for as long as the finger stays
// on the interface; once it leaves for the city, the list stops scrolling.
class UIDragAndDropWorld : public Behaviour,
                           public IPointerDownHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  Ref<InputProcess> _inputProcess;
  Ref<WeaponMenu> _menu;
  Ref<SceneObject> _menuPanel;
  const Template* _prefab = nullptr;

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // The pointer-down's work: the copy, hidden, handed over.
  void InstantiatePrefab();

 private:
  // The scroll view (or other drag handler) above this entry.
  SceneObject* ListAbove() const;
  bool _leftTheMenu = false;
};

}  // namespace rubble
