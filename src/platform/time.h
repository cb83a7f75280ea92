#pragma once
// Game time, frame time, the 0.02 s physics step, time scale and frame count,
// plus delayed calls and resumable routines of behaviours (see scheduler.h
// and routine.h). Both end with their behaviour.
#include "platform/time/routine.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"
