#pragma once
// Pointer and key input: see input/input.h.
#include "platform/input/input.h"
