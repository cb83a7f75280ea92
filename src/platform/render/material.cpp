/*
 * Keeps a material's property values in one unsorted list keyed by integer id, which reads and
 * writes search from the front. Setters go through Slot, which finds or appends an entry; getters
 * go through Find and answer zero or null when there is none. Changing the shader only appends
 * entries the list lacks.
 */
#include "platform/render/material.h"

#include "platform/log/log.h"
#include "platform/render/texture2d.h"

namespace rubble {
namespace {
// "Lit" itself must be registered, because SetShader dereferences the fallback without a check.
const Shader* FindOrLit(std::string_view name) {
  if (const Shader* s = Shader::Find(name)) return s;
  Log::Once(LogLevel::Error, "missing shader " + std::string(name),
            "no shader named \"" + std::string(name) + "\"; drawing with \"Lit\"");
  return Shader::Find("Lit");
}
}  // namespace

Material::Material(const Shader* shader) : _shader(shader ? shader : Shader::Find("Lit")) {
  SetShader(_shader);
}

Material::Material(std::string_view shaderName) : Material(FindOrLit(shaderName)) {}

void Material::SetShader(const Shader* shader) {
  _shader = shader ? shader : Shader::Find("Lit");
  // Values already set stay; the new shader's other properties get defaults.
  for (const ShaderProperty& p : _shader->desc().properties) {
    int id = Shader::PropertyToID(p.name);
    // An existing entry keeps its type too, even where the new shader declares that name with
    // another.
    if (Find(id)) continue;
    Property& s = Slot(id, p.type);
    s.value = p.defaultValue;
  }
}

const Material::Property* Material::Find(int id) const {
  for (const Property& p : _properties)
    if (p.id == id) return &p;
  return nullptr;
}

Material::Property& Material::Slot(int id, ShaderPropertyType type) {
  for (Property& p : _properties)
    if (p.id == id) {
      p.type = type;
      return p;
    }
  // The returned reference holds only until the next append, which may move the list.
  _properties.push_back({id, type, {}, nullptr});
  return _properties.back();
}

void Material::SetColor(int id, const Color& c) {
  Slot(id, ShaderPropertyType::Color).value = {c.r, c.g, c.b, c.a};
}
void Material::SetFloat(int id, float v) {
  Slot(id, ShaderPropertyType::Float).value = {v, 0, 0, 0};
}
void Material::SetVector(int id, const Vector4& v) {
  Slot(id, ShaderPropertyType::Vector).value = v;
}
void Material::SetTexture(int id, std::shared_ptr<Texture2D> t) {
  Slot(id, ShaderPropertyType::Texture).texture = std::move(t);
}

Color Material::GetColor(int id) const {
  const Property* p = Find(id);
  if (!p) return {};
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}
float Material::GetFloat(int id) const {
  const Property* p = Find(id);
  // The stored type is not checked: a colour (0.2, 0.4, 0.6, 1) reads as 0.2 here.
  return p ? p->value.x : 0.0f;
}
Vector4 Material::GetVector(int id) const {
  const Property* p = Find(id);
  return p ? p->value : Vector4{};
}
std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
  const Property* p = Find(id);
  return p ? p->texture : nullptr;
}

}  // namespace rubble
