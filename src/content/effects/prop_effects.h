#pragma once
#include "platform/scene.h"

namespace rubble::Effects {

// How the props break: plain one-shot effects (a prop is not pooled, nor is
// its end), each with its particles and its sound, gone after a few seconds.
enum class PropBreak { Crate, Barrel, WreckingBall, Container, Beam, Boulder };
const Template& PropBreakEffect(PropBreak kind);

}  // namespace rubble::Effects
