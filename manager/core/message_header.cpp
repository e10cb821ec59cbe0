#include "manager/core/message_header.h"

#include <algorithm>
#include <array>

#include "audio/buffered_source.h"
#include "audio/decoder_for.h"
#include "audio/little_endian.h"
#include "audio/riff_chunks.h"
#include "manager/core/message_row.h"

namespace manager {
namespace {

class HeaderWalk {
 public:
  explicit HeaderWalk(audio::ByteSource& file) : in_(file) {}

  std::optional<MessageHeader> Run() {
    audio::ChunkInfo riff;
    if (!audio::DescendRiff(in_, audio::FourCC("WAVE"), riff)) return std::nullopt;
    audio::ChunkInfo chunk;
    while (audio::DescendChild(in_, riff, chunk)) {
      if (chunk.Id == audio::FourCC("data")) return TakeData(riff, chunk);
      if (chunk.End() > riff.End()) return std::nullopt;
      if (chunk.Id == audio::FourCC("fmt ") && !TakeFormat(chunk)) return std::nullopt;
      if (chunk.Id == audio::FourCC("fact")) TakeFact(chunk);
      audio::Ascend(in_, chunk);
    }
    return std::nullopt;
  }

 private:
  // The data chunk ends the walk: its samples are not read.
  std::optional<MessageHeader> TakeData(const audio::ChunkInfo& riff, const audio::ChunkInfo& chunk) {
    if (!hasFormat_) return std::nullopt;
    const uint64_t held = in_.Size() > chunk.DataOffset ? in_.Size() - chunk.DataOffset : 0;
    header_.DataBytes = std::min<uint64_t>(chunk.Size, held);
    if (chunk.DataOffset + header_.DataBytes > riff.End()) return std::nullopt;
    return header_;
  }

  bool TakeFormat(const audio::ChunkInfo& chunk) {
    if (hasFormat_) return true;
    const size_t bytes = std::min<size_t>(chunk.Size, audio::FormatRecord::kBytes);
    if (bytes < 16 || in_.Read(header_.Format.Bytes.data(), bytes) < bytes) return false;
    header_.Format.Size = static_cast<uint32_t>(bytes);
    hasFormat_ = true;
    return true;
  }

  void TakeFact(const audio::ChunkInfo& chunk) {
    std::array<uint8_t, 4> count{};
    if (header_.FactFrames || chunk.Size < count.size() || in_.Read(count.data(), count.size()) < count.size())
      return;
    header_.FactFrames = audio::LoadU32(count.data());
  }

  audio::BufferedSource in_;
  MessageHeader header_;
  bool hasFormat_ = false;
};

std::wstring DurationText(int64_t seconds) {
  const auto two = [](int64_t n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); };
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

std::wstring ChannelsText(uint16_t channels) {
  if (channels == 1) return L"моно";
  if (channels == 2) return L"стерео";
  return std::to_wstring(channels) + L" кан.";
}

}  // namespace

std::optional<MessageHeader> ReadMessageHeader(audio::ByteSource& file) { return HeaderWalk(file).Run(); }

// As the reader counts: PCM and float by the bytes per frame of the header's rates; the other
// codings by what their bytes decode to, cut by a smaller fact count.
std::optional<int64_t> FrameCount(const MessageHeader& header) {
  const audio::WavFormat format = header.Format.Format();
  const uint16_t coding = header.Format.CodingTag();
  if (format.Channels == 0 || format.SamplesPerSec == 0) return std::nullopt;
  if (coding == audio::kFormatPcm || coding == audio::kFormatIeeeFloat) {
    const uint32_t perFrame = format.AvgBytesPerSec / format.SamplesPerSec;
    if (perFrame == 0) return std::nullopt;
    return std::min<uint64_t>(header.DataBytes / perFrame, INT32_MAX);
  }
  const std::unique_ptr<audio::SampleDecoder> decoder = audio::DecoderFor(header.Format);
  if (!decoder) return std::nullopt;
  const uint32_t fact = audio::CutByFact(format.FormatTag) ? header.FactFrames.value_or(0) : 0;
  return audio::CountedFrames(decoder->FramesOfBytes(header.DataBytes), fact);
}

std::wstring DetailsOf(audio::ByteSource& file) {
  if (file.Size() < static_cast<uint64_t>(kEmptyBelow)) return L"пустое сообщение";
  const std::optional<MessageHeader> header = ReadMessageHeader(file);
  if (!header) return kFormatUnknown;
  const audio::WavFormat format = header->Format.Format();
  const std::wstring name = FormatName(header->Format.CodingTag(), format.BitsPerSample);
  const std::optional<int64_t> frames = FrameCount(*header);
  if (name.empty() || !frames) return kFormatUnknown;
  return DurationText(*frames / format.SamplesPerSec) + L", " + std::to_wstring(format.SamplesPerSec) + L" Гц, " +
         name + L", " + ChannelsText(format.Channels);
}

}  // namespace manager
