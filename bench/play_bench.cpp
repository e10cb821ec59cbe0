// What playing costs. The time-scaling while a message plays: CPU time per second of sound heard, as
// a share of one core (core_percent), at each speed, for an 8 kHz mono message of voice-like sound.
// The look over a message that levelling and skipping take before it plays: per minute of message
// (ms_per_minute), at 8 kHz mono and 44.1 kHz stereo. A step of playing in order over 10 000 rows,
// which finds the row due by file: after the row started last, and after that row and the 5 000
// that followed it were deleted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "audio/memory_frames.h"
#include "audio/message_survey.h"
#include "audio/play_stream.h"
#include "manager/core/play_sequence.h"

namespace {

constexpr uint32_t kRate = 8000;
constexpr double kSeconds = 60;

// A voice's harmonics (a pitch that wanders round 120 Hz) in syllables four times a second, with a
// little noise.
std::vector<int16_t> VoiceLike() {
  std::mt19937 random(5);
  std::normal_distribution<double> noise(0, 300);
  std::vector<int16_t> s(static_cast<size_t>(kSeconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * std::numbers::pi * (120 + 20 * std::sin(2 * std::numbers::pi * 0.7 * t)) / kRate;
    double v = 0;
    for (int h = 1; h <= 12; ++h) v += std::sin(h * phase) / h;
    const double syllable = std::max(0.0, std::sin(2 * std::numbers::pi * 4 * t));
    s[i] = static_cast<int16_t>(std::lrint(6000 * syllable * v + noise(random)));
  }
  return s;
}

void TimeScaling(benchmark::State& state) {
  static const std::vector<int16_t> message = VoiceLike();
  const int percent = static_cast<int>(state.range(0));
  std::vector<int16_t> piece(1024);
  uint64_t heard = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    audio::MemoryFrames frames(message, 1, kRate);
    audio::PlayStream stream(frames, {.speedPercent = percent});
    while (const size_t n = stream.Render(piece)) {
      heard += n;
      benchmark::DoNotOptimize(piece.data());
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char label[64];
  std::snprintf(label, sizeof label, "core_percent=%.3f", 100 * seconds / (static_cast<double>(heard) / kRate));
  state.SetLabel(label);
}

void LookOver(benchmark::State& state) {
  const auto rate = static_cast<uint32_t>(state.range(0)), channels = static_cast<uint32_t>(state.range(1));
  static const std::vector<int16_t> voice = VoiceLike();
  std::vector<int16_t> message(voice.size() * rate / kRate * channels);
  for (size_t i = 0; i < message.size(); ++i) message[i] = voice[i / channels * kRate / rate];
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    audio::MemoryFrames frames(message, channels, rate);
    benchmark::DoNotOptimize(audio::Survey(frames));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char label[64];
  std::snprintf(label, sizeof label, "ms_per_minute=%.2f", 1000 * seconds / static_cast<double>(state.iterations()) / (kSeconds / 60));
  state.SetLabel(label);
}

class NamedRows : public manager::OrderRows {
 public:
  // Rows 0 to `rows` but those from `goneFrom` to before `goneTo`.
  NamedRows(size_t rows, size_t goneFrom, size_t goneTo) {
    for (size_t i = 0; i < rows; ++i)
      if (i < goneFrom || i >= goneTo) files_.push_back(L"~20261221_" + std::to_wstring(100000 + i) + L"_4951234567.wav");
  }
  size_t Count() const override { return files_.size(); }
  std::wstring File(size_t row) const override { return files_[row]; }
  bool Startable(size_t) const override { return true; }

 private:
  std::vector<std::wstring> files_;
};

// Arg 0: the row started last is still listed; 1: it and the 5 000 after it are gone.
void InOrderStep(benchmark::State& state) {
  constexpr size_t kRows = 10000, kLast = 2000;
  const NamedRows listed(kRows, 0, 0);
  const NamedRows left(kRows, kLast, state.range(0) ? kLast + 5001 : kLast);
  manager::PlaySequence sequence;
  for (auto _ : state) {
    sequence.Start();
    sequence.Started(listed, kLast);
    sequence.Ended();
    benchmark::DoNotOptimize(sequence.Due(left));
  }
}

BENCHMARK(LookOver)->Args({8000, 1})->Args({44100, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(TimeScaling)->Arg(200)->Arg(150)->Arg(125)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(InOrderStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
