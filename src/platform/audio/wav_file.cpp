/*
 * Writes a clip to disk as a 44-byte RIFF header followed by its samples, splitting each number
 * into bytes low end first, so the host's byte order does not matter.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace rubble {
namespace {
void Put16(std::ofstream& f, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void Put32(std::ofstream& f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xffff));
  Put16(f, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error) {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  const uint32_t rate = static_cast<uint32_t>(clip.frequency());
  const uint32_t dataBytes = static_cast<uint32_t>(clip.sampleCount()) * 2;
  f.write("RIFF", 4);
  // Counts the bytes after this field: 100 samples give 200 data bytes and a size of 236.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, rate);
  Put32(f, rate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (float s : clip.samples()) {
    // Without the clamp, a sample of 1.5 would scale to 49151 and wrap negative in 16 bits.
    float c = std::clamp(s, -1.0f, 1.0f);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace rubble
