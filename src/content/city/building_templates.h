#pragma once
// Building templates: a root carrying a BuildingSpawner (which stacks its
// storeys from the root's own position and caps them with the roof) and,
// for the strip spawner, a BuildingToSpawn whose `_dimensions` cover the
// footprint at every yaw the spawner may draw (0 to 45 degrees).
#include <vector>

#include "content/city/storey_templates.h"
#include "platform/scene.h"

namespace rubble {

// Strip buildings of the side-view downtown (city 0).
const std::vector<const Template*>& DowntownBuildings();
// Strip buildings of the moon colony (city 12): low modules under domes.
const std::vector<const Template*>& MoonBuildings();
// Harbour warehouses for the rectangle spawner (city 3); footprints stay
// within its 1.8 half-size free-place test.
const std::vector<const Template*>& HarbourBuildings();
// The 7 x 7 tiles of the 3D city's block grids (city 9): street markings and
// a pavement with a building, a small park or a plaza with a fountain.
const std::vector<const Template*>& CityBlockNodes();

// The footprint half-size covering a storey of this size turned by any of
// the spawner's yaws, as `_dimensions` wants it (x along world x, y along z).
Vector2 FootprintHalfSize(const Vector3& storeySize);

}  // namespace rubble
