#pragma once
// The five cities (city numbers 0..4 for the city values 0, 3, 6, 9, 12):
//
//   0  downtown, side view: the strip spawner fills x -25..20 with towers
//   1  harbour, side view: the rectangle spawner places warehouses on a quay
//      above the water
//   2  snowy old town, side view: a hand-placed double row of gabled houses
//      on snow whose top lies at y 10
//   3  the perspective city: four 5 x 5 grids of city blocks on one street
//      plane, 70 x 70 units
//   4  moon colony, side view: low modules and domes on grey dust
//
// A city template holds only spawners (the game instantiates it where its
// prototype stands); the matching ground holds the static ground colliders
// (layer 12), their meshes and the kill volume below them. Side-view grounds
// have their top at y 14.2, where the strip spawner stands its buildings.
#include "platform/math.h"
#include "platform/scene.h"

namespace rubble {

inline constexpr int kCityCount = 5;

const Template& CityTemplate(int cityNumber);
const Template& CityGround(int cityNumber);

// Where the camera stands for a city and how far it may be dragged.
struct CameraSetup {
  bool orthographic = true;
  Vector3 position;
  Vector3 eulerAngles;               // z, then x, then y, in degrees
  float orthographicSize = 12;       // half the visible height, when orthographic
  float fieldOfView = 50;            // vertical, in degrees, when perspective
  Color background;                  // clear colour (the sky's lower colour)
  Bounds cameraBounds;               // box the camera position must stay inside
  float cityMinX = 0, cityMaxX = 0;  // world x range the city's buildings cover
  float groundTop = 14.2f;
  // Side views: how much wider than the screen's own view size the city is
  // shown, so its tallest buildings stand clear of the top buttons, and
  // where the ground's top shows (from the bottom of the screen, 0..1).
  float viewScale = 1;
  float groundLine = 0.19f;
  // Soft distance fog into the background colour (perspective city only;
  // the side views stand too close for it).
  bool fog = false;
  float fogStart = 0, fogEnd = 0;
};
CameraSetup CitySetup(int cityNumber);

// The top of the city's ground, and the top of the kill volume below it.
float GroundTop(int cityNumber);
float KillVolumeTop(int cityNumber);

}  // namespace rubble
