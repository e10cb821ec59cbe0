/*
 * Turns a message file's header into the hint's text. Both hint functions read the last data chunk
 * through ReadMessageHeader, derive a frame count from it and divide by the sample rate to get the
 * duration. DetailsOf names the codings the program reads itself from the tag, and asks the other
 * decoders about the rest. A missing name or length ends as kFormatUnknown, whereas a recording in
 * progress falls back to a zero duration.
 */
#include "manager/core/message_header.h"

#include <memory>

#include "audio/decoder_for.h"
#include "audio/integer_errors.h"
#include "manager/core/message_row.h"

namespace manager {
namespace {

std::wstring DurationText(int64_t seconds) {
  const auto two = [](int64_t n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); };
  // Minutes are taken within the hour: 3671 seconds give 1, 1 and 11, shown as 1:01:11, while 61
  // seconds give 1:01.
  const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  if (hours > 0) return std::to_wstring(hours) + L":" + two(minutes) + L":" + two(rest);
  return std::to_wstring(minutes) + L":" + two(rest);
}

// The format's name in the hint; empty for one that is not read.
std::wstring FormatName(uint16_t coding, uint16_t bits) {
  switch (coding) {
    case audio::kFormatPcm:
      if (bits == 8 || bits == 16 || bits == 24 || bits == 32) return L"PCM " + std::to_wstring(bits) + L" бит";
      return {};
    case audio::kFormatIeeeFloat: return bits == 32 ? L"float 32 бит" : L"";
    case audio::kFormatAdpcm: return L"MS ADPCM";
    case audio::kFormatImaAdpcm: return L"IMA ADPCM";
    case audio::kFormatAlaw: return L"G.711 A-law";
    case audio::kFormatMulaw: return L"G.711 mu-law";
    case audio::kFormatGsm610: return L"GSM 6.10";
    default: return {};
  }
}

// A coding's name in the hint and its length as the header tells it.
struct Described {
  std::wstring Name;
  std::optional<int64_t> Frames;
};

// A coding decoded elsewhere.
Described DescribedElsewhere(const audio::DataChunk& data, const audio::OtherDecoders* others) {
  // The decoder is made only to learn whether a codec takes the format and what it is called; it
  // is released on return with nothing decoded.
  const std::unique_ptr<audio::StreamDecoder> decoder = others ? others->DecoderFor(data.Format) : nullptr;
  if (!decoder) return {};
  const audio::WavFormat format = data.Format.Format();
  std::optional<int64_t> frames;
  if (data.Fact != 0) frames = data.Fact;
  else if (format.AvgBytesPerSec != 0) frames = uint64_t{data.Bytes} * format.SamplesPerSec / format.AvgBytesPerSec;
  return {decoder->Name(), frames};
}

std::wstring ChannelsText(uint16_t channels) {
  if (channels == 1) return L"моно";
  if (channels == 2) return L"стерео";
  return std::to_wstring(channels) + L" кан.";
}

}  // namespace

std::optional<audio::DataChunk> ReadMessageHeader(audio::ByteSource& file) {
  try {
    // Only the reader's two error types become an empty result; any other exception reaches the
    // caller.
    return audio::LastDataChunk(file, {});
  } catch (const audio::WavError&) {
  } catch (const audio::IntegerError&) {
  }
  return std::nullopt;
}

std::optional<int64_t> FrameCount(const audio::DataChunk& data) {
  const audio::WavFormat format = data.Format.Format();
  // A zero rate yields no count, which keeps DetailsOf from dividing by it.
  if (format.Channels == 0 || format.SamplesPerSec == 0) return std::nullopt;
  const std::unique_ptr<audio::SampleDecoder> decoder = audio::DecoderFor(data.Format);
  if (!decoder && data.PcmBytesPerFrame() == 0) return std::nullopt;
  return data.Frames(decoder.get());
}

std::wstring DetailsOf(audio::ByteSource& file, const audio::OtherDecoders* others) {
  if (file.Size() < static_cast<uint64_t>(kEmptyBelow)) return L"пустое сообщение";
  const std::optional<audio::DataChunk> header = ReadMessageHeader(file);
  if (!header) return kFormatUnknown;
  const audio::WavFormat format = header->Format.Format();
  // A zero rate takes the first branch whatever the coding, because FrameCount then returns
  // nothing and the division below is never reached.
  const Described coding = audio::OursRead(header->Format.CodingTag()) || format.SamplesPerSec == 0
                               ? Described{FormatName(header->Format.CodingTag(), format.BitsPerSample),
                                           FrameCount(*header)}
                               : DescribedElsewhere(*header, others);
  const std::wstring& name = coding.Name;
  const std::optional<int64_t>& frames = coding.Frames;
  if (name.empty() || !frames) return kFormatUnknown;
  return DurationText(*frames / format.SamplesPerSec) + L", " + std::to_wstring(format.SamplesPerSec) + L" Гц, " +
         name + L", " + ChannelsText(format.Channels);
}

std::wstring RecordingDetailsOf(audio::ByteSource& file) {
  const std::optional<audio::DataChunk> header = ReadMessageHeader(file);
  const std::optional<int64_t> frames = header ? FrameCount(*header) : std::nullopt;
  const uint32_t rate = header ? header->Format.Format().SamplesPerSec : 0;
  // Any gap, be it no header, no count or a zero rate, shows as 0:00, since the header may not be
  // complete while recording goes on.
  return L"идёт запись, " + DurationText(frames && rate ? *frames / rate : 0);
}

}  // namespace manager
