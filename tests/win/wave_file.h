// Small WAV files written by the tests: a sine tone of a given length and format, or given bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Tone {
  unsigned SampleRate = 11025;
  unsigned BitsPerSample = 16;  // 8 or 16
  unsigned Channels = 1;
  unsigned Milliseconds = 1000;
  double Hertz = 440;
};

// Writes the tone at half of full scale; true when the whole file was written.
bool WriteToneFile(const std::wstring& path, const Tone& tone);
// Writes exactly these bytes; true when all were written.
bool WriteBytesFile(const std::wstring& path, const std::vector<uint8_t>& bytes);

}  // namespace test
