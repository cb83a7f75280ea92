#include "app/game_app.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "app/game_hooks.h"
#include "app/script.h"
#include "app/session_recorder.h"
#include "app/sound_summary.h"
#include "app/stats_recorder.h"
#include "app/systems.h"
#include "city/combine_shatter_mesh.h"
#include "city/debris_collisions.h"
#include "content/scenes/main_scene.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace rubble {

const char* GameApp::Version() {
  return "0.1.0";
}

namespace {
constexpr std::size_t kMaxScriptSize = 16 * 1024 * 1024;
constexpr float kRecordedFrameTime = 1.0f / 60.0f;
}  // namespace

// A recorded session's own settings fill in what the command line leaves
// open; a recording gets a seed and a fixed frame time so it can replay.
void GameApp::ApplySessionSettings() {
  if (!_cl.scriptFile.empty()) {
    _scriptRead = static_cast<int>(ReadSmallFile(_cl.scriptFile, kMaxScriptSize, _scriptText));
    SessionSettings s = ReadSessionSettings(_scriptText);
    if (!_cl.seed) _cl.seed = s.seed;
    if (_cl.fixedDt <= 0 && s.frameTime) _cl.fixedDt = *s.frameTime;
    if (_cl.width <= 0 && _cl.height <= 0) _cl.width = s.width, _cl.height = s.height;
    if (!_cl.city) _cl.city = s.city;
    if (s.weather) Preferences::SetInt("Weather", *s.weather);
    if (s.background) Preferences::SetInt("Background", *s.background);
  }
  if (!_cl.recordFile.empty()) {
    if (!_cl.seed) _cl.seed = std::random_device{}();
    if (_cl.fixedDt <= 0) {
      _cl.fixedDt = kRecordedFrameTime;
      _paced = true;
    }
  }
}

GameApp::GameApp(const CommandLine& cl) : _cl(cl) {
  // Under a file-size limit a write past it fails (EFBIG) instead of killing
  // the game; the save, screenshot or stats file then reports its failure.
  std::signal(SIGXFSZ, SIG_IGN);
  auto dir = ResolveConfigDirectory(cl.configDir);
  _prefs = std::make_unique<PreferenceStore>(dir);
  PreferenceStore::SetCurrent(_prefs.get());
  Device::SetConfigDirectory(dir);
  ApplySessionSettings();
  const CommandLine& c = _cl;
  Random::ForceSeed(c.seed);
  Random::ReseedFromClock();
  Screen::SetSize(c.width > 0 ? c.width : 1280, c.height > 0 ? c.height : 720);
  if (!c.headless) {
    // The offscreen driver gives a real GL context without a display.
    if (c.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    if (c.width > 0) options.width = c.width;
    if (c.height > 0) options.height = c.height;
    options.fullscreen =
        c.fullscreen.value_or(Preferences::GetInt(WindowSystem::kFullscreenKey, 0) != 0);
    options.vsync = !c.offscreen;
    _window = Window::Create(options, _windowError);
  }
  if (!c.screenshotFile.empty() && c.headless)
    Log::Warning("--screenshot needs a picture: run with --offscreen instead of --headless");
  _engine = std::make_unique<Engine>();
  InstallSystems(*_engine, c, _window);
}

GameApp::~GameApp() {
  if (_trimSubscription) SceneManager::UnsubscribeSceneLoaded(_trimSubscription);
  _engine.reset();
  PreferenceStore::SetCurrent(nullptr);
}

int GameApp::Run() {
  if (!_cl.headless && !_window) {
    Log::Error(_windowError + " (--headless runs without a picture)");
    return 1;
  }
  if (!_cl.scriptFile.empty()) {
    auto read = static_cast<FileRead>(_scriptRead);
    if (read != FileRead::Ok) {
      Log::Error("cannot read the script " + Log::Quote(_cl.scriptFile, 200) +
                 (read == FileRead::NotAFile   ? ": it is not a file"
                  : read == FileRead::TooLarge ? ": it is larger than 16 MB"
                  : read == FileRead::Missing  ? ": there is no such file"
                                               : ""));
      return 2;
    }
    ParsedScript script = ParseScript(_scriptText);
    if (!script.error.empty()) {
      Log::Error(Log::Quote(_cl.scriptFile, 200) + ": " + script.error);
      return 2;
    }
    // Before the interface, so it sees this frame's scripted pointer.
    _engine->AddSystemBefore<ScriptRunner, UiSystem>(script.actions, GameScriptHooks());
  }
  StatsRecorder* stats = nullptr;
  if (!_cl.statsFile.empty() || _cl.summary) {
    stats = &_engine->AddSystem<StatsRecorder>(_cl.statsFile, GameCountersNow);
    if (!stats->ok()) return 2;
  }
  if (_cl.city) Preferences::SetInt("City", *_cl.city);
  SessionRecorder* recorder = nullptr;
  if (!_cl.recordFile.empty()) {
    SessionSettings s;
    s.seed = _cl.seed;
    s.frameTime = _cl.fixedDt;
    s.width = Screen::width();
    s.height = Screen::height();
    s.city = Preferences::GetInt("City", 0);
    s.weather = Preferences::GetInt("Weather", 0);
    s.background = Preferences::GetInt("Background", 0);
    // After any script, so a scripted run records what it played.
    recorder = &_engine->AddSystemBefore<SessionRecorder, UiSystem>(_cl.recordFile, s);
    if (!recorder->ok()) return 2;
  }
  CombineShatterMesh::_mergeEnabled = !_cl.noMerge;
  if (_cl.debrisCollisions) DebrisCollisions::Set(*_cl.debrisCollisions);
  SetShatterAllOnStart(_cl.shatterAll);
  RegisterMainScene();
  // A reload frees a whole scene at once and builds the next in other
  // places, so the heap keeps ever more freed pages between its live blocks
  // (resident memory rose by a quarter over 300 reloads with the heap in use
  // flat), and the physics solver keeps pools as large as the busiest step
  // so far. After each load both are handed back, so memory stays level.
  _trimSubscription = SceneManager::SubscribeSceneLoaded([](const std::string&) {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->ReleaseSpareMemory();
    malloc_trim(0);
  });
  if (!SceneManager::LoadSceneNow(kMainScene)) return 1;
  _engine->Run(_cl.frames, _cl.fixedDt, _paced);
  if (stats && _cl.summary) {
    std::fputs(stats->Summary().c_str(), stdout);
    std::fputs(SoundSummary(_engine->GetSystem<AudioMixer>()).c_str(), stdout);
  }
  // A file asked for and not written is a failed run, never a quiet success.
  bool written = !stats || stats->Finish();
  if (recorder && !recorder->Finish()) written = false;
  if (auto* renderer = _engine->GetSystem<RenderSystem>()) {
    if (renderer->drawing() && renderer->screenshotPending())
      Log::Error("the run ended before frame " + std::to_string(_cl.screenshotFrame) +
                 ": no screenshot was saved to " + Log::Quote(_cl.screenshotFile, 200));
    written = written && renderer->failedScreenshots() == 0 &&
              !(renderer->drawing() && renderer->screenshotPending());
  }
  if (!written) return 4;
  auto* runner = _engine->GetSystem<ScriptRunner>();
  return runner && runner->failures() > 0 ? 3 : 0;
}

}  // namespace rubble
