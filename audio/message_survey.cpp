/*
 * Reads a message once in 10 ms pieces, keeping each piece's loudest sample and passing the same
 * piece to the busy tone finder. Quiet is judged against the peak of the whole message, so
 * silences and the tone's start are worked out only after the last piece. The resulting frame
 * ranges let the heard parts be cut anew for any start frame without another read.
 */
#include "audio/message_survey.h"

#include <algorithm>
#include <cstdlib>

#include "audio/busy_tone.h"

namespace audio {

namespace {

// Fills `piece` but at the message's end; how many frames.
size_t ReadPiece(FrameSource& message, std::span<int16_t> piece) {
  const uint32_t channels = message.Channels();
  size_t frames = 0;
  while (frames * channels < piece.size()) {
    // A read may give fewer frames than asked; reading on keeps every piece but the last full, as
    // LongQuiet multiplies piece indexes into frames.
    const size_t read = message.Read(piece.subspan(frames * channels));
    if (read == 0) break;
    frames += read;
  }
  return frames;
}

// Silences are found in pieces of 10 ms: a piece is quiet if all its samples are.
std::vector<FrameRange> LongQuiet(const std::vector<int32_t>& piecePeaks, uint32_t pieceFrames, int32_t peak, uint64_t frames,
                                  uint32_t rate) {
  std::vector<FrameRange> quiet;
  for (size_t i = 0; i < piecePeaks.size();) {
    // With a peak of 20000, a piece of 199 is quiet and one of 200 is not. With a peak of 0 no
    // piece is quiet, so a wholly silent message has no long silences.
    if (int64_t{piecePeaks[i]} * 100 >= peak) {
      ++i;
      continue;
    }
    const size_t first = i;
    while (i < piecePeaks.size() && int64_t{piecePeaks[i]} * 100 < peak) ++i;
    // The last piece may be short, so the end is held to the frames really read.
    const FrameRange r{uint64_t{first} * pieceFrames, std::min<uint64_t>(uint64_t{i} * pieceFrames, frames)};
    if (r.end - r.start > rate) quiet.push_back(r);
  }
  return quiet;
}

}  // namespace

MessageSurvey Survey(FrameSource& message) {
  const uint32_t channels = message.Channels(), rate = message.SampleRate();
  const uint32_t pieceFrames = std::max<uint32_t>(1, rate / 100);
  BusyToneFinder tone(rate, channels);
  std::vector<int32_t> piecePeaks;
  std::vector<int16_t> piece(size_t{pieceFrames} * channels);
  uint64_t frames = 0;
  message.Seek(0);
  while (const size_t read = ReadPiece(message, piece)) {
    const std::span<const int16_t> samples(piece.data(), read * channels);
    int32_t loudest = 0;
    // Widened first, so that -32768 has the magnitude 32768.
    for (int16_t s : samples) loudest = std::max(loudest, std::abs(int32_t{s}));
    piecePeaks.push_back(loudest);
    tone.Add(samples, loudest);
    frames += read;
  }
  MessageSurvey survey;
  for (int32_t p : piecePeaks) survey.peak = std::max(survey.peak, p);
  survey.longQuiet = LongQuiet(piecePeaks, pieceFrames, survey.peak, frames, rate);
  survey.voiceEnd = tone.ToneStart(survey.peak).value_or(frames);
  return survey;
}

std::vector<FrameRange> HeardRanges(const MessageSurvey& survey, uint64_t from, uint32_t sampleRate) {
  const uint64_t kept = (uint64_t{sampleRate} * 3 + 5) / 10;  // 0.3 s
  std::vector<FrameRange> heard{{from, std::max(from, survey.voiceEnd)}};
  for (const FrameRange& q : survey.longQuiet) {
    const uint64_t start = std::max(q.start, from), end = std::min(q.end, survey.voiceEnd);
    // Cutting by `from` and the voice's end can shorten or empty a silence, so its length is
    // tested again; the first test keeps the unsigned difference from wrapping.
    if (end <= start || end - start <= sampleRate) continue;
    // The last range runs on to the voice's end; the silence splits it.
    heard.back().end = start + kept;
    // At 8000 Hz, a silence 16000-40000 in a voice ending at 80000 gives 0-18400 and 40000-80000.
    heard.push_back({end, survey.voiceEnd});
  }
  // A silence that reaches the voice's end leaves an empty range behind it; a sole range stays
  // even when empty.
  if (heard.size() > 1 && heard.back().start == heard.back().end) heard.pop_back();
  return heard;
}

}  // namespace audio
