/*
 * Builds the source text and draw state of the built-in shaders, plus the two preludes that
 * declare the attributes, uniforms and helper functions their bodies use. The built-ins share one
 * vertex stage, which passes world, object and block-local positions, colour and uv to the
 * fragment stage. Their looks differ in the fragment body, the blend and depth state, the queue
 * and the property defaults. A property reaches the GLSL through the uniform of the same name, so
 * the list and the source must be changed together.
 */
#include "platform/render/shader_library.h"

namespace rubble {
namespace {

using P = ShaderPropertyType;

// Relies on ShaderVertexPrelude for ModelMatrix(), u_viewProj and the a_ inputs. v_object and
// v_local skip the model matrix, so effects based on them stay fixed to the object when it moves
// or turns.
const char* kStandardVertex = R"(
out vec3 v_world;
out vec3 v_object;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_local;
void main() {
  mat4 model = ModelMatrix();
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_object = a_position;
  v_color = a_color;
  v_uv = a_uv;
  v_local = a_local;
  gl_Position = u_viewProj * world;
}
)";

// Must match the outputs of kStandardVertex in name and type, or the program fails to link.
const char* kStandardInputs = R"(
in vec3 v_world;
in vec3 v_object;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_local;
)";

// The input declarations go first because GLSL needs a name declared before its use.
std::string Fragment(const char* body) {
  return std::string(kStandardInputs) + body;
}

Vector4 C(float r, float g, float b, float a = 1) {
  return {r, g, b, a};
}
// A float travels in x with the other parts zero, the layout ShaderProperty::defaultValue
// describes.
Vector4 F(float v) {
  return {v, 0, 0, 0};
}

}  // namespace

// The raw string opens right at #version because GLSL ES 3.00 accepts that directive only on the
// first line. The locations repeat VertexAttribute in the header, and 5 to 8 are the columns
// ModelMatrix() joins, so both places must change together.
const std::string& ShaderVertexPrelude() {
  static const std::string s = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec3 a_local;
layout(location = 5) in vec4 a_model0;
layout(location = 6) in vec4 a_model1;
layout(location = 7) in vec4 a_model2;
layout(location = 8) in vec4 a_model3;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_cameraForward;
uniform float u_ortho;
uniform vec4 u_screen;
uniform float u_time;
mat4 ModelMatrix() { return mat4(a_model0, a_model1, a_model2, a_model3); }
)";
  return s;
}

// ToEye is a constant direction under an orthographic camera and an unnormalised vector otherwise,
// so code that needs unit length must normalise it. Ambient is scaled by 0.8 + 0.2 * n.y: 1.0 for
// a face turned up, 0.8 for a wall, 0.6 for one turned down. Fog rises between the distances
// u_fog.x and u_fog.y and is scaled by u_fog.z; with (10, 30, 1), a point 20 away gets 0.5, half
// the fog colour when its alpha is 1.
const std::string& ShaderFragmentPrelude() {
  static const std::string s = R"(#version 300 es
precision highp float;
uniform vec3 u_cameraPos;
uniform vec3 u_cameraForward;
uniform float u_ortho;
uniform vec4 u_screen;
uniform float u_time;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_fogColor;
uniform vec3 u_fog;
out vec4 o_color;

vec3 ToEye(vec3 world) { return u_ortho > 0.5 ? -u_cameraForward : u_cameraPos - world; }

// The facet's own normal, turned towards the eye: every triangle is lit flat,
// whatever normals the mesh carries.
vec3 FaceNormal(vec3 world) {
  vec3 n = normalize(cross(dFdx(world), dFdy(world)));
  return dot(n, ToEye(world)) < 0.0 ? -n : n;
}

// Scene light plus ambient; faces turned up get a little more of the ambient.
vec3 Lighting(vec3 n) {
  float diffuse = max(dot(n, -u_lightDir), 0.0);
  return u_ambient * (0.8 + 0.2 * n.y) + u_lightColor * diffuse;
}

vec3 ApplyFog(vec3 c, vec3 world) {
  float f = u_fog.z * smoothstep(u_fog.x, u_fog.y, length(u_cameraPos - world));
  return mix(c, u_fogColor.rgb, f * u_fogColor.a);
}
)";
  return s;
}

