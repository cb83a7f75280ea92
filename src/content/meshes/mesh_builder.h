#pragma once
// Builds flat-shaded low-poly meshes from convex faces. Every face gets its own
// vertices carrying the face normal, one colour and one uv (the facade flags of
// facade.h; zero on plain faces), so facets stay crisp and the facade shader
// can tell walls from cut faces. Front faces are clockwise seen from outside
// (left-handed): for a triangle (a, b, c) the outward normal is
// Cross(b - a, c - a), as Mesh::RecalculateNormals computes it.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace rubble {

struct FaceStyle {
  Color32 color;
  Vector2 uv;  // facade flags (facade.h); {0, 0} on plain faces
};

// Faces of an axis-aligned box, in the order AddBox takes per-face styles.
enum class BoxFace : int { NegX = 0, PosX, NegY, PosY, NegZ, PosZ };
inline constexpr int kBoxFaceCount = 6;
using BoxStyles = std::array<FaceStyle, kBoxFaceCount>;

class MeshBuilder {
 public:
  // localPositions receive the (transformed) position + origin. Pieces use
  // their block-local centroid, so the attribute is block-local.
  void SetLocalOrigin(const Vector3& origin) { _localOrigin = origin; }
  // Applied to the points of every later face. Use rigid transforms with
  // positive scale: a mirror would turn the faces inside out.
  void SetTransform(const Matrix4x4& transform) { _transform = transform; }
  void ResetTransform() { _transform = Matrix4x4::Identity(); }

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const FaceStyle& style);
  // A planar convex quad, clockwise seen from its front.
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
               const FaceStyle& style);
  // A planar convex polygon, clockwise seen from its front. Collinear points
  // are allowed (they keep neighbouring faces free of T-junctions); the
  // triangulation never makes a zero-area triangle unless the polygon is one.
  void AddPolygon(std::span<const Vector3> points, const FaceStyle& style);
  // The same polygon in either winding, turned to face `outward`.
  void AddPolygonFacing(std::span<const Vector3> points, const Vector3& outward,
                        const FaceStyle& style);

  void AddBox(const Vector3& center, const Vector3& size, const FaceStyle& style);
  // A box with its own style on each face, in BoxFace order.
  void AddBoxFaces(const Vector3& center, const Vector3& size, const BoxStyles& styles);
  // A closed prism: the convex planar outline (either winding) swept along
  // `extrusion`.
  void AddPrism(std::span<const Vector3> outline, const Vector3& extrusion, const FaceStyle& sides,
                const FaceStyle& caps);
  // A closed truncated cone around the axis from `base` to `base + axis`;
  // topRadius 0 gives a cone.
  void AddFrustum(const Vector3& base, const Vector3& axis, float baseRadius, float topRadius,
                  int segments, const FaceStyle& sides, const FaceStyle& caps);
  void AddCylinder(const Vector3& base, const Vector3& axis, float radius, int segments,
                   const FaceStyle& sides, const FaceStyle& caps) {
    AddFrustum(base, axis, radius, radius, segments, sides, caps);
  }

  size_t vertexCount() const { return _mesh.vertexCount(); }
  // A copy of what was added so far, with bounds computed.
  std::shared_ptr<Mesh> Build() const;

 private:
  void EmitTriangulated(std::span<const Vector3> worldPoints, const Vector3& normal,
                        std::span<const Vector3> localPoints, const FaceStyle& style);

  Mesh _mesh;
  Matrix4x4 _transform;
  Vector3 _localOrigin;
};

// Newell's normal of a polygon, not normalised: its length is twice the area.
Vector3 PolygonNormal(std::span<const Vector3> points);

// Corners of a regular polygon around `center` in the plane perpendicular to
// `axis`, clockwise seen from the tip of `axis`.
std::vector<Vector3> RingPoints(const Vector3& center, const Vector3& axis, float radius,
                                int segments);

}  // namespace rubble
