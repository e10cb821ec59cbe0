// Microsoft ADPCM (format tag 2), 4 bits per sample, 1 or 2 channels: each sample predicted from
// the two before it with one of the header's coefficient pairs, chosen per block and channel. A
// block starts with each channel's predictor, delta and first two samples (the older first); then
// one byte holds two codes, the high nibble first (channel 0 of a stereo frame).
#pragma once

#include <memory>

#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

// None for a header of other than 1 or 2 channels or 4 bits, whose block align cannot hold the
// block header or disagrees with its samples per block, or whose coefficient count is 0 or more
// than the chunk holds.
std::unique_ptr<SampleDecoder> MsAdpcmDecoderFor(const FormatRecord& format);

}  // namespace audio
