#pragma once

namespace rubble {

// Registers the game's scene, "Main": camera and input, the managers, sky,
// light, weather effects, the weapon menu and the chosen city.
void RegisterMainScene();
inline constexpr const char* kMainScene = "Main";

// Development runs: shatter every storey block a moment after the city
// stands (--shatter-all).
void SetShatterAllOnStart(bool on);

}  // namespace rubble
