#include "tests/win/wave_file.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace test {

namespace {

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string Samples(const Tone& t) {
  const uint32_t frames = t.SampleRate * t.Milliseconds / 1000;
  std::string out;
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2 * 3.141592653589793 * t.Hertz * i / t.SampleRate);
    for (unsigned c = 0; c < t.Channels; ++c) {
      if (t.BitsPerSample == 8) out += static_cast<char>(128 + std::lround(v * 127));
      else Put16(out, static_cast<uint16_t>(std::lround(v * 32767)));
    }
  }
  return out;
}

std::string WaveBytes(const Tone& t) {
  const std::string data = Samples(t);
  const uint32_t blockAlign = t.Channels * t.BitsPerSample / 8;
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, t.Channels);
  Put32(out, t.SampleRate);
  Put32(out, t.SampleRate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, t.BitsPerSample);
  out += "data";
  Put32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

}  // namespace

bool WriteToneFile(const std::wstring& path, const Tone& tone) {
  const std::string bytes = WaveBytes(tone);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == bytes.size();
}

}  // namespace test
