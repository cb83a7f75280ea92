/*
 * Copies the scene's non-kinematic bodies and its solid bodiless colliders into a separate Bullet
 * world, then advances that world one fixed step at a time. The constructor reads all poses,
 * masses and velocities, so it must run at the moment the comparison starts; later steps take only
 * the sleep settings from the game. Each shape comes with an offset from its object's origin,
 * which is folded into the pose. The Bullet world holds plain pointers, so the implementation
 * struct owns the shapes and objects and the destructor takes the objects out first.
 */
#include "raw_world.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "city/piece_rigidbody.h"
#include "content/city/storey_templates.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace rubble {
namespace {

constexpr float kStep = 0.02f;
constexpr float kHullMargin = 0.02f;  // the game's: hulls shrink by it, the margin adds it back

btVector3 Bt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
btQuaternion Bt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}

// The game's drag step v *= 1 / (1 + drag * dt), as Bullet's damping.
btScalar Damping(float drag) {
  if (drag <= 0) return 0;
  // Bullet multiplies velocity by (1 - damping)^dt, so the per-step factor is raised to the 50
  // steps of a second. Drag 0.5 gives 1 / 1.01 per step, about 0.608 per second, hence damping of
  // about 0.392.
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * kStep);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / kStep), 0.0, 1.0));
}

struct Body {
  std::unique_ptr<btRigidBody> body;
  // Seconds in a row below both sleep speeds; one faster step sets it back to 0.
  float calm = 0;
  float maxAngular = 7;
  bool asleep = false;
};

}  // namespace

struct RawWorld::Impl {
  // Declaration order matters: the world points at the four members above it, and reverse
  // destruction frees it before them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  // Borrowed pointers into `shapes`, for unscaled meshes only, since the key says nothing of
  // scale.
  std::map<const Mesh*, btConvexHullShape*> hulls;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<Body> bodies;
  btEmptyShape empty;

  // A hull around the mesh's points, centred on their bounds, shrunk by the
  // margin as the game builds it.
  btCollisionShape* Hull(const Mesh& mesh, const Vector3& scale, btVector3& centre) {
    const Bounds& b = mesh.bounds();
    // Set before the cache lookup, because a reused hull needs its offset as much as a new one.
    centre = Bt(Vector3::Scale(b.center, scale));
    auto it = hulls.find(&mesh);
    if (it != hulls.end() && scale == Vector3::One()) return it->second;
    std::vector<float> points;
    for (const Vector3& p : mesh.positions) {
      Vector3 q = Vector3::Scale(p, scale);
      points.insert(points.end(), {q.x, q.y, q.z});
    }
    const int n = static_cast<int>(mesh.positions.size());
    btConvexHullComputer computer;
    // The shrink is limited to a quarter of the hull's inner radius, and the amount really used is
    // returned: an inner radius of 0.04 allows 0.01, which then becomes the margin. A negative
    // result means nothing was left, so the hull is built again unshrunk.
    btScalar shrunk = computer.compute(points.data(), 3 * sizeof(float), n, kHullMargin, 0.25f);
    if (shrunk < 0 || computer.vertices.size() < 4) {
      shrunk = 0;
      computer.compute(points.data(), 3 * sizeof(float), n, 0, 0);
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < computer.vertices.size(); ++i)
      hull->addPoint(computer.vertices[i] - centre, false);
    // The points were added without refreshing the bounding box, so it is worked out once here.
    hull->recalcLocalAabb();
    hull->setMargin(std::max<btScalar>(shrunk, 0.001f));
    btConvexHullShape* raw = hull.get();
    shapes.push_back(std::move(hull));
    if (scale == Vector3::One()) hulls[&mesh] = raw;
    return raw;
  }

