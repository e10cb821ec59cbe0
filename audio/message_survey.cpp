#include "audio/message_survey.h"

#include <algorithm>
#include <cstdlib>

#include "audio/busy_tone.h"

namespace audio {

namespace {

constexpr size_t kPieceFrames = 4096;

// Silences are found in pieces of 10 ms: a piece is quiet if all its samples are.
std::vector<FrameRange> LongQuiet(const std::vector<int32_t>& piecePeaks, uint32_t pieceFrames, int32_t peak, uint64_t frames,
                                  uint32_t rate) {
  std::vector<FrameRange> quiet;
  for (size_t i = 0; i < piecePeaks.size();) {
    if (int64_t{piecePeaks[i]} * 100 >= peak) {
      ++i;
      continue;
    }
    const size_t first = i;
    while (i < piecePeaks.size() && int64_t{piecePeaks[i]} * 100 < peak) ++i;
    const FrameRange r{uint64_t{first} * pieceFrames, std::min<uint64_t>(uint64_t{i} * pieceFrames, frames)};
    if (r.end - r.start > rate) quiet.push_back(r);
  }
  return quiet;
}

}  // namespace

MessageSurvey Survey(FrameSource& message) {
  const uint32_t channels = message.Channels(), rate = message.SampleRate();
  const uint32_t pieceFrames = std::max<uint32_t>(1, rate / 100);
  BusyToneFinder tone(rate);
  std::vector<int32_t> piecePeaks;
  MessageSurvey survey;
  std::vector<int16_t> piece(kPieceFrames * channels);
  uint64_t frame = 0;
  message.Seek(0);
  while (const size_t frames = message.Read(piece)) {
    for (size_t f = 0; f < frames; ++f, ++frame) {
      float mixed = 0;
      int32_t loudest = 0;
      for (uint32_t c = 0; c < channels; ++c) {
        const int16_t s = piece[f * channels + c];
        mixed += s;
        loudest = std::max(loudest, std::abs(int32_t{s}));
      }
      tone.Add(mixed, loudest);
      if (frame % pieceFrames == 0) piecePeaks.push_back(0);
      piecePeaks.back() = std::max(piecePeaks.back(), loudest);
      survey.peak = std::max(survey.peak, loudest);
    }
  }
  survey.longQuiet = LongQuiet(piecePeaks, pieceFrames, survey.peak, frame, rate);
  survey.voiceEnd = tone.ToneStart(survey.peak).value_or(frame);
  return survey;
}

std::vector<FrameRange> HeardRanges(const MessageSurvey& survey, uint64_t from, uint32_t sampleRate) {
  const uint64_t kept = (uint64_t{sampleRate} * 3 + 5) / 10;  // 0.3 s
  std::vector<FrameRange> heard{{from, std::max(from, survey.voiceEnd)}};
  for (const FrameRange& q : survey.longQuiet) {
    const uint64_t start = std::max(q.start, from), end = std::min(q.end, survey.voiceEnd);
    if (end <= start || end - start <= sampleRate) continue;
    // The last range runs on to the voice's end; the silence splits it.
    heard.back().end = start + kept;
    heard.push_back({end, survey.voiceEnd});
  }
  if (heard.size() > 1 && heard.back().start == heard.back().end) heard.pop_back();
  return heard;
}

}  // namespace audio
