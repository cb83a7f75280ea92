#include "content/sky/weather_table.h"

namespace rubble {
namespace {
Color Hex(uint32_t rgb) {
  return Color::FromHex(rgb);
}
}  // namespace

void FillWeatherTable(SkyChanger& sky, int cityNumber, const WeatherEffects& fx) {
  using W = SkyChanger::WeatherType;
  sky._weatherTypes = {
      // 0..2 downtown: clear day, golden dusk, night
      W{"Downtown day", Hex(0x3f8fe0), Hex(0xbfe3ff), Hex(0xfff4e0), 1.15f, {}},
      W{"Downtown dusk", Hex(0x3a3f7a), Hex(0xff9a5c), Hex(0xffb37a), 0.95f, {}},
      W{"Downtown night", Hex(0x070b1f), Hex(0x1d2b55), Hex(0x8fa6ff), 0.45f, {}},
      // 3..5 harbour: sea breeze, rain, storm night
      W{"Harbour morning", Hex(0x5aa7d6), Hex(0xe4f3f7), Hex(0xfffaf0), 1.1f, {}},
      W{"Harbour rain", Hex(0x4b5563), Hex(0x9aa5b1), Hex(0xc9d3de), 0.7f, {}},
      W{"Harbour storm", Hex(0x11161f), Hex(0x35404f), Hex(0x9aa9c4), 0.4f, {}},
      // 6..8 snowy old town: bright snow, snowfall, winter night
      W{"Winter sun", Hex(0x7fb6e8), Hex(0xf2f7fb), Hex(0xffffff), 1.2f, {}},
      W{"Snowfall", Hex(0x6e7a8a), Hex(0xb4bdc8), Hex(0xe8eef5), 0.8f, {}},
      W{"Winter night", Hex(0x0d1430), Hex(0x3a4a75), Hex(0xaebcff), 0.5f, {}},
      // 9..11 the 3D city: noon, haze, night
      W{"City noon", Hex(0x2f7fd8), Hex(0xcfe8ff), Hex(0xfff2dc), 1.2f, {}},
      W{"City haze", Hex(0xb8a07a), Hex(0xf0dcb4), Hex(0xffe2b0), 0.9f, {}},
      W{"City night", Hex(0x050814), Hex(0x1b2340), Hex(0x7f95ff), 0.45f, {}},
      // 12..14 moon colony: black sky, earthrise, eclipse
      W{"Moon", Hex(0x000000), Hex(0x141824), Hex(0xf4f6ff), 1.1f, {}},
      W{"Earthrise", Hex(0x020617), Hex(0x1e3a5f), Hex(0xcfe2ff), 0.9f, {}},
      W{"Eclipse", Hex(0x000000), Hex(0x3b1a0a), Hex(0xff9966), 0.5f, {}},
  };
  // The city the scene shows has its weathers' effects.
  for (size_t i = 0; i < fx.choice.size(); ++i) {
    size_t entry = static_cast<size_t>(cityNumber) * fx.choice.size() + i;
    if (entry < sky._weatherTypes.size()) sky._weatherTypes[entry]._effects = fx.choice[i];
  }
  sky._nukeSkyColour1 = Hex(0x5a1e0a);
  sky._nukeSkyColour2 = Hex(0xff8a2a);
  sky._nukeLightColour = Hex(0xff7a3a);
}

}  // namespace rubble
