#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/audio/voice_mixer.h"

namespace rubble {
namespace {

#if defined(__linux__)
// ALSA's library prints its own error lines to the terminal when it finds no
// card (eight of them, before SDL gives up on it); the game says what matters
// in one line of its own. Its printing goes to a handler that says nothing,
// set on the library SDL will load (the same copy, once loaded here).
void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&SilentAlsa);
}
#else
void QuietAlsa() {}
#endif

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  Close();
}

bool SdlAudioOutput::Open(VoiceMixer& mixer, int bufferFrames, std::string& error) {
  Close();
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  _subsystem = true;
  _mixer = &mixer;
  SDL_AudioSpec want{};
  want.freq = VoiceMixer::OutputFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (_device == 0) {
    error = SDL_GetError();
    Close();
    return false;
  }
  _channels = have.channels;
  const char* driver = SDL_GetCurrentAudioDriver();
  _driver = driver ? driver : "";
  SDL_PauseAudioDevice(_device, 0);
  _paused = false;
  return true;
}

void SdlAudioOutput::Close() {
  if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for a running callback
  _device = 0;
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystem = false;
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (_device == 0 || paused == _paused) return;
  _paused = paused;
  SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioOutput::Callback(void* userdata, uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  int frames = length / static_cast<int>(sizeof(float)) / self->_channels;
  self->_mixer->Render(reinterpret_cast<float*>(stream), frames, self->_channels);
}

}  // namespace rubble
