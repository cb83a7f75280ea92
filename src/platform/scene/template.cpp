/*
 * Turns a template's build function into placed object hierarchies. Build names the root and links
 * it to its template; the Instantiate overloads add placement and a parent, and the ones taking an
 * object go back through that link.
 */
#include "platform/scene/template.h"

#include "platform/log/log.h"
#include "platform/scene/scene_graph.h"

namespace rubble {

Template::Template(std::string name, BuildFn build)
    : _name(std::move(name)), _build(std::move(build)) {}

SceneObject* Template::Prototype() const {
  return SceneGraph::Current().PrototypeOf(*this);
}

SceneObject* Template::Build() const {
  SceneGraph::CreationScope scope;
  SceneObject* root = _build();
  root->SetName(_name);
  // A bare pointer, so the template must outlive the objects built from it.
  root->_template = this;
  return root;
}

SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
  // Spans placement and parenting as well as the build, so they belong to the same creation.
  SceneGraph::CreationScope scope;
  SceneObject* root = t.Build();
  root->transform()->SetPositionAndRotation(position, rotation);
  if (parent) root->transform()->SetParent(parent, true);
  return root;
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
  if (!original || !original->sourceTemplate()) {
    Log::Error("cannot copy '" + (original ? original->name() : std::string("null")) +
               "': it was not built from a template, so nothing was made");
    return nullptr;
  }
  // Builds afresh from the template: later changes to the original are not copied, except its
  // name.
  SceneObject* copy = Instantiate(*original->sourceTemplate(), position, rotation, parent);
  if (copy) copy->SetName(original->name());
  return copy;
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
  if (!original) return nullptr;
  const Transform* t = original->transform();
  return Instantiate(original, t->position(), t->rotation(), parent);
}

}  // namespace rubble
