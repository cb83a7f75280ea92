#pragma once

namespace rubble {

// Registers what every weapon offers the folders below it (how its default
// settings record is made). Called once at start-up, before a scene is built;
// calling it again changes nothing.
void RegisterWeapons();

}  // namespace rubble
