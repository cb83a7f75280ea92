#pragma once

namespace rubble {

// The physics layer matrix the city content is authored for. Every pair of
// the game's layers collides: pieces (9) on pieces so rubble piles up,
// pieces on intact blocks (10) so falling rubble can knock storeys apart,
// blocks on blocks so storeys stack, and everything on the ground (12), on
// cars (18) and on cables (20). The interface draws no physics objects, so
// it needs no layer. The one pair that never collides is projectile on
// projectile (layer 8): bomblets, sticks of bombs and bullets leave together.
// Called when a city scene is built, which also undoes
// any pair a weapon or an earlier scene switched off.
void ConfigureLayerCollisions();

}  // namespace rubble
