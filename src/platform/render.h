#pragma once
// Rendering: cameras, meshes, materials, lights, lines, trails and the frame
// drawing.
//
// Components describe what is drawn: a Camera (orthographic or perspective,
// looking along its transform's +z), MeshFilter + MeshRenderer, LineRenderer,
// TrailRenderer, a directional Light and a PostProcessVolume. Materials are a
// built-in shader found by name ("Lit", "Unlit", "Sky", "Background",
// "Water", "Lava", "Fade", "Emissive", "Facade", "Line", "Glow") plus named property
// values; Shader::SetGlobalFloat sets values every shader can read. Each frame
// the VisibilitySystem tests renderers' bounds against the cameras on the CPU
// (also headless: isVisible and OnBecameVisible/Invisible work without a
// window) and the RenderSystem draws through OpenGL ES 3, or draws nothing
// when there is no window. Other systems add their own drawing with
// RenderSystem::AddPass.
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/graphics_settings.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture2d.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/visibility_system.h"
