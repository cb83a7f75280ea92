#pragma once
// The shared colours of the low-poly look: saturated, few, and easy to read on
// a small screen. Templates pick from these or author their own.
#include "platform/render/mesh.h"

namespace rubble::Palette {

inline constexpr Color32 Concrete{158, 152, 142, 255};
inline constexpr Color32 DarkConcrete{104, 100, 96, 255};
inline constexpr Color32 Asphalt{58, 60, 68, 255};
inline constexpr Color32 LaneWhite{236, 236, 226, 255};
inline constexpr Color32 LaneYellow{250, 196, 40, 255};
inline constexpr Color32 Paving{186, 178, 166, 255};
inline constexpr Color32 Kerb{132, 128, 124, 255};
inline constexpr Color32 Grass{92, 176, 70, 255};
inline constexpr Color32 Meadow{108, 156, 78, 255};  // the plain around the 3D city
inline constexpr Color32 Soil{120, 84, 56, 255};
inline constexpr Color32 Snow{238, 244, 250, 255};
inline constexpr Color32 MoonDust{170, 170, 180, 255};
inline constexpr Color32 Steel{120, 128, 138, 255};
inline constexpr Color32 Glass{46, 66, 96, 255};
inline constexpr Color32 Tyre{34, 34, 38, 255};
inline constexpr Color32 Chrome{200, 204, 210, 255};
inline constexpr Color32 SignalRed{226, 44, 40, 255};
inline constexpr Color32 Brick{196, 86, 58, 255};
inline constexpr Color32 RoofTile{176, 62, 48, 255};
inline constexpr Color32 White{245, 245, 240, 255};
inline constexpr Color32 Black{28, 28, 32, 255};
inline constexpr Color32 Yellow{255, 208, 30, 255};
inline constexpr Color32 Orange{255, 128, 24, 255};
inline constexpr Color32 Sky{70, 170, 240, 255};
inline constexpr Color32 Magenta{226, 54, 150, 255};
inline constexpr Color32 Teal{28, 170, 160, 255};
inline constexpr Color32 Olive{96, 112, 60, 255};

}  // namespace rubble::Palette
