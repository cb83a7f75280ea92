#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector4.h"

namespace rubble {

enum class BlendMode { Opaque, Alpha, Additive };

// Drawing order: background first, then opaque geometry, then blended
// geometry from far to near.
struct RenderQueue {
  static constexpr int Background = 1000;
  static constexpr int Geometry = 2000;
  static constexpr int Transparent = 3000;
};

enum class ShaderPropertyType { Color, Float, Vector, Texture };

// A property a shader reads, with the value a new material starts with.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;  // colours as (r, g, b, a); floats in x
};

// A GLSL ES 3.00 program and how it is drawn. The built-in library is found
// by name: "Lit" (vertex colours, scene light, ambient and fog), "Unlit",
// "Sky" (vertical gradient "_Color1" top to "_Color2" bottom), "Background"
// ("_MainTex"), "Water", "Lava" ("_FlowPos"), "Fade" ("_Opacity"),
// "Emissive" ("_EmissionAmount"), "Line" and "Glow" (blended and additive
// unlit strips) and "Facade" (windows and floor lines from
// the block-local vertex attribute). Uniforms carry the property names, so
// "_Color1" is `uniform vec4 _Color1;`.
//
// Global properties (e.g. "_LightIntensity") are read by every shader that
// declares a uniform of that name; a material's own value wins.
class Shader {
 public:
  struct Desc {
    std::string name;
    std::string vertexSource;    // without the #version line
    std::string fragmentSource;  // without the #version line
    std::vector<ShaderProperty> properties;
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    bool depthTest = true;
    bool cullBack = true;
    int renderQueue = RenderQueue::Geometry;
  };

  // A built-in shader, or null when there is none of that name.
  static const Shader* Find(std::string_view name);
  // Adds a shader to the library (a later one of the same name replaces it).
  static const Shader* Register(Desc desc);

  const std::string& name() const { return _desc.name; }
  const Desc& desc() const { return _desc; }
  int renderQueue() const { return _desc.renderQueue; }
  // Bumped when the shader is replaced; the renderer rebuilds its program.
  int id() const { return _id; }

  // Property names are interned: the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);
  static int PropertyCount();

  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalColor(std::string_view name, const Color& value);
  static void SetGlobalVector(std::string_view name, const Vector4& value);
  static float GetGlobalFloat(std::string_view name);
  static Color GetGlobalColor(std::string_view name);
  static Vector4 GetGlobalVector(std::string_view name);

  // Renderer-internal view of the global values.
  struct GlobalValue {
    int id;
    ShaderPropertyType type;
    Vector4 value;
  };
  static const std::vector<GlobalValue>& Globals();

  explicit Shader(Desc desc, int id) : _desc(std::move(desc)), _id(id) {}

 private:
  Desc _desc;
  int _id;
};

}  // namespace rubble
