#pragma once
#include "platform/render.h"

namespace rubble {

// The painted layers of the sky, each a blended shader drawn on a quad that
// rides with the camera, behind the background picture and the city:
//
//   "HorizonSky"  the gradient by the view ray's height above the horizon
//                 ("_Color1" overhead, "_Color2" at the horizon), for the
//                 perspective city whose ground meets the sky
//   "Starfield"   stars in screen space ("_Color", "_Density"), twinkling
//   "CloudDeck"   drifting clouds lit by the scene light and ambient
//                 ("_Color", "_Cover", "_Scale", "_Band", "_Parallax")
//   "Earth"       the planet with oceans, land, clouds, a lit side and an
//                 atmosphere rim ("_SunDir")
//   "Eclipse"     a black disc in a bright corona
//   "Silhouette"  the background picture ("_MainTex": its alpha the cover),
//                 coloured by the air at the horizon (the fog colour)
namespace SkyShaders {
const Shader* HorizonSky();
const Shader* Starfield();
const Shader* CloudDeck();
const Shader* Earth();
const Shader* Eclipse();
const Shader* Silhouette();
}  // namespace SkyShaders

}  // namespace rubble
