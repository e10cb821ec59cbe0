// The platform's audio codecs (the audio compression manager, msacm32) as the decoders of last
// resort: a coding that none of audio/codecs reads is converted to 16-bit PCM at its own rate and
// channels by whichever installed codec opens a stream from the file's whole format to it.
#pragma once

#include <memory>

#include "audio/codecs/sample_decoder.h"

namespace manager {

class AcmDecoders final : public audio::OtherDecoders {
 public:
  // Null when no codec opens the stream: a suggested format proves nothing, as a codec manager may
  // suggest one for a tag that no codec decodes.
  std::unique_ptr<audio::StreamDecoder> DecoderFor(const audio::FormatRecord& format) const override;
};

}  // namespace manager
