#pragma once
// The user-interface toolkit. UI objects are ordinary scene objects with a
// RectTransform beside their Transform; a root object with a Canvas fits the
// screen (scaled from a reference resolution) and everything below it is
// laid out by anchors, pivots and edge offsets in canvas units, with the
// Transforms holding screen-pixel placement (y up). Graphics (Image, Text)
// draw in their rectangles; Button, ScrollRect and ColorPicker handle pointer
// events. Once per frame, right after input, the UiSystem fits the canvases
// and its EventSystem raycasts the pointer against the raycast-target
// graphics (topmost first: canvases by sort order, then drawing order) and
// sends press, release, click and drag events, bubbling to the nearest
// handler above the hit. The renderer calls the UI overlay pass last, which
// batches every canvas into one vertex buffer over a few atlas textures
// (glyphs of DejaVu Sans at the sizes on screen, procedural sprites and
// icons). Layout, events and batching need no GL.
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/color_space.h"
#include "platform/ui/event_data.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/number_format.h"
#include "platform/ui/raster.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_factory.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_batcher.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_object.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/vector_icon.h"
