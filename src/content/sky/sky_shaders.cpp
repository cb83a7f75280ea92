/*
 * Writes the GLSL for the sky's blended layers and for the horizon gradient, and registers each as
 * a named Shader. Every public function keeps its result in a local static, so lookup and
 * registration happen on its first call and later calls return the same pointer. Five of them go
 * through Make, which joins shared inputs, noise and a body onto the vertex stage of "Unlit";
 * HorizonSky instead adapts the description of "Sky". Both base shaders must therefore be findable
 * before the first call, since the results of those lookups are dereferenced directly.
 */
#include "content/sky/sky_shaders.h"

#include <string>

namespace rubble::SkyShaders {
namespace {

using P = ShaderPropertyType;

// Value noise and a few octaves of it, shared by the painted layers.
const char* kNoise = R"(
float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = Hash(i), b = Hash(i + vec2(1.0, 0.0));
  float c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + vec2(1.0, 1.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float Fbm(vec2 p) {
  float sum = 0.0, amplitude = 0.5;
  for (int i = 0; i < 5; ++i) {
    sum += amplitude * Noise(p);
    p = p * 2.03 + vec2(17.1, 9.2);
    amplitude *= 0.5;
  }
  return sum / 0.96875;
}
)";

// These names and types have to match what the borrowed vertex stages write, because GLSL links
// the two stages by name.
const char* kInputs = R"(
in vec3 v_world;
in vec3 v_object;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_local;
)";

// Packs a property default into four components, the unused ones zero. A float property has its
// value in x: V(0.35f) gives {0.35, 0, 0, 0}.
Vector4 V(float x, float y = 0, float z = 0, float w = 0) {
  return {x, y, z, w};
}

const Shader* Make(const char* name, const char* body, std::vector<ShaderProperty> properties,
                   int queueOffset) {
  // A name already registered wins, and the body, properties and queue passed here are then
  // ignored.
  if (const Shader* found = Shader::Find(name)) return found;
  Shader::Desc d;
  d.name = name;
  d.vertexSource = Shader::Find("Unlit")->desc().vertexSource;
  // Order matters: GLSL needs Hash, Noise and Fbm declared before the body calls them, and a body
  // must not define the same signatures again.
  d.fragmentSource = std::string(kInputs) + kNoise + body;
  d.properties = std::move(properties);
  d.blend = BlendMode::Alpha;
  // A quad's transparent parts would otherwise leave depth behind and could hide farther things
  // drawn after it.
  d.depthWrite = false;
  d.cullBack = false;
  // The offset sets what is painted over what: stars 1, Earth and Eclipse 2, clouds 3, silhouette
  // 10. Clouds adds a look's own queueOffset, so Overcast at 3 + 1 = 4 covers the fair clouds yet
  // stays under the silhouette.
  d.renderQueue = RenderQueue::Background + queueOffset;
  return Shader::Register(d);
}

}  // namespace

const Shader* HorizonSky() {
  static const Shader* s = [] {
    const Shader* found = Shader::Find("HorizonSky");
    if (found) return found;
    // Copying the whole description keeps the properties and render state of "Sky"; only the name
    // and the fragment stage change.
    Shader::Desc d = Shader::Find("Sky")->desc();
    d.name = "HorizonSky";
    // The normalized ray's y is the sine of its elevation, so the gradient is complete at about 27
    // degrees. The square root makes it leave the horizon colour quickly: y = 0.1125 gives t =
    // 0.25 and already an even mix. Rays below the horizon clamp to _Color2.
    d.fragmentSource = std::string(kInputs) + R"(
uniform vec4 _Color1;
uniform vec4 _Color2;
void main() {
  vec3 ray = normalize(v_world - u_cameraPos);
  float t = clamp(ray.y / 0.45, 0.0, 1.0);
  o_color = mix(_Color2, _Color1, sqrt(t));
}
)";
    return Shader::Register(d);
  }();
  return s;
}

const Shader* Silhouette() {
  // Cover stops at 0.9, so a little sky shows through even solid land; the alpha of 0.7 that
  // BuildBackdrop sets for a perspective camera lowers that to 0.63.
  static const Shader* s =
      Make("Silhouette", R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
  vec4 t = texture(_MainTex, v_uv);
  // Crisp edges from the filtered cover; distant land takes the colour of
  // the air in front of it (the horizon's, a shade darker), with a little of
  // its own tint.
  float cover = smoothstep(0.3, 0.7, t.a);
  vec3 c = mix(u_fogColor.rgb * 0.8, t.rgb, 0.25);
  o_color = vec4(c, cover * 0.9) * _Color;
}
)",
           {{"_MainTex", P::Texture, {}}, {"_Color", P::Color, V(1, 1, 1, 1)}}, 10);
  return s;
}