// Returns a new list on each call. push_back copies the description, so a finished one can go on
// serving as the template for the next, as Unlit does for Line and Line for Glow.
std::vector<Shader::Desc> BuiltInShaders() {
  std::vector<Shader::Desc> out;

  Shader::Desc lit;
  lit.name = "Lit";
  lit.vertexSource = kStandardVertex;
  lit.fragmentSource = Fragment(R"(
uniform vec4 _Color;
void main() {
  vec4 base = v_color * _Color;
  vec3 c = base.rgb * Lighting(FaceNormal(v_world));
  o_color = vec4(ApplyFog(c, v_world), base.a);
}
)");
  // White leaves the vertex colour unchanged, since the two are multiplied.
  lit.properties = {{"_Color", P::Color, C(1, 1, 1)}};
  out.push_back(lit);

  Shader::Desc unlit;
  unlit.name = "Unlit";
  unlit.vertexSource = kStandardVertex;
  unlit.fragmentSource = Fragment(R"(
uniform vec4 _Color;
void main() { o_color = v_color * _Color; }
)");
  unlit.properties = {{"_Color", P::Color, C(1, 1, 1)}};
  out.push_back(unlit);

  // Lines, trails and other blended, unlit strips.
  Shader::Desc line = unlit;
  line.name = "Line";
  line.blend = BlendMode::Alpha;
  // Depth is still tested but not written, so one strip cannot cut out another that is drawn later
  // behind it.
  line.depthWrite = false;
  line.cullBack = false;
  line.renderQueue = RenderQueue::Transparent;
  out.push_back(line);

  // Light itself (a lightning bolt): added onto whatever lies behind and
  // seen through what stands in front.
  Shader::Desc glow = line;
  glow.name = "Glow";
  glow.blend = BlendMode::Additive;
  glow.depthTest = false;
  out.push_back(glow);

  Shader::Desc sky;
  sky.name = "Sky";
  sky.vertexSource = kStandardVertex;
  // The gradient follows the screen, so the sky looks the same whatever mesh
  // carries it and however the camera pans.
  sky.fragmentSource = Fragment(R"(
uniform vec4 _Color1;
uniform vec4 _Color2;
void main() {
  float t = clamp(gl_FragCoord.y * u_screen.w, 0.0, 1.0);
  o_color = mix(_Color2, _Color1, t);
}
)");
  // gl_FragCoord.y counts from the bottom, so with u_screen.w at 1/1080 a value of 270 gives t =
  // 0.25: a quarter _Color1 and three quarters _Color2.
  sky.properties = {{"_Color1", P::Color, C(0.35f, 0.6f, 0.95f)},
                    {"_Color2", P::Color, C(0.85f, 0.92f, 1.0f)}};
  // Leaves the depth buffer alone, so geometry from the later queues is drawn over the sky however
  // near the mesh that carries it.
  sky.depthWrite = false;
  sky.cullBack = false;
  sky.renderQueue = RenderQueue::Background;
  out.push_back(sky);

  Shader::Desc background;
  background.name = "Background";
  background.vertexSource = kStandardVertex;
  background.fragmentSource = Fragment(R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { o_color = texture(_MainTex, v_uv) * _Color; }
)");
  background.properties = {{"_MainTex", P::Texture, {}}, {"_Color", P::Color, C(1, 1, 1)}};
  background.depthWrite = false;
  background.cullBack = false;
  background.renderQueue = RenderQueue::Background;
  out.push_back(background);

  Shader::Desc water;
  water.name = "Water";
  water.vertexSource = kStandardVertex;
  // Foam fades in over _FoamSoftness: with _FoamHeight 2 and softness 1, a point at object height
  // 2.5 is half foam. It also pulls alpha up towards at least 0.9, so foam hides more than clear
  // water. The highlight compares the facet normal with the half vector between the eye and the
  // light (-u_lightDir); a higher _Glossiness makes it smaller. It is added after the lighting, so
  // the water colour does not tint it.
  water.fragmentSource = Fragment(R"(
uniform vec4 _Color;
uniform vec4 _SpecularColor;
uniform float _Glossiness;
uniform vec4 _FoamColor;
uniform float _FoamHeight;
uniform float _FoamSoftness;
void main() {
  vec3 n = FaceNormal(v_world);
  vec4 base = v_color * _Color;
  // Water raised above _FoamHeight (object space) breaks into white foam.
  float foam = smoothstep(_FoamHeight, _FoamHeight + _FoamSoftness, v_object.y) * _FoamColor.a;
  base = mix(base, vec4(_FoamColor.rgb, max(base.a, 0.9)), foam);
  vec3 h = normalize(normalize(ToEye(v_world)) - u_lightDir);
  float shine = pow(max(dot(n, h), 0.0), _Glossiness);
  vec3 c = base.rgb * Lighting(n) + _SpecularColor.rgb * u_lightColor * shine;
  o_color = vec4(ApplyFog(c, v_world), base.a);
}
)");
  // A foam line at 1e6 is out of reach of ordinary meshes, so foam stays off until a material
  // lowers it. Keep _FoamSoftness above 0, because smoothstep is undefined when its two edges are
  // equal.
  water.properties = {
      {"_Color", P::Color, C(1, 1, 1, 0.85f)}, {"_SpecularColor", P::Color, C(0.6f, 0.6f, 0.6f)},
      {"_Glossiness", P::Float, F(24)},        {"_FoamColor", P::Color, C(0.92f, 0.96f, 1.0f, 1)},
      {"_FoamHeight", P::Float, F(1e6f)},      {"_FoamSoftness", P::Float, F(1)}};
  water.blend = BlendMode::Alpha;
  water.depthWrite = false;
  water.renderQueue = RenderQueue::Transparent;
  out.push_back(water);

  // Lava covers the object above the flow line _FlowPos.y (object space):
  // lowering it lets the lava run down the slopes. With "_LavaChannels" set
  // it runs only in the faces whose uv.x is 1 (the streams and the crater).
  Shader::Desc lava;
  lava.name = "Lava";
  lava.vertexSource = kStandardVertex;
  // The flow line is soft: with _FlowEdge 0.25, a point 0.25 below it is bare rock, one on it is
  // half lava and one 0.25 above it is all lava. _LavaChannels at 0 makes the uv.x factor 1
  // everywhere; at 1 the factor is step(0.5, uv.x). The pulse swings between 0.6 and 1.0, with a
  // phase that shifts across x and z so the surface does not throb as one. Lava skips Lighting and
  // so glows in the dark, but fog still covers it.
  lava.fragmentSource = Fragment(R"(
uniform vec4 _Color;
uniform vec4 _LavaColor;
uniform vec4 _FlowPos;
uniform float _FlowEdge;
uniform float _LavaIntensity;
uniform float _LavaChannels;
void main() {
  vec4 base = v_color * _Color;
  vec3 rock = base.rgb * Lighting(FaceNormal(v_world));
  float lava = smoothstep(_FlowPos.y - _FlowEdge, _FlowPos.y + _FlowEdge, v_object.y);
  lava *= mix(1.0, step(0.5, v_uv.x), _LavaChannels);
  float pulse = 0.8 + 0.2 * sin(u_time * 3.0 + v_object.x * 2.1 + v_object.z * 1.7);
  vec3 c = mix(rock, _LavaColor.rgb * _LavaIntensity * pulse, lava);
  o_color = vec4(ApplyFog(c, v_world), base.a);
}
)");
  lava.properties = {
      {"_Color", P::Color, C(1, 1, 1)},      {"_LavaColor", P::Color, C(1.0f, 0.35f, 0.05f)},
      {"_FlowPos", P::Vector, {0, 0, 0, 0}}, {"_FlowEdge", P::Float, F(0.25f)},
      {"_LavaIntensity", P::Float, F(1.5f)}, {"_LavaChannels", P::Float, F(0)}};
  out.push_back(lava);

  Shader::Desc fade;
  fade.name = "Fade";
  fade.vertexSource = kStandardVertex;
  // _Opacity scales the alpha the colours already have and is clamped, so values outside 0 to 1
  // act as the nearest end.
  fade.fragmentSource = Fragment(R"(
uniform vec4 _Color;
uniform float _Opacity;
void main() {
  vec4 base = v_color * _Color;
  vec3 c = base.rgb * Lighting(FaceNormal(v_world));
  o_color = vec4(ApplyFog(c, v_world), base.a * clamp(_Opacity, 0.0, 1.0));
}
)");
  fade.properties = {{"_Color", P::Color, C(1, 1, 1)}, {"_Opacity", P::Float, F(1)}};
  fade.blend = BlendMode::Alpha;
  fade.depthWrite = false;
  fade.cullBack = false;
  fade.renderQueue = RenderQueue::Transparent;
  out.push_back(fade);

  Shader::Desc emissive;
  emissive.name = "Emissive";
  emissive.vertexSource = kStandardVertex;
  // Emission is added after the lighting, so it shows without any light, and before the fog, so
  // distance still hides it.
  emissive.fragmentSource = Fragment(R"(
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _EmissionAmount;
void main() {
  vec4 base = v_color * _Color;
  vec3 c = base.rgb * Lighting(FaceNormal(v_world)) + _EmissionColor.rgb * _EmissionAmount;
  o_color = vec4(ApplyFog(c, v_world), base.a);
}
)");
  // With _EmissionAmount at 0 the result equals Lit, so an object can wear this shader before it
  // starts to glow.
  emissive.properties = {{"_Color", P::Color, C(1, 1, 1)},
                         {"_EmissionColor", P::Color, C(1.0f, 0.3f, 0.1f)},
                         {"_EmissionAmount", P::Float, F(0)}};
  out.push_back(emissive);

  // Windows in a grid and a line at every floor, on the block's side faces,
  // placed by the block-local position so broken pieces keep their share of
  // the pattern. At low "_LightIntensity" a fraction of the windows glow.
  // With "_PatternFromUv" set, each face says itself whether it is a wall and
  // which window pattern it carries (uv.x surface, uv.y pattern, as
  // content/meshes/facade.h lays out): cut faces stay plain and rubble of
  // every storey kind keeps its own windows under one shared material.
  Shader::Desc facade;
  // The share of lit windows is _NightLights * clamp(1.2 - _LightIntensity, 0, 1): with
  // _NightLights 0.5 it is 0.1 at intensity 1 and 0.5 at 0.2 or below. Each window compares that
  // share with a hash of its cell index, so the whole pane switches together and keeps its state
  // from frame to frame. A lit pane skips Lighting but is still fogged.
  facade.name = "Facade";
  facade.vertexSource = kStandardVertex;
  // In the uv route a rounded uv.x of 0 is plain, 1 runs the columns along local z and 2 or more
  // along x; uv.y picks the pattern, clamped to 0..3. Windows are centred on multiples of the
  // column width. Pattern 0 at u = 1.2, y = 2.0: the nearest column is 0.2 away, under half of
  // 0.55, and the height within the 1.5 floor is 0.5, between the sill at 0.40 and the top at
  // 1.20, so it is window.
  facade.fragmentSource = Fragment(R"(
uniform vec4 _Color;
uniform vec4 _WindowColor;
uniform vec4 _WindowLitColor;
uniform vec4 _FloorLineColor;
uniform vec4 _WindowSize;
uniform vec4 _WindowSpacing;
uniform float _FloorHeight;
uniform float _FloorLineWidth;
uniform float _NightLights;
uniform float _LightIntensity;
uniform float _PatternFromUv;
// columnWidth, floorHeight, windowWidth, windowHeight; then the sill heights.
const vec4 kPatterns[4] = vec4[4](vec4(1.0, 1.5, 0.55, 0.80), vec4(2.0, 1.5, 1.60, 0.90),
                                  vec4(1.25, 2.0, 0.50, 1.10), vec4(1.0, 1.0, 0.80, 0.35));
const float kSills[4] = float[4](0.40, 0.35, 0.50, 0.35);
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec3 n = FaceNormal(v_world);
  vec3 light = Lighting(n);
  vec4 base = v_color * _Color;
  vec3 c = base.rgb;
  if (_PatternFromUv > 0.5) {
    float surface = floor(v_uv.x + 0.5);
    if (surface > 0.5) {
      int p = clamp(int(floor(v_uv.y + 0.5)), 0, 3);
      vec4 g = kPatterns[p];
      float u = surface < 1.5 ? v_local.z : v_local.x;
      float across = abs(fract(u / g.x + 0.5) - 0.5) * g.x;
      float up = mod(v_local.y, g.y);
      if (across < g.z * 0.5 && up >= kSills[p] && up < kSills[p] + g.w) {
        float night = _NightLights * clamp(1.2 - _LightIntensity, 0.0, 1.0);
        float lit = night > Hash(floor(vec2(u / g.x + 0.5, v_local.y / g.y)) + 0.5) ? 1.0 : 0.0;
        c = mix(_WindowColor.rgb * light, _WindowLitColor.rgb, lit);
        o_color = vec4(ApplyFog(c, v_world), base.a);
        return;
      }
      c = mix(c, _FloorLineColor.rgb, step(up, _FloorLineWidth) * _FloorLineColor.a);
    }
    o_color = vec4(ApplyFog(c * light, v_world), base.a);
    return;
  }
  vec3 ln = abs(cross(dFdx(v_local), dFdy(v_local)));
  if (ln.y < max(ln.x, ln.z)) {
    float u = ln.x > ln.z ? v_local.z : v_local.x;
    vec2 spacing = max(_WindowSpacing.xy, vec2(0.01));
    vec2 cell = vec2(u, v_local.y) / spacing;
    vec2 f = (fract(cell) - 0.5) * spacing;
    float floorLine = step(fract(v_local.y / max(_FloorHeight, 0.01)) * _FloorHeight, _FloorLineWidth);
    if (abs(f.x) < _WindowSize.x * 0.5 && abs(f.y) < _WindowSize.y * 0.5) {
      float night = _NightLights * clamp(1.2 - _LightIntensity, 0.0, 1.0);
      float lit = night > Hash(floor(cell) + 0.5) ? 1.0 : 0.0;
      c = mix(_WindowColor.rgb * light, _WindowLitColor.rgb, lit);
      o_color = vec4(ApplyFog(c, v_world), base.a);
      return;
    }
    c = mix(c, _FloorLineColor.rgb, floorLine * _FloorLineColor.a);
  }
  o_color = vec4(ApplyFog(c * light, v_world), base.a);
}
)");
  // _PatternFromUv at 0 selects the other route, which finds side faces from the derivatives of
  // v_local and centres a window in each spacing cell. With these sizes a window spans 0.2 to 0.8
  // across and 0.15 to 0.85 up each 1 by 1 cell, and the floor line fills the lowest 0.06,
  // darkening the wall by a quarter. _LightIntensity is not listed because it is a global
  // property.
  facade.properties = {{"_Color", P::Color, C(1, 1, 1)},
                       {"_WindowColor", P::Color, C(0.25f, 0.32f, 0.42f)},
                       {"_WindowLitColor", P::Color, C(1.0f, 0.85f, 0.5f)},
                       {"_FloorLineColor", P::Color, C(0.0f, 0.0f, 0.0f, 0.25f)},
                       {"_WindowSize", P::Vector, {0.6f, 0.7f, 0, 0}},
                       {"_WindowSpacing", P::Vector, {1.0f, 1.0f, 0, 0}},
                       {"_FloorHeight", P::Float, F(1)},
                       {"_FloorLineWidth", P::Float, F(0.06f)},
                       {"_NightLights", P::Float, F(0)},
                       {"_PatternFromUv", P::Float, F(0)}};
  out.push_back(facade);

  return out;
}

}  // namespace rubble
