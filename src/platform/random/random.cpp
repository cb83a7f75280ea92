#include "platform/random/random.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "platform/scene/statics.h"

namespace rubble {
namespace {
uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
std::optional<uint32_t> gForced;
uint32_t gForcedReseeds = 0;
// The reseeds of the running scene, and those a rebuilt scene replays.
std::vector<uint32_t> gSceneSeeds, gReplay;
size_t gReplayNext = 0;
bool gReplayArmed = false;

uint32_t ClockSeed() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&tt, &local);
  // Ticks of 100 ns since 0001-01-01 in local time: unix ticks plus the epoch
  // offset plus the zone's offset.
  const int64_t kEpochTicks = 621355968000000000LL;
  int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  int64_t ticks = unixTicks + kEpochTicks + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
  return static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
}

// Each scene starts a fresh log, or, when a rebuild asked for it, replays the last.
const bool kSceneSeeds = Statics::Register(StaticLifetime::Scene, [] {
  if (gReplayArmed)
    gReplay = gSceneSeeds;
  else
    gReplay.clear();
  gReplayArmed = false;
  gReplayNext = 0;
  gSceneSeeds.clear();
});
}  // namespace

void Random::InitState(uint32_t seed) {
  // Spread the seed over the state as the common Mersenne-style initialiser does.
  s[0] = seed;
  s[1] = s[0] * 1812433253u + 1u;
  s[2] = s[1] * 1812433253u + 1u;
  s[3] = s[2] * 1812433253u + 1u;
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

void Random::ReseedFromClock() {
  uint32_t seed;
  if (gReplayNext < gReplay.size()) {
    seed = gReplay[gReplayNext++];
  } else if (gForced) {
    // Like a clock that ticks on between calls: each reseed of a run gets its
    // own value, and the whole run repeats for the same seed.
    seed = *gForced + 0x9E3779B9u * gForcedReseeds++;
  } else {
    seed = ClockSeed();
  }
  gSceneSeeds.push_back(seed);
  InitState(seed);
}

Random::State Random::Save() {
  return {{s[0], s[1], s[2], s[3]}};
}

void Random::Restore(const State& state) {
  for (int i = 0; i < 4; ++i) s[i] = state.words[i];
}

void Random::ReplaySeedsOnNextLoad() {
  gReplayArmed = true;
}

void Random::ForceSeed(std::optional<uint32_t> seed) {
  gForced = seed;
  gForcedReseeds = 0;
}
std::optional<uint32_t> Random::ForcedSeed() {
  return gForced;
}

uint32_t Random::Next() {
  uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

float Random::value() {
  // 23 random bits over [0, 1], both ends reachable.
  return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Range(float a, float b) {
  return a + (b - a) * value();
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = p.Magnitude();
    if (m > 1e-3f) return p / m;
  }
}

Quaternion Random::rotation() {
  // Uniform rotation (Shoemake).
  float u1 = value(), u2 = value() * 2 * Mathf::PI, u3 = value() * 2 * Mathf::PI;
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
      .Normalized();
}

}  // namespace rubble
