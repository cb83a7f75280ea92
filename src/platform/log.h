#pragma once
// Logging: one line per message on standard error, with a level prefix.
// Tests may install a sink to capture lines. Never log secrets.
#include "platform/log/log.h"
