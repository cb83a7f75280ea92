#pragma once
#include <string>
#include <vector>

#include "platform/render/shader.h"

namespace rubble {

// Renderer-internal: the built-in shaders and the shared GLSL text put in
// front of every shader's own source (version, precision, the vertex layout,
// per-instance model matrix, camera, light and fog uniforms, helpers).
std::vector<Shader::Desc> BuiltInShaders();
const std::string& ShaderVertexPrelude();
const std::string& ShaderFragmentPrelude();

// Vertex attribute locations shared by all programs.
enum VertexAttribute {
  kAttribPosition = 0,
  kAttribNormal = 1,
  kAttribColor = 2,
  kAttribUv = 3,
  kAttribLocal = 4,
  kAttribModel0 = 5,  // 5..8: the instance's model matrix columns
};

}  // namespace rubble
