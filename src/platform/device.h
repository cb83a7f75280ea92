#pragma once
// Device facts: a stable unique identifier (the machine id, or a random id
// made once and kept in the config directory when the machine has none) and
// the graphics shader level (a fixed value for the ES 3 renderer; tests may
// set it).
#include "platform/device/device.h"
