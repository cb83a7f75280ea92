#pragma once

namespace rubble {

// A bare scene around one city, for benchmarks, tests and looking at
// destruction from the command line: the city's camera and a sun, the pool,
// the merge pass with its first "mesh" object and the debris material, the
// piece map, the city's ground and the city itself. `cityValue` is the city
// value (0, 3, 6, 9 or 12); it also becomes the current city, so the fire
// rule of the snowy town applies.
void BuildDestructionScene(int cityValue);

}  // namespace rubble
