// 32-bit samples drawn at 16 bits: integer PCM by its top 16 bits, IEEE float by round(x * 32767)
// cut to the 16-bit range (NaN as 0).
#pragma once

#include <cstdint>
#include <memory>

#include "audio/codecs/sample_decoder.h"
#include "audio/wav_format.h"

namespace audio {

int16_t FloatSample(float x);

// For a coding tag of PCM or float at 32 bits per sample with channels; none otherwise.
std::unique_ptr<SampleDecoder> WidePcmDecoderFor(const FormatRecord& format);

}  // namespace audio
