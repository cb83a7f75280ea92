// Collision shapes: built from the colliders' descriptions; mesh shapes are
// shared between colliders that use the same mesh at the same scale.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/box_separation.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/render/mesh.h"

namespace rubble::physics_detail {
namespace {

// Upper limit on how far a mesh hull is shrunk; small hulls shrink less.
constexpr float kHullMargin = 0.02f;
constexpr float kPi = 3.14159265f;

}  // namespace

// Wheels aside, results are floored at 1e-9, so a flat or zero-sized shape still has a positive
// volume. A mesh counts as its scaled bounding box, which overstates anything that doesn't fill
// its box.
float ShapeVolume(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return std::max(s.size.x * s.size.y * s.size.z, 1e-9f);
    case ColliderShape::Kind::Sphere:
      return std::max(4.0f / 3.0f * kPi * s.radius * s.radius * s.radius, 1e-9f);
    case ColliderShape::Kind::Capsule: {
      float r = s.radius;
      // `height` includes both caps, so only the rest is cylinder: radius 0.5 and height 2 leave
      // 1, giving about 0.785 + 0.524 = 1.309. A height below the diameter leaves a plain ball.
      float cyl = std::max(0.0f, s.height - 2 * r);
      return std::max(kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r, 1e-9f);
    }
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
      Bounds b = ShapeLocalBounds(s);
      Vector3 z = b.Size();
      return std::max(z.x * z.y * z.z, 1e-9f);
    }
    case ColliderShape::Kind::Wheel:
      return 0;
  }
  return 0;
}

// For a mesh the description's own `center` is ignored; the scaled bounds centre is used instead,
// and AcquireMeshShape builds hulls around it.
Vector3 ShapeCenter(const ColliderShape& s) {
  if ((s.kind == ColliderShape::Kind::ConvexMesh || s.kind == ColliderShape::Kind::TriangleMesh) &&
      s.mesh)
    return Vector3::Scale(s.mesh->bounds().center, s.scale);
  return s.center;
}

Bounds ShapeLocalBounds(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return Bounds(s.center, s.size);
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Wheel:
      return Bounds(s.center, Vector3::One() * (2 * s.radius));
    case ColliderShape::Kind::Capsule: {
      Vector3 size = Vector3::One() * (2 * s.radius);
      // `direction` is the axis index: radius 0.5, height 2 and direction 1 give a 1 x 2 x 1 box.
      size[s.direction] = std::max(s.height, 2 * s.radius);
      return Bounds(s.center, size);
    }
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
      if (!s.mesh) return Bounds(Vector3{}, Vector3{});
      const Bounds& mb = s.mesh->bounds();
      Bounds b;
      b.center = Vector3::Scale(mb.center, s.scale);
      // A mirrored axis has a negative scale, which may flip the centre but must not turn the
      // extents negative: extent 1 at scale -2 stays 2.
      b.extents = Vector3::Scale(
          mb.extents, {std::fabs(s.scale.x), std::fabs(s.scale.y), std::fabs(s.scale.z)});
      return b;
    }
  }
  return Bounds();
}

// Fills in the collider's volume, local offset and shape, which is either owned (`ownShape`) or
// counted (`shared`); `shape` merely points at one of them. False means there is nothing to
// collide with: a wheel, or a mesh lacking points or triangles. Release a shared shape before
// building again, or its user count never returns to zero.
bool World::BuildShape(ColliderState& s, const ColliderShape& sh, bool onBody) {
  s.shapeLocal = btTransform::getIdentity();
  s.volume = ShapeVolume(sh);
  switch (sh.kind) {
    case ColliderShape::Kind::Box: {
      // The floor keeps a flat box from having zero thickness. With a smallest half extent of
      // 0.05, the margin below becomes 0.01 instead of 0.04.
      btVector3 half(std::max(std::fabs(sh.size.x) * 0.5f, 1e-4f),
                     std::max(std::fabs(sh.size.y) * 0.5f, 1e-4f),
                     std::max(std::fabs(sh.size.z) * 0.5f, 1e-4f));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin lies inside a box; keep it small against thin boxes.
      box->setMargin(std::min<btScalar>(0.04f, 0.2f * half[half.minAxis()]));
      s.ownShape = std::move(box);
      s.shapeLocal.setOrigin(ToBt(sh.center));
      break;
    }
    case ColliderShape::Kind::Sphere:
      s.ownShape = std::make_unique<btSphereShape>(std::max(sh.radius, 1e-4f));
      s.shapeLocal.setOrigin(ToBt(sh.center));
      break;
    case ColliderShape::Kind::Capsule: {
      float r = std::max(sh.radius, 1e-4f);
      // Bullet's capsule height is the distance between the cap centres, without the caps.
      float cyl = std::max(0.0f, sh.height - 2 * r);
      if (sh.direction == 0)
        s.ownShape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (sh.direction == 2)
        s.ownShape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      else
        s.ownShape = std::make_unique<btCapsuleShape>(r, cyl);
      s.shapeLocal.setOrigin(ToBt(sh.center));
      break;
    }
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
      if (!sh.mesh || sh.mesh->positions.size() < 3) return false;
      // A triangle soup cannot move: on a body the hull stands in for it.
      bool convex = sh.kind == ColliderShape::Kind::ConvexMesh || onBody;
      SharedShape* shared = AcquireMeshShape(sh, convex);
      if (!shared) return false;
      s.shared = shared;
      s.shape = shared->shape.get();
      // Hull points are stored relative to the centroid, so this offset puts them back in place.
      s.shapeLocal.setOrigin(shared->centroid);
      return true;
    }
    case ColliderShape::Kind::Wheel:
      return false;
  }
  s.shape = s.ownShape.get();
  return true;
}

