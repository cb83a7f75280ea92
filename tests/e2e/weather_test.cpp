#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "e2e/game_run.h"
#include "e2e/picture.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

using test::Picture;

// What makes a weather read in a still picture, measured in the band of sky
// between the title and the top buttons (every city keeps it clear).
struct SkyBand {
  int x0, x1, y0, y1;
  explicit SkyBand(const Picture& p)
      : x0(p.w * 16 / 100), x1(p.w * 60 / 100), y0(p.h / 100), y1(p.h * 12 / 100) {}
};

// Rain: pixels on thin, bright, nearly upright lines: brighter than both
// sides over thirteen rows (a slant of a pixel in six allowed), and thin
// all along: two pixels either side of the line's brightest pixel it is
// nearly as dark as three pixels out (the soft edge of two snow flakes one
// above the other is not).
int StreakPixels(const Picture& p, const SkyBand& b) {
  int n = 0;
  for (int y = b.y0 + 6; y < b.y1 - 6; ++y)
    for (int x = b.x0 + 4; x < b.x1 - 4; ++x) {
      bool line = true;
      for (int dy : {-6, -3, 0, 3, 6}) {
        int slant = dy / 6, row = y + dy, at = x + slant;
        for (int dx : {-1, 1})
          if (p.Luma(x + slant + dx, row) > p.Luma(at, row)) at = x + slant + dx;
        float centre = p.Luma(at, row);
        float side = std::max(p.Luma(x + slant - 3, row), p.Luma(x + slant + 3, row));
        float near = std::max(p.Luma(at - 2, row), p.Luma(at + 2, row));
        line = line && centre - side > 0.025f && centre - near > 0.6f * (centre - side);
      }
      n += line;
    }
  return n;
}

bool Peak(const Picture& p, int x, int y) {
  float l = p.Luma(x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && p.Luma(x + dx, y + dy) > l) return false;
  return true;
}

float Ring(const Picture& p, int x, int y, int radius) {
  float ring = 0;
  for (int k = 0; k < 8; ++k) {
    float a = static_cast<float>(k) * 0.785398f;
    ring = std::max(ring, p.Luma(x + static_cast<int>(std::lround(radius * std::cos(a))),
                                 y + static_cast<int>(std::lround(radius * std::sin(a)))));
  }
  return ring;
}

// Stars: tiny bright dots, brighter than a ring three pixels around them.
int Stars(const Picture& p, const SkyBand& b) {
  int n = 0;
  for (int y = b.y0 + 3; y < b.y1 - 3; ++y)
    for (int x = b.x0 + 3; x < b.x1 - 3; ++x)
      n += Peak(p, x, y) && p.Luma(x, y) - Ring(p, x, y, 3) > 0.15f;
  return n;
}

// Flakes: white round dots a few pixels across (still bright two pixels
// out, which stars are not), brighter than a ring six pixels around them.
int Flakes(const Picture& p, const SkyBand& b) {
  int n = 0;
  for (int y = b.y0 + 6; y < b.y1 - 6; ++y)
    for (int x = b.x0 + 6; x < b.x1 - 6; ++x) {
      Color c = p.Pixel(x, y);
      float l = p.Luma(x, y);
      if (l < 0.6f || std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.15f) continue;
      if (!Peak(p, x, y)) continue;
      bool wide = true;
      for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}})
        wide = wide && l - p.Luma(x + dx, y + dy) < 0.3f;
      n += wide && l - Ring(p, x, y, 6) > 0.12f;
    }
  return n;
}

// Clouds: brightness changing along the rows of the band once the fine
// detail (stars, streaks) is blurred away; and the band's mean brightness.
float CloudTexture(const Picture& p, const SkyBand& b, float& mean) {
  const int r = 6;
  double spread = 0, total = 0;
  int rows = 0, samples = 0;
  for (int y = b.y0 + r; y < b.y1 - r; y += 3) {
    double sum = 0, sum2 = 0;
    int count = 0;
    for (int x = b.x0 + r; x < b.x1 - r; x += 3) {
      float blurred = 0;
      for (int dy = -r; dy <= r; dy += 3)
        for (int dx = -r; dx <= r; dx += 3) blurred += p.Luma(x + dx, y + dy);
      blurred /= 25;
      sum += blurred;
      sum2 += blurred * blurred;
      ++count;
    }
    double m = sum / count;
    spread += std::sqrt(std::max(0.0, sum2 / count - m * m));
    total += sum;
    samples += count;
    ++rows;
  }
  mean = static_cast<float>(total / samples);
  return static_cast<float>(spread / rows);
}

// The Earth and the eclipse hang in the sky above the moon colony, whose
// modules stay below a third of the picture from the top: these count what
// shows there, between the title and the top buttons' edge.
struct MoonSky {
  int x0, x1, y0, y1;
  explicit MoonSky(const Picture& p)
      : x0(p.w * 12 / 100), x1(p.w * 60 / 100), y0(p.h * 15 / 100), y1(p.h * 34 / 100) {}
};

// The Earth: bright blue ocean.
int EarthPixels(const Picture& p) {
  MoonSky r(p);
  int n = 0;
  for (int y = r.y0; y < r.y1; y += 2)
    for (int x = r.x0; x < r.x1; x += 2) {
      Color c = p.Pixel(x, y);
      n += c.b > 0.45f && c.b > c.r + 0.2f && c.b > c.g + 0.05f;
    }
  return n;
}