  btCollisionShape* Box(const ColliderShape& s, btVector3& centre) {
    btVector3 half(std::max(std::fabs(s.size.x) * 0.5f, 1e-4f),
                   std::max(std::fabs(s.size.y) * 0.5f, 1e-4f),
                   std::max(std::fabs(s.size.z) * 0.5f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet takes a box's margin from inside its extents, so the outer size stays. The smallest
    // half extent sets it: 0.1 gives 0.02, while 0.5 would give 0.1 and is held to 0.04.
    box->setMargin(std::min<btScalar>(0.04f, 0.2f * half[half.minAxis()]));
    centre = Bt(s.center);
    shapes.push_back(std::move(box));
    return shapes.back().get();
  }

  // The shape of one collider in its object's frame (offset by `centre`).
  btCollisionShape* ShapeOf(const Collider& c, btVector3& centre) {
    // Null means no shape: capsules, wheels and meshes under four points. A triangle mesh becomes
    // its convex hull, hollows filled.
    ColliderShape s = c.ScaledShape();
    switch (s.kind) {
      case ColliderShape::Kind::Box:
        return Box(s, centre);
      case ColliderShape::Kind::Sphere:
        centre = Bt(s.center);
        shapes.push_back(std::make_unique<btSphereShape>(s.radius));
        return shapes.back().get();
      case ColliderShape::Kind::ConvexMesh:
      case ColliderShape::Kind::TriangleMesh:
        if (!s.mesh || s.mesh->positions.size() < 4) return nullptr;
        return Hull(*s.mesh, s.scale, centre);
      case ColliderShape::Kind::Capsule:
      case ColliderShape::Kind::Wheel:
        return nullptr;
    }
    return nullptr;
  }

  // A piece steps as its fractured hull; other bodies as their first solid collider.
  btCollisionShape* BodyShape(Rigidbody* rb, btVector3& centre) {
    SceneObject* o = rb->sceneObject();
    if (o->GetComponent<PieceRigidbody>()) {
      if (auto* mf = o->GetComponent<MeshFilter>())
        if (auto hull = FracturedHullOf(mf->sharedMesh.get()))
          return Hull(*hull, o->transform()->lossyScale(), centre);
    }
    // Only colliders on the body's own transform qualify, as AddBody builds the pose from that
    // transform and the shape's offset alone.
    for (Collider* c : o->GetComponentsInChildren<Collider>())
      if (!c->isTrigger() && c->attachedRigidbody() == rb && c->transform() == o->transform())
        if (btCollisionShape* s = ShapeOf(*c, centre)) return s;
    centre.setZero();
    return &empty;
  }

  void AddBody(Rigidbody* rb) {
    btVector3 centre;
    btCollisionShape* shape = BodyShape(rb, centre);
    const Transform* t = rb->transform();
    btTransform pose(Bt(t->rotation()), Bt(t->position()));
    // Bullet places a body by the centre of its shape, so the offset is applied in the object's
    // frame: an unrotated object at (10, 0, 0) with centre (0, 1, 0) starts at (10, 1, 0).
    pose = pose * btTransform(btQuaternion::getIdentity(), centre);
    Body b;
    b.maxAngular = rb->maxAngularVelocity();
    b.asleep = rb->IsSleeping();
    btVector3 inertia(0, 0, 0);
    // Zero mass makes a Bullet body static, which suits one already asleep; the floor keeps a very
    // light awake body dynamic.
    float mass = b.asleep ? 0.0f : std::max(rb->mass(), 1e-4f);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setDamping(Damping(rb->drag()), Damping(rb->angularDrag()));
    if (b.asleep) {
      b.body->forceActivationState(DISABLE_SIMULATION);
    } else {
      // Bullet's own deactivation is off, so Step alone decides when a body rests.
      b.body->forceActivationState(DISABLE_DEACTIVATION);
      b.body->setLinearVelocity(Bt(rb->velocity()));
      b.body->setAngularVelocity(Bt(rb->angularVelocity()));
    }
    world.addRigidBody(b.body.get());
    // Must follow addRigidBody, which gives the body the world's gravity.
    if (!rb->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    bodies.push_back(std::move(b));
  }

  void AddStatic(Collider* c) {
    btVector3 centre;
    btCollisionShape* shape = ShapeOf(*c, centre);
    if (!shape) return;
    const Transform* t = c->transform();
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(Bt(t->rotation()), Bt(t->position())) *
                         btTransform(btQuaternion::getIdentity(), centre));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(o.get());
    statics.push_back(std::move(o));
  }

  // The game's own rule: calm for the time to sleep, and the body rests for good.
  void Sleep(Body& b) {
    b.asleep = true;
    // The body stays in the world as an immovable obstacle, so falling pieces can still land on
    // it.
    b.body->setMassProps(0, btVector3(0, 0, 0));
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->forceActivationState(DISABLE_SIMULATION);
  }
};

RawWorld::RawWorld() : _impl(std::make_unique<Impl>()) {
  Impl& w = *_impl;
  // Set before any body is added, as setting it later would overwrite the zero gravity of bodies
  // that use none.
  w.world.setGravity(Bt(Physics::gravity()));
  for (Rigidbody* rb : SceneGraph::Current().FindObjectsOfType<Rigidbody>())
    if (!rb->isKinematic()) w.AddBody(rb);
  // Colliders with a rigidbody are left to the loop above, so a kinematic body is copied by
  // neither.
  for (Collider* c : SceneGraph::Current().FindObjectsOfType<Collider>())
    if (!c->isTrigger() && !c->attachedRigidbody()) w.AddStatic(c);
}

RawWorld::~RawWorld() {
  // The world's destructor walks the objects it still holds, and the members owning them are
  // destroyed before it.
  for (Body& b : _impl->bodies) _impl->world.removeRigidBody(b.body.get());
  for (auto& o : _impl->statics) _impl->world.removeCollisionObject(o.get());
}

void RawWorld::Step() {
  Impl& w = *_impl;
  // Zero substeps makes Bullet take exactly one step of the given length, with no time carried
  // over.
  w.world.stepSimulation(kStep, 0, kStep);
  const PhysicsSettings& s = PhysicsWorld::Current()->settings();
  for (Body& b : w.bodies) {
    if (b.asleep) continue;
    btVector3 v = b.body->getLinearVelocity(), a = b.body->getAngularVelocity();
    // Scaling the whole vector keeps the axis: a spin of 14 under a limit of 7 is halved. The calm
    // test below still uses the spin from before the cap.
    if (a.length() > b.maxAngular) b.body->setAngularVelocity(a * (b.maxAngular / a.length()));
    bool calm = v.length() < s.sleepLinearSpeed && a.length() < s.sleepAngularSpeed;
    b.calm = calm ? b.calm + kStep : 0;
    if (b.calm >= s.timeToSleep) w.Sleep(b);
  }
}

int RawWorld::bodyCount() const {
  return static_cast<int>(_impl->bodies.size());
}

}  // namespace rubble
