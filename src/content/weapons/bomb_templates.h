#pragma once
#include <memory>

#include "platform/scene.h"

namespace rubble {

class Bomb;
class Mesh;

// The projectiles of the weapon strip, all served by the Bomb class; the
// template name picks the saved settings record.
namespace WeaponTemplates {
inline constexpr int kProjectileLayer = 8;  // outside every blast's search
const Template& Bomb();
const Template& Nuke();
const Template& Meteor();
const Template& Missile();

// What every bomb template shares: body, collider, model, trail, blast mask.
struct ProjectileLook {
  std::shared_ptr<Mesh> mesh;
  float radius;
  Color trailStart;
  float trailWidth;
  bool faceVelocity = true;
};
// A child "model" on the projectile layer showing `mesh` in the lit look.
SceneObject* AddModel(SceneObject* root, std::shared_ptr<Mesh> mesh);
rubble::Bomb* BuildProjectile(const ProjectileLook& look, const Template& blast, const char* sound);
}  // namespace WeaponTemplates

}  // namespace rubble
