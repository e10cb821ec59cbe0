// GSM 06.10 full-rate speech (format tag 0x31), mono, in the WAV49 layout: blocks of 65 bytes that
// hold two 260-bit frames of 160 samples each, the bits of every parameter least significant first.
#pragma once

#include <memory>

#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

// None for a header of other than one channel, a block align other than 65, or samples per block
// other than 320.
std::unique_ptr<SampleDecoder> Gsm610DecoderFor(const FormatRecord& format);

}  // namespace audio
