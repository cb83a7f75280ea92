#pragma once
// Pre-breaks a storey box into convex Voronoi cells: seeds are scattered
// through the box (well spaced, denser and so smaller near the walls, where the
// facade crumbles), and each seed's cell is the box clipped by the bisector
// planes towards its neighbours. Each cell becomes a piece: a flat-shaded mesh
// around its own centroid, its corner points for a convex hull collider, and
// its volume for the mass. Runs once per storey kind at start-up; the same
// settings always give the same pieces.
//
// Coordinates are block-local with the origin at the centre of the box's
// bottom face (facade.h), the same frame as BuildStoreyMesh. Faces on the box
// surface keep the storey's facade (colour, uv flags, block-local
// localPositions); cut faces are plain (uv {0, 0}) in the storey's cut colour,
// shaded a little per piece.
#include <cstdint>
#include <memory>
#include <vector>

#include "content/meshes/storey_mesh.h"

namespace rubble {

struct FractureSettings {
  Vector3 size{4, 3, 4};
  StoreyLook look;
  int pieceCount = 16;
  uint32_t seed = 1;
  // Chance that a seed is drawn in the shell along the four walls.
  float surfaceBias = 0.55f;
};

struct FracturePiece {
  std::shared_ptr<Mesh> mesh;       // positions relative to `centroid`
  Vector3 centroid;                 // block-local; place the piece object here
  float volume = 0;                 // cubic units
  std::vector<Vector3> hullPoints;  // corners relative to `centroid`
};

struct FractureResult {
  std::vector<FracturePiece> pieces;
};

FractureResult FractureBox(const FractureSettings& settings);

// A piece count for a storey of this size: about one piece per 5.5 cubic
// units, kept within 10..30.
int SuggestedPieceCount(const Vector3& size);

// The Voronoi seeds FractureBox uses: `count` points inside the box, no two
// closer than a spacing that shrinks towards the walls.
std::vector<Vector3> PlaceFractureSeeds(const FractureSettings& settings);

}  // namespace rubble
