#pragma once
#include "platform/scene.h"

namespace rubble {

class Camera;

// Painted layers of the sky (content/sky/sky_shaders.h), each a quad riding
// with the camera and kept over its part of the view by a SkyAnchor.
// Nearer layers are drawn over farther ones: stars, then the planet, then
// the clouds.
namespace SkyLayers {

struct CloudLook {
  Color color{1, 1, 1, 0.9f};  // in full light; alpha the opacity
  float cover = 0.4f;          // share of the sky
  float softness = 0.2f;
  float shading = 0.3f;                       // how much darker the thick parts are
  float drift = 0.01f;                        // noise cells a second
  float bandBottom = 0.45f, bandFull = 0.8f;  // quad heights where they thin out, and are full
  int queueOffset = 0;                        // drawn after the layers with a lower offset
  float nightFade = 0;                        // share of their cover they lose by night
};
inline constexpr CloudLook FairClouds{{1, 1, 1, 0.9f}, 0.5f, 0.18f, 0.3f, 0.01f, 0.4f,
                                      0.75f,           0,    0.7f};
inline constexpr CloudLook Overcast{
    {0.9f, 0.92f, 0.95f, 0.95f}, 0.85f, 0.35f, 0.45f, 0.02f, 0.35f, 0.75f, 1};
inline constexpr CloudLook StormClouds{
    {0.8f, 0.83f, 0.9f, 1}, 0.85f, 0.5f, 0.45f, 0.05f, 0.3f, 0.7f, 1};
inline constexpr CloudLook Haze{{1, 0.94f, 0.82f, 0.5f}, 1.0f, 0.6f, 0.1f, 0.01f, 0.1f, 0.6f, 1};

SceneObject* Clouds(Camera* camera, const CloudLook& look, Transform* parent = nullptr);
SceneObject* Stars(Camera* camera, float density, Transform* parent = nullptr);
// A planet or an eclipse hanging in the sky, centred at viewport (u, v), its
// disc `height` of the view's height across.
SceneObject* Earth(Camera* camera, Vector2 at, float height, Transform* parent = nullptr);
SceneObject* Eclipse(Camera* camera, Vector2 at, float height, Transform* parent = nullptr);

}  // namespace SkyLayers
}  // namespace rubble
