#pragma once

namespace rubble {

// A bare scene around one city, for benchmarks, tests and looking at
// destruction from the command line: the city's camera and a sun, the pool,
// the merge pass with its first "mesh" object and the debris material, the
// piece map, the city's ground and the city itself. `cityValue` is the city
// value (0, 3, 6, 9 or 12); it also becomes the current city, so the fire
// rule of the snowy town applies. Further copies of the city stand behind
// the first, each 75 units further along +z, on the same ground.
void BuildDestructionScene(int cityValue, int copies = 1);

}  // namespace rubble
