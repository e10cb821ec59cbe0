// The one place that knows every coding's decoder: the reader and the hint's header text ask it which
// decoder a fmt chunk needs, and how a fact count cuts what that decoder gives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

// The decoder of the header's coding (CodingTag), or none for PCM of 8, 16 or 24 bits (drawn as the
// file holds it), for codings without a decoder, and for headers that no stream of their coding can
// have: channel counts, block aligns, samples per block or coefficient tables that do not fit it.
std::unique_ptr<SampleDecoder> DecoderFor(const FormatRecord& format);

// Whether the coding is one of ours (a header that fits none of its streams has no decoder all the
// same); the platform's codecs are asked for the others.
inline bool OursRead(uint16_t codingTag) {
  switch (codingTag) {
    case kFormatPcm:
    case kFormatIeeeFloat:
    case kFormatAdpcm:
    case kFormatAlaw:
    case kFormatMulaw:
    case kFormatImaAdpcm:
    case kFormatGsm610: return true;
    default: return false;
  }
}

// Whether a fact chunk's count may cut the frames a coding decodes (the rest of its last block is
// padding): the codings in blocks.
inline bool CutByFact(uint16_t formatTag) {
  return formatTag == kFormatAdpcm || formatTag == kFormatImaAdpcm || formatTag == kFormatGsm610;
}

// The frame count of a coded message that decodes to `decoded` frames: a fact count that is smaller
// cuts it (0 stands for none, as streaming writers leave it), a larger one is ignored; at most the
// count's 32 bits.
inline int32_t CountedFrames(uint64_t decoded, uint32_t fact) {
  if (fact != 0) decoded = std::min<uint64_t>(decoded, fact);
  return static_cast<int32_t>(std::min<uint64_t>(decoded, INT32_MAX));
}

}  // namespace audio
