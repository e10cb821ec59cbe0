// Test signals made in the test, and what the tests measure of what a PlayStream renders.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "audio/play_stream.h"

namespace audio::testing {

using Samples = std::vector<int16_t>;

inline Samples Tone(uint32_t rate, double seconds, double hz, double amplitude) {
  Samples s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<int16_t>(std::lrint(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
  }
  return s;
}

inline Samples Silence(uint32_t rate, double seconds) { return Samples(static_cast<size_t>(seconds * rate)); }

// Even noise of samples up to `amplitude`; its 10 ms pieces are never quiet.
inline Samples Noise(uint32_t rate, double seconds, int amplitude, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> sample(-amplitude, amplitude);
  Samples s(static_cast<size_t>(seconds * rate));
  for (int16_t& x : s) x = static_cast<int16_t>(sample(random));
  return s;
}

inline int Loudest(const Samples& s) {
  int loudest = 0;
  for (int16_t x : s) loudest = std::max(loudest, std::abs(int{x}));
  return loudest;
}

inline Samples Joined(std::initializer_list<Samples> parts) {
  Samples all;
  for (const Samples& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Everything the stream renders, asked for `chunk` frames at a time.
inline Samples RenderAll(PlayStream& stream, size_t chunk = 441) {
  Samples all, piece(chunk * stream.Channels());
  while (const size_t frames = stream.Render(piece)) all.insert(all.end(), piece.begin(), piece.begin() + frames * stream.Channels());
  return all;
}

// Rising zero crossings per second of a mono signal, between its first and its last one.
inline double Frequency(const Samples& s, uint32_t rate) {
  size_t first = 0, last = 0, count = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (count == 0) first = i;
      last = i;
      ++count;
    }
  }
  return count < 2 ? 0 : (count - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// The largest step between neighbouring samples: a click or a cut shows as a step no tone has.
inline int LargestStep(const Samples& s) {
  int step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// The smallest RMS over the signal's 10 ms pieces: a gap shows as a quiet piece.
inline double QuietestPiece(const Samples& s, uint32_t rate) {
  const size_t piece = rate / 100;
  double quietest = INFINITY;
  for (size_t at = 0; at + piece <= s.size(); at += piece) {
    double sum = 0;
    for (size_t i = at; i < at + piece; ++i) sum += static_cast<double>(s[i]) * s[i];
    quietest = std::min(quietest, std::sqrt(sum / static_cast<double>(piece)));
  }
  return quietest;
}

}  // namespace audio::testing
