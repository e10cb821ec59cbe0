// IMA/DVI ADPCM in WAVE (format tag 0x11), 4 bits per sample: blocks that start with each channel's
// first sample and step index, then the channels' codes in turn, 8 samples (4 bytes) of a channel
// at a time, the low nibble of each byte first.
#pragma once

#include <memory>

#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

// None for a header without channels, of other than 4 bits, or whose block align is not a block
// header and whole groups of every channel, or disagrees with its samples per block.
std::unique_ptr<SampleDecoder> ImaAdpcmDecoderFor(const FormatRecord& format);

}  // namespace audio
