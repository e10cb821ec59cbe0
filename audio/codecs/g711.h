// ITU-T G.711 A-law (format tag 6) and mu-law (7): one 8-bit code per sample, expanded by the
// recommendation's tables.
#pragma once

#include <memory>

#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

// None for a header without channels or with other than 8 bits per sample.
std::unique_ptr<SampleDecoder> G711DecoderFor(const FormatRecord& format);

}  // namespace audio
