#pragma once
// The storey kinds of the cities. A storey template is laid out as the
// building spawner expects:
//
//   "<kind>Storey"            root, origin at the centre of the bottom face
//     "Block"                 layer 10: BuildingBlock, BoxCollider, a light
//                             Rigidbody that starts asleep, the intact mesh
//     "NextSection"           where the storey above stands (the top face)
//     "Shattered"             the pre-broken twin, switched off before the
//                             first frame: one "piece" per fracture cell on
//                             layer 9 with a Rigidbody (mass from its
//                             volume), a collider (a convex MeshCollider on
//                             large pieces, a BoxCollider on small ones),
//                             MeshFilter, MeshRenderer and PieceRigidbody
//
// Each kind is fractured once, the first time its template is built; every
// copy shares the intact mesh, the piece meshes and the hull meshes.
#include <memory>

#include "platform/math.h"
#include "platform/scene.h"

namespace rubble {

class Mesh;

enum class StoreyKind {
  Office,        // blue glass office grid, 5 x 3 x 5
  Tower,         // white tower block with strip windows, 3 x 3 x 3
  Shop,          // red brick with wide shop windows, 6 x 3 x 4
  Sunny,         // yellow strip-window block, 5 x 3 x 3
  Slate,         // grey-green office, 3 x 3 x 3
  HarbourTeal,   // harbour warehouse, 3 x 3 x 3
  HarbourRust,   // harbour store with strip windows, 3 x 3 x 3
  OldTownRose,   // snowy old town, tall windows, 3.75 x 4 x 3.75
  OldTownCream,  // the wide old-town house, 6.25 x 4 x 3.75
  OldTownBlue,   // 3.75 x 4 x 3.75
  MoonModule,    // moon colony module, 5 x 2 x 5
  MoonLab,       // small moon lab, 3 x 2 x 3
  Apartment,     // peach apartment block of the 3D city, 4 x 3 x 4
};
inline constexpr int kStoreyKindCount = static_cast<int>(StoreyKind::Apartment) + 1;

// The storey's box and how much one piece of it weighs per cubic unit.
Vector3 StoreySize(StoreyKind kind);
inline constexpr float kPieceDensity = 0.6f;
// Intact blocks weigh about as much as one of their larger pieces: light
// enough that a stack resting on the ground never knocks itself apart,
// heavy enough that a storey falling onto the heap below, or struck by a
// creature, hits harder than loose rubble does.
inline constexpr float kBlockMass = 3.0f;
// The contact impulse that breaks a block: a storey heaved by the heap
// below it, a piece flung by a blast or a creature's blow breaks it; rubble
// rolling off a neighbour's heap does not, so a collapse stops at the next
// building.
inline constexpr float kShatterImpulse = 5.0f;

const Template& StoreyTemplate(StoreyKind kind);

// The hull a storey piece was fractured with (its cell, a little smaller,
// around the piece's origin), found by the piece's mesh; null for a mesh that
// is no storey piece. Small pieces collide as boxes: the benchmark steps
// every piece as this hull to compare the game with brute force.
std::shared_ptr<const Mesh> FracturedHullOf(const Mesh* pieceMesh);

}  // namespace rubble
