#pragma once
// How the creature templates put their bodies together: each moving part is
// its own object on the projectile layer, drawn with the copy's skin, and
// the parts that hit the city carry a kinematic body that sweeps to every
// pose the clips give it, so it strikes with the speed of the motion.
#include <memory>
#include <string>

#include "platform/scene.h"

namespace rubble {

class Material;
class Mesh;

// A part under `parent` at `localPosition`; `mesh` may be null (a bare joint).
SceneObject* AddCreaturePart(SceneObject* parent, const std::string& name,
                             const Vector3& localPosition, std::shared_ptr<Mesh> mesh,
                             const std::shared_ptr<Material>& skin);
// Gives a part its striking body: a box, a capsule along `axis`, or a sphere.
void AddStrikingBox(SceneObject* part, const Vector3& center, const Vector3& size);
void AddStrikingCapsule(SceneObject* part, const Vector3& center, float radius, float height,
                        int axis);
void AddStrikingSphere(SceneObject* part, const Vector3& center, float radius);

}  // namespace rubble