// Each successful call counts one user, which ReleaseShape must give back. The convex flag and
// exact scale are part of the key, since both change the built geometry.
SharedShape* World::AcquireMeshShape(const ColliderShape& sh, bool convex) {
  SharedShapeKey key{sh.mesh.get(), convex, sh.scale.x, sh.scale.y, sh.scale.z};
  auto it = _sharedShapes.find(key);
  if (it != _sharedShapes.end()) {
    ++it->second->users;
    return it->second.get();
  }
  auto shared = std::make_unique<SharedShape>();
  shared->mesh = sh.mesh;
  const std::vector<Vector3>& positions = sh.mesh->positions;
  std::vector<float> scaled;
  scaled.reserve(positions.size() * 3);
  for (const Vector3& p : positions) {
    Vector3 q = Vector3::Scale(p, sh.scale);
    scaled.insert(scaled.end(), {q.x, q.y, q.z});
  }
  if (convex) {
    shared->centroid = ToBt(ShapeCenter(sh));
    // Shrink the hull by its margin, so hull plus margin is the mesh itself and
    // pieces that touch in their block do not start out overlapping.
    btConvexHullComputer hull;
    // Returns the shrink actually applied, which the 0.25 clamp may hold below kHullMargin for
    // thin hulls; negative means nothing was left.
    btScalar shrunk = hull.compute(scaled.data(), 3 * sizeof(float),
                                   static_cast<int>(positions.size()), kHullMargin, 0.25f);
    // Too thin to shrink into a solid, so the hull is rebuilt at full size; if that too yields no
    // vertices, the raw points are used.
    if (shrunk < 0 || hull.vertices.size() < 4) {
      shrunk = 0;
      hull.compute(scaled.data(), 3 * sizeof(float), static_cast<int>(positions.size()), 0, 0);
    }
    auto shape = std::make_unique<btConvexHullShape>();
    if (hull.vertices.size() == 0)
      for (size_t i = 0; i < positions.size(); ++i)
        shape->addPoint(
            btVector3(scaled[3 * i], scaled[3 * i + 1], scaled[3 * i + 2]) - shared->centroid,
            false);
    // `false` puts off the bounds update, done once after the last point.
    for (int i = 0; i < hull.vertices.size(); ++i)
      shape->addPoint(hull.vertices[i] - shared->centroid, false);
    shape->recalcLocalAabb();
    // Matches the margin to the real shrink, so the outer surface stays on the mesh; an unshrunk
    // hull gets just 0.001.
    shape->setMargin(std::max<btScalar>(shrunk, 0.001f));
    shared->facePlanes = FacePlanesOf(*shape);
    // The shape is handed a pointer into `shared`, which stays valid because the map takes over
    // the unique_ptr without moving the object.
    AttachFacePlanes(*shape, &shared->facePlanes);
    shared->shape = std::move(shape);
  } else {
    if (sh.mesh->indices.size() < 3) return nullptr;
    shared->vertices.assign(scaled.begin(), scaled.end());
    shared->indices.assign(sh.mesh->indices.begin(), sh.mesh->indices.end());
    int triangles = static_cast<int>(shared->indices.size() / 3);
    // Bullet reads these arrays in place, so they must live as long as the shape and never be
    // reallocated.
    shared->triangles = std::make_unique<btTriangleIndexVertexArray>(
        triangles, shared->indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(positions.size()), shared->vertices.data(),
        3 * static_cast<int>(sizeof(btScalar)));
    shared->shape = std::make_unique<btBvhTriangleMeshShape>(shared->triangles.get(), true);
  }
  shared->volume = ShapeVolume(sh);
  shared->users = 1;
  shared->key = key;
  SharedShape* raw = shared.get();
  _sharedShapes.emplace(key, std::move(shared));
  return raw;
}

// The last user's release destroys the shared shape, so nothing in Bullet may still point at it.
// Repeating the call is harmless, as the pointers are cleared.
void World::ReleaseShape(ColliderState& s) {
  if (s.shared) {
    if (--s.shared->users == 0) _sharedShapes.erase(s.shared->key);
    s.shared = nullptr;
  }
  s.ownShape.reset();
  s.shape = nullptr;
}

Vector3 World::ClosestPointOn(const Collider* c, const Vector3& p) {
  Sync();
  const ColliderState* s = c->_state;
  // The distance query below needs a convex shape; triangle meshes and colliders without a shape
  // settle for their bounds.
  if (!s || !s->shape || !s->shape->isConvex()) return c->bounds().ClosestPoint(p);
  btTransform pose = PoseOf(c->transform()) * s->shapeLocal;
  // Distance from a point (a sphere of no radius) to the convex shape.
  btSphereShape point(0);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(s->shape), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(p));
  input.m_transformB = pose;
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  // A point inside or touching the shape is its own closest point.
  if (!out.m_hasResult || out.m_distance <= 0) return p;
  // The reported point lies on the second shape, B, here the collider.
  return FromBt(out.m_pointInWorld);
}

}  // namespace rubble::physics_detail
