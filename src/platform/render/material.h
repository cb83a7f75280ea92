#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector4.h"
#include "platform/render/shader.h"

namespace rubble {

class Texture2D;

// A shader plus the values of its named properties (colours, floats,
// vectors, textures). A new material starts with the shader's defaults.
// Materials are shared assets; a renderer's material() makes a copy that only
// that renderer uses. Property ids come from Shader::PropertyToID.
class Material {
 public:
  explicit Material(const Shader* shader);
  // By shader name; an unknown name falls back to "Lit" with an error logged once.
  explicit Material(std::string_view shaderName);
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const Shader* shader() const { return _shader; }
  void SetShader(const Shader* shader);
  std::string name;
  // The shader's queue unless set (>= 0).
  int renderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->renderQueue(); }
  void SetRenderQueue(int queue) { _renderQueue = queue; }

  void SetColor(std::string_view property, const Color& c) {
    SetColor(Shader::PropertyToID(property), c);
  }
  void SetFloat(std::string_view property, float v) { SetFloat(Shader::PropertyToID(property), v); }
  void SetVector(std::string_view property, const Vector4& v) {
    SetVector(Shader::PropertyToID(property), v);
  }
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> t) {
    SetTexture(Shader::PropertyToID(property), std::move(t));
  }
  Color GetColor(std::string_view property) const {
    return GetColor(Shader::PropertyToID(property));
  }
  float GetFloat(std::string_view property) const {
    return GetFloat(Shader::PropertyToID(property));
  }
  Vector4 GetVector(std::string_view property) const {
    return GetVector(Shader::PropertyToID(property));
  }
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const {
    return GetTexture(Shader::PropertyToID(property));
  }
  bool HasProperty(std::string_view property) const {
    return Find(Shader::PropertyToID(property)) != nullptr;
  }

  void SetColor(int id, const Color& c);
  void SetFloat(int id, float v);
  void SetVector(int id, const Vector4& v);
  void SetTexture(int id, std::shared_ptr<Texture2D> t);
  // A property that was never set and that the shader does not declare reads
  // as zero (null for textures).
  Color GetColor(int id) const;
  float GetFloat(int id) const;
  Vector4 GetVector(int id) const;
  std::shared_ptr<Texture2D> GetTexture(int id) const;

  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetMainColor(const Color& c) { SetColor("_Color", c); }

  struct Property {
    int id;
    ShaderPropertyType type;
    Vector4 value;
    std::shared_ptr<Texture2D> texture;
  };
  const std::vector<Property>& properties() const { return _properties; }

 private:
  const Property* Find(int id) const;
  Property& Slot(int id, ShaderPropertyType type);

  const Shader* _shader;
  int _renderQueue = -1;
  std::vector<Property> _properties;
};

}  // namespace rubble
