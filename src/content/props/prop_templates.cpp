/*
 * Describes the throwable props and builds a template for each on first request. TraitsOf holds
 * the numbers that differ by kind, and Build turns them into a scene object with a body, a
 * collider, a model and a PhysicsObject. Props lists the kinds for the menu, while PropTemplate
 * caches the templates, so the callers share one per kind.
 */
#include "content/props/prop_templates.h"

#include <array>
#include <memory>

#include "content/city/city_materials.h"
#include "content/effects/prop_effects.h"
#include "content/meshes/palette.h"
#include "content/meshes/prop_meshes.h"
#include "input/physics_object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {
namespace {

// What sets one kind apart apart from its shape; the collider and mesh sizes are in Build.
struct PropTraits {
  const char* name;
  float mass;
  // The contact speed it breaks above: a barrel dropped from 3 units up, a
  // crate from 6, the boulder from 12.5, the container from 18, the girder
  // from 25; the wrecking ball only when something far heavier hits it.
  float breakSpeed;
  // Zero for the kinds that break without a blast; the barrel alone has a force.
  float explosionForce;
  Effects::PropBreak effect;
};

PropTraits TraitsOf(PropKind kind) {
  switch (kind) {
    case PropKind::Crate:
      return {"Crate", 1, 7, 0, Effects::PropBreak::Crate};
    case PropKind::Barrel:
      return {"Barrel", 0.8f, 5, 1500, Effects::PropBreak::Barrel};
    case PropKind::WreckingBall:
      return {"WreckingBall", 40, 80, 0, Effects::PropBreak::WreckingBall};
    case PropKind::Container:
      return {"Container", 14, 12, 0, Effects::PropBreak::Container};
    case PropKind::Beam:
      return {"Beam", 4, 14, 0, Effects::PropBreak::Beam};
    case PropKind::Boulder:
      return {"Boulder", 22, 10, 0, Effects::PropBreak::Boulder};
  }
  // Reached only by a value outside the enum, which is then treated as a crate.
  return {"Crate", 1, 7, 0, Effects::PropBreak::Crate};
}

// Puts the mesh on a child, leaving the root to the physics components.
void AddModel(SceneObject* root, std::shared_ptr<Mesh> mesh) {
  auto* model = SceneObject::Create("model", root->transform());
  model->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  model->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
}

SceneObject* Build(PropKind kind) {
  const PropTraits s = TraitsOf(kind);
  auto* root = SceneObject::Create(s.name);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(s.mass);
  rb->SetDrag(0.05f);
  rb->SetAngularDrag(0.3f);
  switch (kind) {
    case PropKind::Crate: {
      const float size = 1.3f;
      root->AddComponent<BoxCollider>()->SetSize({size, size, size});
      AddModel(root, BuildCrateMesh(size));
      break;
    }
    case PropKind::Barrel: {
      auto* capsule = root->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(1.3f);
      AddModel(root, BuildBarrelMesh(0.5f, 1.3f));
      break;
    }
    case PropKind::WreckingBall: {
      root->AddComponent<SphereCollider>()->SetRadius(1.1f);
      AddModel(root, BuildWreckingBallMesh(1.1f));
      break;
    }
    case PropKind::Container: {
      const Vector3 size{5, 2.2f, 2.2f};
      root->AddComponent<BoxCollider>()->SetSize(size);
      AddModel(root, BuildContainerMesh(size, Palette::Orange));
      break;
    }
    case PropKind::Beam: {
      // The collider takes its size as x, y, z but the mesh takes length, width, height, so 0.7
      // and 0.45 swap places: both are 0.7 tall and 0.45 deep.
      root->AddComponent<BoxCollider>()->SetSize({7, 0.7f, 0.45f});
      AddModel(root, BuildBeamMesh(7, 0.45f, 0.7f));
      break;
    }
    case PropKind::Boulder: {
      std::vector<Vector3> corners;
      // Must run before the hull is made, since it fills `corners`.
      AddModel(root, BuildBoulderMesh(1.5f, 7, &corners));
      auto hull = std::make_shared<Mesh>();
      // The hull needs only the points, as the collider is convex; the drawn mesh keeps its own
      // faces.
      hull->positions = corners;
      hull->RecalculateBounds();
      auto* collider = root->AddComponent<MeshCollider>();
      collider->SetConvex(true);
      collider->SetSharedMesh(hull);
      break;
    }
  }
  auto* prop = root->AddComponent<PhysicsObject>();
  prop->_destructionForceRequired = s.breakSpeed;
  prop->_destroyEffect = &Effects::PropBreakEffect(s.effect);
  prop->_explosionForce = s.explosionForce;
  // Radius and mask are the same for all kinds, even those with no explosion force.
  prop->_blastRadius = 5;
  prop->_blastHitLayerMask =
      LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
  return root;
}

}  // namespace

// The list is made on the first call and lives until the program ends, so references to it stay
// valid. Its order is the order in which the menu receives the props, and its labels are separate
// from the object names: the "Beam" is shown as "Girder".
const std::vector<PropInfo>& Props() {
  static const std::vector<PropInfo> props = {
      {PropKind::Crate, "Crate", "crate"},
      {PropKind::Barrel, "Barrel", "barrel"},
      {PropKind::WreckingBall, "Ball", "wreckingball"},
      {PropKind::Container, "Container", "container"},
      {PropKind::Beam, "Girder", "beam"},
      {PropKind::Boulder, "Boulder", "boulder"},
  };
  return props;
}

const Template& PropTemplate(PropKind kind) {
  // One slot per PropKind, indexed by its value; a new kind needs a larger array.
  static std::array<std::unique_ptr<Template>, 6> made;
  auto& slot = made[static_cast<size_t>(kind)];
  // The builder captures `kind` by value, so it doesn't depend on this call's parameter once the
  // call has returned.
  if (!slot) slot = std::make_unique<Template>(TraitsOf(kind).name, [kind] { return Build(kind); });
  return *slot;
}

}  // namespace rubble
