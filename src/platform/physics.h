#pragma once
// 3D physics over Bullet.
//
// A scene object becomes physical through components: `Rigidbody` makes it a
// simulated body; colliders (`BoxCollider`, `SphereCollider`,
// `CapsuleCollider`, `MeshCollider`, `WheelCollider`) give it shape. The
// colliders on a body's object and on its children (down to the next body)
// form one compound; a collider with no body above it is static. Triggers
// report overlaps instead of colliding. `FixedJoint` and `CharacterJoint`
// hold bodies together or to the world.
//
// `PhysicsWorld` (an engine system) owns the Bullet world and steps it once
// per fixed step of 0.02 s. Before a step (and before any query) it applies
// what the game changed: components enabled, disabled or destroyed, trigger
// and kinematic switches, transforms moved (it observes them, so only moved
// ones are pushed). After the step it writes awake bodies' poses to their
// transforms, puts calm bodies to sleep one by one (Bullet's island sleeping
// is replaced: a sleeping body has infinite mass until woken, so it neither
// keeps neighbours awake nor is kept awake by them), and calls OnCollision*
// and OnTrigger* on the behaviours of both objects (and of the bodies'
// objects for child colliders); like the usual engines, these calls reach a
// behaviour even while it is disabled, but never on an inactive object.
// Changes made in those calls take effect when the last call returns.
// A layer change on a physical object is seen by queries at once and by the
// collision matrix when its collider is next enabled.
//
// `Physics` is the static face: gravity, the layer collision matrix and the
// queries (rays, sphere and box casts, sphere, box and capsule overlaps, each
// with a layer mask and a trigger choice, also as non-allocating forms).
// Bullet's types never leave platform/physics.
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"
