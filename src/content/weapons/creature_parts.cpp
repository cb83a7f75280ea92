/*
 * Builds the parts creatures are made of. AddCreaturePart creates a joint or a visible piece under
 * its parent, and one of the AddStriking functions may then give it a collider and a body that
 * hits things.
 */
#include "content/weapons/creature_parts.h"

#include "content/weapons/bomb_templates.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {
namespace {
// Kinematic, so the animation alone moves the part and collisions can't push it off its pose. It
// adds a Rigidbody, so call just one AddStriking function per part.
void MakeStriking(SceneObject* part) {
  auto* rb = part->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetKinematicSweep(true);
  rb->SetUseGravity(false);
}
}  // namespace

// The name becomes a step in the path by which clips find the part, so it must match
// creature_paths. With a null mesh the object gets no renderer but can still carry children.
SceneObject* AddCreaturePart(SceneObject* parent, const std::string& name,
                             const Vector3& localPosition, std::shared_ptr<Mesh> mesh,
                             const std::shared_ptr<Material>& skin) {
  auto* part = SceneObject::Create(name, parent->transform());
  part->SetLayer(WeaponTemplates::kProjectileLayer);
  part->transform()->SetLocalPosition(localPosition);
  if (mesh) {
    part->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    part->AddComponent<MeshRenderer>()->sharedMaterial = skin;
  }
  return part;
}

void AddStrikingBox(SceneObject* part, const Vector3& center, const Vector3& size) {
  auto* box = part->AddComponent<BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  MakeStriking(part);
}

// The centre is relative to the part, so a limb can pivot at its joint while the capsule lies
// along its length.
void AddStrikingCapsule(SceneObject* part, const Vector3& center, float radius, float height,
                        int axis) {
  auto* capsule = part->AddComponent<CapsuleCollider>();
  capsule->SetCenter(center);
  capsule->SetRadius(radius);
  capsule->SetHeight(height);
  capsule->SetDirection(axis);
  MakeStriking(part);
}

void AddStrikingSphere(SceneObject* part, const Vector3& center, float radius) {
  auto* sphere = part->AddComponent<SphereCollider>();
  sphere->SetCenter(center);
  sphere->SetRadius(radius);
  MakeStriking(part);
}

}  // namespace rubble
