#pragma once
// Scene objects, components and behaviours.
//
// A SceneObject has a name, tag, layer, active flag, a Transform and
// components; all live in the running engine's SceneGraph. References between
// objects are weak handles (Ref<T>, slot index plus generation) that read as
// null once the object is freed. Destroy is deferred to the end of the frame.
// Templates are build functions; the engine keeps one inactive prototype of
// each and Instantiate builds fresh copies. Scenes are build functions too:
// loading one destroys everything not persistent and builds it again.
// Awake runs when a whole hierarchy has been built (after Instantiate or a
// scene build), Start before a behaviour's first Update. Class statics that
// the game shares between behaviours register their reset (Statics); a scene
// load resets the per-scene ones.
#include "platform/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"
#include "platform/scene/method_registry.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/statics.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