const Shader* Starfield() {
  // A cell holds a star when its hash is at most _Density, so 0.35 fills roughly a third of them.
  // Centres keep 2 units from the cell's edges (2 to 9 in a cell of 11) to limit clipping, as a
  // cell draws only its own star. The seed gives the two sizes different patterns. Working from
  // gl_FragCoord fixes stars to the screen, whatever the quad's size.
  static const Shader* s =
      Make("Starfield", R"(
uniform vec4 _Color;
uniform float _Density;
// One star at most per cell: many small faint ones and a few bright ones.
float Layer(vec2 px, float cell, float seed, float size, float brightness) {
  vec2 g = floor(px / cell);
  vec2 f = px - g * cell;
  if (Hash(g + seed) > _Density) return 0.0;
  vec2 at = vec2(Hash(g + seed + 3.1), Hash(g + seed + 7.7)) * (cell - 4.0) + 2.0;
  float r = size * (0.6 + 0.8 * Hash(g + seed + 1.3));
  float twinkle = 0.7 + 0.3 * sin(u_time * (1.0 + 3.0 * Hash(g + 5.5)) + 40.0 * Hash(g + 2.2));
  float spot = 1.0 - smoothstep(r - 0.5, r + 0.9, length(f - at));
  return spot * brightness * (0.45 + 0.55 * Hash(g + seed + 9.2)) * twinkle;
}
void main() {
  vec2 px = gl_FragCoord.xy * u_screen.w * 720.0;  // 720 to the screen's height
  float stars = Layer(px, 11.0, 0.0, 0.9, 0.75) + Layer(px, 29.0, 31.0, 1.6, 1.0);
  float horizon = smoothstep(0.05, 0.4, gl_FragCoord.y * u_screen.w);
  o_color = vec4(_Color.rgb, _Color.a * clamp(stars, 0.0, 1.0) * horizon);
}
)",
           {{"_Color", P::Color, V(1, 1, 1, 1)}, {"_Density", P::Float, V(0.35f)}}, 1);
  return s;
}

const Shader* CloudDeck() {
  // Noise under 1 - cover is clear sky: with cover 0.4 and softness 0.2, clouds begin at 0.6 and
  // are full at 0.8. Softness must stay above zero and _Band.x below _Band.y, since smoothstep is
  // undefined when its edges meet or cross. A night fade of 0.7 leaves 0.3 of the density in
  // darkness.
  static const Shader* s = Make("CloudDeck", R"(
uniform vec4 _Color;     // cloud colour in full light; alpha the opacity
uniform vec4 _Cover;     // x how much of the sky they cover, y edge softness, z drift, w shading
uniform vec4 _Scale;     // noise cells across (x) and up (y) the quad
uniform vec4 _Band;      // x: thin out below this height of the quad, y: full above it, z: night fade
uniform float _Parallax; // noise cells the deck slides per world unit the camera moves
void main() {
  vec2 q = v_uv * _Scale.xy + vec2(u_cameraPos.x + u_cameraPos.z, 0.0) * _Parallax;
  q.x += u_time * _Cover.z;
  float n = Fbm(q);
  float threshold = 1.0 - _Cover.x;
  float density = smoothstep(threshold, threshold + _Cover.y, n);
  density *= smoothstep(_Band.x, _Band.y, v_uv.y);
  // Thick middles and undersides are darker than the thin, sunlit edges.
  float lower = Fbm(q + vec2(0.0, 0.35));
  float shade = 1.0 - _Cover.w * clamp((lower - threshold) * 2.5, 0.0, 1.0);
  vec3 light = u_ambient * 1.1 + u_lightColor * 0.75;
  // By night fair-weather clouds fade into the dark (_Band.z of them)
  // instead of hanging there grey.
  float daylight = smoothstep(0.15, 0.8, dot(u_lightColor, vec3(0.3, 0.5, 0.2)));
  o_color = vec4(_Color.rgb * light * shade, density * _Color.a * (1.0 - _Band.z * (1.0 - daylight)));
}
)",
                                {{"_Color", P::Color, V(1, 1, 1, 0.9f)},
                                 {"_Cover", P::Vector, V(0.4f, 0.2f, 0.01f, 0.3f)},
                                 {"_Scale", P::Vector, V(6, 2)},
                                 {"_Band", P::Vector, V(0.2f, 0.6f)},
                                 {"_Parallax", P::Float, V(0.02f)}},
                                3);
  return s;
}

