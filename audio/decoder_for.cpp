/*
 * Maps a header's coding tag to the factory that checks the rest of the header, so null comes back
 * both for a tag without a case here and for a header its factory refuses.
 */
#include "audio/decoder_for.h"

#include "audio/codecs/g711.h"
#include "audio/codecs/gsm610.h"
#include "audio/codecs/ima_adpcm.h"
#include "audio/codecs/ms_adpcm.h"
#include "audio/codecs/wide_pcm.h"

namespace audio {

std::unique_ptr<SampleDecoder> DecoderFor(const FormatRecord& format) {
  switch (format.CodingTag()) {
    case kFormatPcm:
    case kFormatIeeeFloat: return WidePcmDecoderFor(format);
    case kFormatAdpcm: return MsAdpcmDecoderFor(format);
    case kFormatAlaw:
    case kFormatMulaw: return G711DecoderFor(format);
    case kFormatImaAdpcm: return ImaAdpcmDecoderFor(format);
    case kFormatGsm610: return Gsm610DecoderFor(format);
    default: return nullptr;
  }
}

}  // namespace audio
