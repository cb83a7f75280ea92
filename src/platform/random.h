#pragma once
// The one shared random generator (xorshift128). Integer ranges exclude the
// top, float ranges include both ends. ReseedFromClock seeds from the local
// date and time in 100-nanosecond ticks (low 32 bits) unless a fixed seed was
// forced (the --seed option), so whole runs can repeat.
#include "platform/random/random.h"
