#pragma once
// Text helpers for names the game compares: template and weapon names,
// script words. Plain ASCII, ordinal, no locale: "Nuke" equals "nuke" on
// every device.
#include "platform/text/ascii.h"
