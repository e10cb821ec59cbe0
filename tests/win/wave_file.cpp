/*
 * Computes a sine tone as interleaved PCM samples, wraps it in a RIFF image with a format and a
 * data chunk, and writes that image to disk in one call. The tone path ends in the raw byte
 * writer, so both report success by the same test.
 */
#include "tests/win/wave_file.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/native/audio/wav_fixture.h"

namespace test {

namespace {

using audio::testing::Bytes;
using audio::testing::Chunk;
using audio::testing::Pcm;
using audio::testing::PutU16;
using audio::testing::Riff;

Bytes Samples(const Tone& t) {
  // Only whole frames count: 11025 Hz for 1000 ms gives 11025. The product must fit in 32 bits.
  const uint32_t frames = t.SampleRate * t.Milliseconds / 1000;
  Bytes out;
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2 * 3.141592653589793 * t.Hertz * i / t.SampleRate);
    for (unsigned c = 0; c < t.Channels; ++c) {
      // 8-bit WAV samples are unsigned around 128, so half scale stays within 64 to 192; 16-bit
      // ones are signed.
      if (t.BitsPerSample == 8) out.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
      else PutU16(out, static_cast<uint16_t>(std::lround(v * 32767)));
    }
  }
  return out;
}

}  // namespace

bool WriteToneFile(const std::wstring& path, const Tone& tone) {
  return WriteBytesFile(path, Riff({Chunk("fmt ", Pcm(static_cast<uint16_t>(tone.Channels), tone.SampleRate,
                                                      static_cast<uint16_t>(tone.BitsPerSample))),
                                    Chunk("data", Samples(tone))}));
}

bool WriteBytesFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == bytes.size();
}

}  // namespace test
