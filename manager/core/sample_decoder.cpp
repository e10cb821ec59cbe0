/*
 * Picks a decoder factory by the record's coding tag and passes it the whole record, leaving the
 * finer checks to it. A tag not listed gives null, so callers have to test the result.
 */
#include "manager/core/sample_decoder.h"

#include "manager/core/g711.h"
#include "manager/core/gsm610.h"
#include "manager/core/ima_adpcm.h"
#include "manager/core/ms_adpcm.h"
#include "manager/core/wide_pcm.h"

namespace manager {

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

}  // namespace manager
