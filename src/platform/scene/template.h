#pragma once
#include <functional>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/scene/scene_object.h"

namespace rubble {

// A template is a recipe: a name and a build function that creates an object
// hierarchy with all its authored values. The engine keeps one inactive built
// instance of each template (its prototype) so code can read authored fields;
// Instantiate builds a fresh copy, which remembers its template.
class Template {
 public:
  using BuildFn = std::function<SceneObject*()>;
  Template(std::string name, BuildFn build);

  const std::string& name() const { return _name; }
  // The kept inactive instance in the running engine (built on first use).
  SceneObject* Prototype() const;
  template <class T>
  T* Get() const {
    return Prototype()->GetComponent<T>();
  }
  // Builds the hierarchy, active, at the origin. The root takes the template's name.
  SceneObject* Build() const;

 private:
  std::string _name;
  BuildFn _build;
};

// A new copy of `t` at the world position and rotation, under `parent`
// (keeping that world placement). Awake runs for the whole copy before return.
SceneObject* Instantiate(const Template& t, const Vector3& position = {},
                         const Quaternion& rotation = {}, Transform* parent = nullptr);
// A new copy of the template `original` was built from (a prototype or copy).
// Objects made by hand cannot be copied: logs an error and returns null.
SceneObject* Instantiate(const SceneObject* original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);
// The same, placed where the template's own root stands.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);

}  // namespace rubble
