#pragma once
// The window: an SDL2 window with an OpenGL ES 3.0 context, drawn at its
// drawable size in pixels (high-DPI aware), resizable, with borderless
// fullscreen on F11 / Alt+Enter. The WindowSystem, first in the frame, pumps
// its events into Input, Application (pause, quit) and Screen (size). Without
// a display, SDL's "offscreen" video driver still gives a real context.
#include "platform/window/window.h"
#include "platform/window/window_system.h"
