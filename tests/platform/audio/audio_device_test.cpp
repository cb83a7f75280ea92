#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace rubble {
namespace {

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  Log::Sink old = Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
  {
    AudioMixer first;
    EXPECT_FALSE(first.hasDevice());
    std::vector<float> out(64, 1.0f);
    EXPECT_TRUE(first.RenderOffline(out.data(), 64));  // silent mixes still work
    EXPECT_EQ(out[10], 0.0f);
  }
  { AudioMixer second; }
  Log::SetSink(std::move(old));
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos);
}

TEST(AudioDeviceTest, DummyDriverOpensARealDevice) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "runs under SDL_AUDIODRIVER=dummy";
  AudioMixer mixer;
  EXPECT_TRUE(mixer.hasDevice());
  std::vector<float> out(16);
  EXPECT_FALSE(mixer.RenderOffline(out.data(), 16));  // the device thread owns the voices
}

}  // namespace
}  // namespace rubble
