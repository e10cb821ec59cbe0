#include "tests/win/sound_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/win/plugin.h"

namespace test {

namespace {

// The recording's format, as scripts/test.sh asks the recorder for it.
constexpr int64_t kRate = SoundSink::kRate;
constexpr int64_t kBytesPerFrame = 2;

// Longer than any sound a test waits for, plus the recorder's latency.
constexpr DWORD kPatienceMs = 10000;

int64_t FramesAt(DWORD ms) { return int64_t{ms} * kRate / 1000; }

std::wstring RecordingPath() {
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"VELT_SINK_RECORDING", path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

}  // namespace

SoundSink::SoundSink() {
  const std::wstring path = RecordingPath();
  if (path.empty()) {
    problem_ = "VELT_SINK_RECORDING names no recording: run the tests through scripts/test.sh";
    return;
  }
  // The recorder keeps writing while we read.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    problem_ = "cannot open the sink's recording VELT_SINK_RECORDING";
    return;
  }
  file_.reset(h);
  // The recorder writes nothing for a while after it starts.
  const int64_t before = Frames();
  const DWORD giveUp = GetTickCount() + kPatienceMs;
  while (Frames() == before && static_cast<LONG>(giveUp - GetTickCount()) > 0) PumpMessages(10);
  if (Frames() == before) problem_ = "the sink's recording does not grow: is the recorder running?";
  Mark();
}

int64_t SoundSink::Frames() const {
  LARGE_INTEGER size{};
  if (!file_ || !GetFileSizeEx(file_.get(), &size)) return 0;
  return size.QuadPart / kBytesPerFrame;
}

// The recording trails the sink by what the recorder has not yet written, more so on a busy
// machine; just after a write lands it trails least, so the mark is taken then.
void SoundSink::Mark() {
  const int64_t before = Frames();
  const DWORD giveUp = GetTickCount() + 200;
  while (Frames() == before && static_cast<LONG>(giveUp - GetTickCount()) > 0) Sleep(1);
  mark_ = Frames();
}

DWORD SoundSink::Elapsed() const { return static_cast<DWORD>((Frames() - mark_) * 1000 / kRate); }

std::vector<int16_t> SoundSink::Samples(DWORD fromMs, DWORD toMs) const {
  const int64_t first = mark_ + FramesAt(fromMs);
  const int64_t count = FramesAt(toMs) - FramesAt(fromMs);
  if (!file_) {
    ADD_FAILURE() << problem_;
    return {};
  }
  if (count <= 0) {
    ADD_FAILURE() << "no time between " << fromMs << " and " << toMs << " ms";
    return {};
  }
  const DWORD giveUp = GetTickCount() + toMs + kPatienceMs;
  while (Frames() < first + count) {
    if (static_cast<LONG>(giveUp - GetTickCount()) < 0) {
      ADD_FAILURE() << "the sink's recording stopped growing";
      return {};
    }
    PumpMessages(20);
  }

  std::vector<int16_t> samples(static_cast<size_t>(count));
  OVERLAPPED at{};
  const int64_t offset = first * kBytesPerFrame;
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  const DWORD bytes = static_cast<DWORD>(count * kBytesPerFrame);
  DWORD read = 0;
  if (!ReadFile(file_.get(), samples.data(), bytes, &read, &at) || read != bytes) {
    ADD_FAILURE() << "cannot read the sink's recording";
    return {};
  }
  return samples;
}

double SoundSink::Loudness(DWORD fromMs, DWORD toMs) const {
  const std::vector<int16_t> samples = Samples(fromMs, toMs);
  if (samples.empty()) return 0;
  double sum = 0;
  for (const int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace test
