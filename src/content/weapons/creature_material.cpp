/*
 * Makes the creatures' skin material from a shader derived from "Emissive". The shader is
 * registered once and shared, while each call to NewCreatureSkin returns its own material, so one
 * creature can glow without the others.
 */
#include "content/weapons/creature_material.h"

#include <string>

#include "platform/render/shader.h"

namespace rubble {
namespace {

const Shader* CreatureShader() {
  static const Shader* shader = nullptr;
  if (shader) return shader;
  // Reuses a shader already registered under this name.
  if ((shader = Shader::Find("CreatureSkin"))) return shader;
  // The emissive look with the glow masked by the vertex alpha.
  Shader::Desc desc = Shader::Find("Emissive")->desc();
  desc.name = "CreatureSkin";
  // Keeps the declarations and helpers ahead of main, which the new body relies on.
  std::string inputs = desc.fragmentSource.substr(0, desc.fragmentSource.find("void main()"));
  desc.fragmentSource = inputs + R"(void main() {
  vec4 base = v_color * _Color;
  float glow = (1.0 - v_color.a) * _EmissionAmount;
  vec3 c = base.rgb * Lighting(FaceNormal(v_world)) + _EmissionColor.rgb * glow;
  o_color = vec4(ApplyFog(c, v_world), 1.0);
}
)";
  return shader = Shader::Register(desc);
}

}  // namespace

std::shared_ptr<Material> NewCreatureSkin(const Color& emission, float amount) {
  auto m = std::make_shared<Material>("Lit");
  m->SetShader(CreatureShader());
  m->name = "CreatureSkin";
  m->SetColor("_EmissionColor", emission);
  m->SetFloat("_EmissionAmount", amount);
  return m;
}

}  // namespace rubble
