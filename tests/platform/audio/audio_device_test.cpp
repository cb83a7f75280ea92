#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/audio.h"
#include "platform/log.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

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

TEST(AudioDeviceTest, TheSoundLibraryKeepsItsOwnComplaintsToItself) {
  // Opening the ALSA driver on a machine without a card makes its library
  // print error lines of its own; the game's one line is all a player sees.
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  test::TempDir dir;
  const std::string path = (dir.path() / "stderr.txt").string();
  std::fflush(stderr);
  int keep = dup(2);
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, 2);
  close(file);
  Log::Sink old = Log::SetSink([](LogLevel, std::string_view) {});
  { AudioMixer mixer; }
  Log::SetSink(std::move(old));
  std::fflush(stderr);
  dup2(keep, 2);
  close(keep);
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

TEST(AudioDeviceTest, DummyDriverOpensARealDevice) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "runs under SDL_AUDIODRIVER=dummy";
  AudioMixer mixer;
  EXPECT_TRUE(mixer.hasDevice());
  std::vector<float> out(16);
  EXPECT_FALSE(mixer.RenderOffline(out.data(), 16));  // the device thread owns the voices
}

class DummyDeviceTest : public test::EngineTest {};

// The real device path: SDL's audio thread drains the commands, plays the
// voices and reports them done, so the sources go quiet by themselves.
TEST_F(DummyDeviceTest, VoicesPlayOutOnTheAudioThread) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "runs under SDL_AUDIODRIVER=dummy";
  AudioMixer mixer(AudioMixerSettings{AudioDevice::Sdl, 4, 512});
  ASSERT_TRUE(mixer.hasDevice());
  auto* source = SceneObject::Create("sfx")->AddComponent<AudioSource>();
  auto clip = AudioClip::Create("blip", std::vector<float>(2400, 0.1f));  // 50 ms
  for (int i = 0; i < 6; ++i) source->PlayOneShot(clip);                  // more than the cap
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(mixer.played().empty());  // only the null device records
  // Generous guard against a stuck device; the pass condition is only that it ends.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source->isPlaying() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST_F(DummyDeviceTest, APausedApplicationHoldsTheDeviceSilent) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "runs under SDL_AUDIODRIVER=dummy";
  AudioMixer mixer(AudioMixerSettings{AudioDevice::Sdl, 4, 512});
  ASSERT_TRUE(mixer.hasDevice());
  Application::SetPaused(true);
  mixer.BeginFrame();
  auto* source = SceneObject::Create("sfx")->AddComponent<AudioSource>();
  source->PlayOneShot(AudioClip::Create("blip", std::vector<float>(480, 0.1f)));  // 10 ms
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(source->isPlaying());  // the audio thread has not run it
  Application::SetPaused(false);
  mixer.BeginFrame();
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source->isPlaying() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace rubble