// The eclipse: its bright, warm corona.
int CoronaPixels(const Picture& p) {
  MoonSky r(p);
  int n = 0;
  for (int y = r.y0; y < r.y1; y += 2)
    for (int x = r.x0; x < r.x1; x += 2)
      n += p.Luma(x, y) > 0.8f && p.Pixel(x, y).b < p.Pixel(x, y).r;
  return n;
}

enum class Sky { Any, Blue, Dusk, Grey, Warm };

// What each weather must show; what it does not ask for must be absent.
struct Weather {
  const char* name;
  int city, choice;
  Sky sky = Sky::Any;
  int streaks = 0, flakes = 0, stars = 0;
  bool storm = false, earth = false, eclipse = false;
};

struct Measures {
  int streaks, flakes, stars, earth, corona;
  float texture, mean;
  Color sky;
};

std::ostream& operator<<(std::ostream& o, const Measures& m) {
  return o << "streaks " << m.streaks << ", flakes " << m.flakes << ", stars " << m.stars
           << ", earth " << m.earth << ", corona " << m.corona << ", cloud texture " << m.texture
           << ", band brightness " << m.mean << ", sky " << m.sky.r << " " << m.sky.g << " "
           << m.sky.b;
}

class WeatherScreenshots : public ::testing::TestWithParam<Weather> {
 protected:
  test::TempDir dir;
};

TEST_P(WeatherScreenshots, ReadsAtAGlance) {
  const Weather w = GetParam();
  auto png = dir.path() / "shot.png";
  const int frames = 70;
  // The sky is measured with the interface hidden (H), so its labels (the
  // title, the destruction count) never read as streaks or stars.
  std::string script = "1 call OnWeatherSelect " + std::to_string(w.choice) + "\n2 call SetScene " +
                       std::to_string(w.choice) + "\n3 key H\n" + std::to_string(frames - 2) +
                       " screenshot " + png.string() + "\n";
  int rc = test::RunGame(
      dir.path(), script, frames, "--offscreen",
      {"--seed", "5", "--city", std::to_string(w.city), "--width", "1280", "--height", "720"});
  if (rc == 1) GTEST_SKIP() << "no offscreen GL context";
  Picture p;
  ASSERT_TRUE(p.Load(png));
  SkyBand band(p);
  Measures m{};
  m.streaks = StreakPixels(p, band);
  m.flakes = Flakes(p, band);
  m.stars = Stars(p, band);
  m.earth = EarthPixels(p);
  m.corona = CoronaPixels(p);
  m.texture = CloudTexture(p, band, m.mean);
  m.sky = p.At(0.4f, 0.06f);
  SCOPED_TRACE(testing::Message() << m);

  if (w.streaks)
    EXPECT_GE(m.streaks, w.streaks);
  else
    EXPECT_LE(m.streaks, 5);
  if (w.flakes)
    EXPECT_GE(m.flakes, w.flakes);
  else
    EXPECT_LE(m.flakes, 1);
  if (w.stars)
    EXPECT_GE(m.stars, w.stars);
  else
    EXPECT_LE(m.stars, 10);
  if (w.storm) {
    EXPECT_LT(m.mean, 0.25f);      // dark...
    EXPECT_GT(m.texture, 0.006f);  // ...with the shapes of clouds in it
  }
  if (w.city == 12) {  // the moon's black sky: the Earth and the eclipse only where asked
    if (w.earth)
      EXPECT_GT(m.earth, 400);
    else
      EXPECT_LT(m.earth, 20);
    if (w.eclipse)
      EXPECT_GT(m.corona, 200);
    else
      EXPECT_LT(m.corona, 20);
  }
  const Color c = m.sky;
  switch (w.sky) {
    case Sky::Blue:
      EXPECT_GT(c.b, c.r + 0.2f);
      break;
    case Sky::Dusk:
      EXPECT_LT(m.mean, 0.5f);
      EXPECT_GT(c.b, c.g);
      break;
    case Sky::Grey:
      EXPECT_LT(std::fabs(c.b - c.r), 0.12f);
      EXPECT_GT(m.mean, 0.25f);
      EXPECT_LT(m.mean, 0.65f);
      break;
    case Sky::Warm:
      EXPECT_GT(c.r, c.b + 0.1f);
      break;
    case Sky::Any:
      break;
  }
}

Weather W(const char* name, int city, int choice, Sky sky) {
  return {name, city, choice, sky};
}
Weather WithStars(Weather w, int stars) {
  w.stars = stars;
  return w;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWeather, WeatherScreenshots,
    ::testing::Values(W("DowntownDay", 0, 0, Sky::Blue), W("DowntownDusk", 0, 1, Sky::Dusk),
                      WithStars(W("DowntownNight", 0, 2, Sky::Any), 60),
                      W("HarbourMorning", 3, 0, Sky::Blue),
                      Weather{"HarbourRain", 3, 1, Sky::Grey, 50},
                      Weather{"HarbourStorm", 3, 2, Sky::Any, 50, 0, 0, true},
                      W("WinterSun", 6, 0, Sky::Blue), Weather{"Snowfall", 6, 1, Sky::Grey, 0, 5},
                      Weather{"WinterNight", 6, 2, Sky::Any, 0, 2, 60},
                      W("CityNoon", 9, 0, Sky::Blue), W("CityHaze", 9, 1, Sky::Warm),
                      WithStars(W("CityNight", 9, 2, Sky::Any), 60),
                      WithStars(W("Moon", 12, 0, Sky::Any), 100),
                      Weather{"Earthrise", 12, 1, Sky::Any, 0, 0, 100, false, true},
                      Weather{"Eclipse", 12, 2, Sky::Any, 0, 0, 100, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rubble
