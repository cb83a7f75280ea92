#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_cast.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace rubble {

class Behaviour;
class Template;

// A named thing in the scene: tag, layer (0..31), active flag, a transform
// and components. Created through SceneObject::Create or by instantiating a
// template; freed by Destroy at the end of the frame.
class SceneObject final : public Object {
 public:
  // A new active object, at the top level or under `parent`.
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  ~SceneObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);
  // Sets the layer of this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform* transform() { return _transform; }
  const Transform* transform() const { return _transform; }

  // The template this object was built from (null for objects made by hand).
  const Template* sourceTemplate() const { return _template; }
  // Kept across scene loads.
  bool persistent() const { return _persistent; }
  void MarkPersistent();
  bool IsTemplatePrototype() const { return _prototype; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->IsDestroying())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (!c->IsDestroying())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  // This object first, then its descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // The behaviours among the components, in the same order: whoever asks who
  // takes a callback reads only them.
  const std::vector<Behaviour*>& behaviours() const { return _behaviours; }

  // Deferred: the object answers queries until the end of the frame.
  void Destroy();

 private:
  friend class Transform;
  friend class SceneGraph;
  friend class Component;
  friend class TemplateLibrary;
  friend class Template;
  explicit SceneObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  int RootIndex() const;

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _persistent = false;
  bool _prototype = false;
  bool _queuedAwake = false;
  size_t _graphSlot = 0;
  const Template* _template = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<Behaviour*> _behaviours;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : _transform->children())
    if (T* t = c->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  GetComponents(out);
  for (Transform* c : _transform->children())
    c->sceneObject()->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = _transform; t; t = t->parent()) {
    const SceneObject* o = t->sceneObject();
    if (!includeInactive && !o->_activeInHierarchy) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

// Shorthand used all over the game.
inline void Destroy(SceneObject* o) {
  if (o) o->Destroy();
}
void Destroy(Component* c);

}  // namespace rubble
