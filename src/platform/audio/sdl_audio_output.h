#pragma once
#include <cstdint>
#include <string>

namespace rubble {

class VoiceMixer;

// The default SDL audio device, opened for 48 kHz stereo float output. SDL's
// audio thread calls back into the voice mixer for every block.
class SdlAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens and starts the device; on failure returns false with the reason.
  bool Open(VoiceMixer& mixer, int bufferFrames, std::string& error);
  void Close();
  // Holds the device silent (the app is in the background) or lets it play.
  void SetPaused(bool paused);
  bool isOpen() const { return _device != 0; }
  const std::string& driverName() const { return _driver; }

 private:
  static void Callback(void* userdata, uint8_t* stream, int length);
  uint32_t _device = 0;
  bool _subsystem = false;
  int _channels = 2;
  bool _paused = false;
  VoiceMixer* _mixer = nullptr;
  std::string _driver;
};

}  // namespace rubble
