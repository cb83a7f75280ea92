#pragma once
// Math: vectors, rotations, colours, matrices, bounds, rays, layer masks and
// response curves. Coordinates are left-handed: x right, y up, z forward;
// angles are in degrees; Euler rotations apply z, then x, then y. Matrices are
// column-major and act on column vectors.
#include "platform/math/animation_curve.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/layer_mask.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