const Shader* Earth() {
  // The 1.25 here pairs with the 1.25 in SkyLayers::Earth; change both or the disc no longer
  // matches the requested height. Inside the disc, z is rebuilt from r to get a sphere normal,
  // which gives latitude and longitude for the noise and the angle to the sun. Time turns the
  // longitude, and the clouds get a further shift so they slide over the land. _SunDir must not be
  // zero, as it is normalized.
  static const Shader* s = Make("Earth", R"(
uniform vec4 _SunDir;  // towards the sun, in the quad's plane (x right, y up) and z to the viewer
void main() {
  vec2 p = (v_uv * 2.0 - 1.0) * 1.25;  // the disc has radius 1, the quad leaves room for the glow
  float r = length(p);
  vec3 sun = normalize(_SunDir.xyz);
  if (r > 1.0) {
    float lit = clamp(dot(normalize(vec3(p, 0.0)), sun) * 0.6 + 0.5, 0.15, 1.0);
    float glow = exp(-(r - 1.0) * 16.0) * lit;
    o_color = vec4(0.45, 0.7, 1.0, 0.8 * glow);
    return;
  }
  vec3 n = vec3(p, sqrt(max(1.0 - r * r, 0.0)));
  vec2 ll = vec2(atan(n.x, n.z) + 0.01 * u_time, asin(clamp(n.y, -1.0, 1.0)));
  float land = Fbm(ll * vec2(1.7, 2.4) + vec2(4.0, 1.0));
  vec3 ocean = mix(vec3(0.05, 0.18, 0.45), vec3(0.1, 0.32, 0.66), n.z);
  vec3 ground = mix(vec3(0.2, 0.46, 0.22), vec3(0.64, 0.56, 0.36), smoothstep(0.6, 0.75, land));
  vec3 c = mix(ocean, ground, smoothstep(0.52, 0.56, land));
  c = mix(c, vec3(0.95), smoothstep(1.15, 1.3, abs(ll.y)));  // ice caps
  float clouds = smoothstep(0.55, 0.8, Fbm(ll * vec2(3.0, 5.0) + vec2(0.02 * u_time, 7.0)));
  c = mix(c, vec3(0.97), clouds * 0.85);
  float light = clamp(dot(n, sun), 0.0, 1.0);
  c *= 0.04 + 1.15 * light;
  c += vec3(0.25, 0.45, 1.0) * pow(1.0 - n.z, 2.5) * (0.15 + 0.6 * light);
  o_color = vec4(c, 1.0 - smoothstep(0.985, 1.0, r));
}
)",
                                {{"_SunDir", P::Vector, V(-0.8f, 0.35f, 0.5f)}}, 2);
  return s;
}

const Shader* Eclipse() {
  // The scale of 3 pairs with the 3.0 in SkyLayers::Eclipse. Alpha fades out between r = 2.2 and 3
  // so the quad's straight edges never show. The falloffs grow inwards past r = 1, which is why
  // the disc overwrites both colour and alpha at the end. The cosine term stretches the corona
  // most to the left and right.
  static const Shader* s = Make("Eclipse", R"(
void main() {
  vec2 p = (v_uv * 2.0 - 1.0) * 3.0;  // the dark disc has radius 1 of 3 across the quad's half
  float r = length(p);
  float a = atan(p.y, p.x);
  // Streamers: the corona reaches farther at some angles than at others.
  float streak = 0.6 + 0.8 * Fbm(vec2(a * 2.2, 0.3 * u_time)) + 0.4 * pow(abs(cos(a * 1.0)), 6.0);
  float corona = exp(-(r - 1.0) * 2.2 / streak);
  float ring = exp(-abs(r - 1.02) * 30.0);
  float glow = exp(-(r - 1.0) * 0.9) * 0.35;  // the sky lit around the sun
  vec3 c = vec3(1.0, 0.93, 0.8) * (corona + ring) + vec3(1.0, 0.55, 0.25) * glow;
  float alpha = clamp(corona * 0.9 + ring + glow, 0.0, 1.0) * (1.0 - smoothstep(2.2, 3.0, r));
  if (r < 1.0) {
    c = vec3(0.015, 0.012, 0.02) + vec3(1.0, 0.6, 0.3) * 0.08 * smoothstep(0.8, 1.0, r);
    alpha = 1.0;
  }
  o_color = vec4(c, alpha);
}
)",
                                {}, 2);
  return s;
}

}  // namespace rubble::SkyShaders
