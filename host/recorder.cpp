/*
 * Writes a WAV file whose header goes down twice: the constructor puts placeholder sizes in front,
 * Append adds samples behind them and counts them, and HangUp seeks back to write the header again
 * with sizes computed from that count. The file handle doubles as the state: once it is
 * INVALID_HANDLE_VALUE, writes and a second HangUp do nothing.
 */
#include "host/recorder.h"

#include <cstdint>
#include <vector>

namespace host {

namespace {

constexpr DWORD kRate = 8000;
constexpr DWORD kHeaderBytes = 44;

// Lowest byte first, as RIFF stores numbers: 8000 (0x1F40) becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& to, uint32_t v) {
  for (int i = 0; i < 4; ++i) to.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& to, uint16_t v) {
  to.push_back(static_cast<uint8_t>(v));
  to.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& to, const char* tag) { to.insert(to.end(), tag, tag + 4); }

// The fields must add up to kHeaderBytes: 12 for RIFF, 24 for fmt and 8 for data.
std::vector<uint8_t> Header(uint32_t riffSize, uint32_t dataSize) {
  std::vector<uint8_t> h;
  h.reserve(kHeaderBytes);
  PutTag(h, "RIFF");
  Put32(h, riffSize);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, 16);
  Put16(h, 1);
  Put16(h, 1);
  Put32(h, kRate);
  Put32(h, kRate * 2);
  Put16(h, 2);
  Put16(h, 16);
  PutTag(h, "data");
  Put32(h, dataSize);
  return h;
}

}  // namespace

Recorder::Recorder(const std::wstring& path)
    : file_(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr)) {
  const std::vector<uint8_t> header = Header(0xFFFFFFFF, 0xFFFFFFFF);
  Write(header.data(), kHeaderBytes);
}

// A 400 Hz square wave at a third of full scale.
void Recorder::Append(DWORD ms) {
  std::vector<uint8_t> samples;
  // samples_ runs on across calls, so the wave keeps its phase between appends. The sign flips
  // every 10 samples, and 8000 / 20 gives the 400 Hz.
  for (DWORD i = 0; i < kRate * ms / 1000; ++i, ++samples_)
    Put16(samples, static_cast<uint16_t>(samples_ / 10 % 2 ? 11000 : -11000));
  Write(samples.data(), static_cast<DWORD>(samples.size()));
}

void Recorder::HangUp() {
  if (!Recording()) return;
  // The RIFF size leaves out its own tag and size field: 8000 samples give 36 + 16000 = 16036, and
  // 16000 for the data.
  const std::vector<uint8_t> header = Header(kHeaderBytes - 8 + samples_ * 2, samples_ * 2);
  SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
  Write(header.data(), kHeaderBytes);
  CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

void Recorder::Write(const void* bytes, DWORD size) {
  DWORD written = 0;
  if (Recording()) WriteFile(file_, bytes, size, &written, nullptr);
}

}  // namespace host
