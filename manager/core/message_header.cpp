#include "manager/core/message_header.h"

#include <algorithm>
#include <array>

#include "manager/core/buffered_source.h"
#include "manager/core/little_endian.h"
#include "manager/core/message_row.h"
#include "manager/core/riff_chunks.h"
#include "manager/core/sample_decoder.h"

namespace manager {
namespace {

class HeaderWalk {
 public:
  explicit HeaderWalk(ByteSource& file) : in_(file) {}

  std::optional<MessageHeader> Run() {
    ChunkInfo riff;
    if (!DescendRiff(in_, FourCC("WAVE"), riff)) return std::nullopt;
    ChunkInfo chunk;
    while (DescendChild(in_, riff, chunk)) {
      if (chunk.Id == FourCC("data")) return TakeData(riff, chunk);
      if (chunk.End() > riff.End()) return std::nullopt;
      if (chunk.Id == FourCC("fmt ") && !TakeFormat(chunk)) return std::nullopt;
      if (chunk.Id == FourCC("fact")) TakeFact(chunk);
      Ascend(in_, chunk);
    }
    return std::nullopt;
  }

 private:
  // The data chunk ends the walk: its samples are not read.
  std::optional<MessageHeader> TakeData(const ChunkInfo& riff, const ChunkInfo& chunk) {
    if (!hasFormat_) return std::nullopt;
    const uint64_t held = in_.Size() > chunk.DataOffset ? in_.Size() - chunk.DataOffset : 0;
    header_.DataBytes = std::min<uint64_t>(chunk.Size, held);
    if (chunk.DataOffset + header_.DataBytes > riff.End()) return std::nullopt;
    return header_;
  }

  bool TakeFormat(const ChunkInfo& chunk) {
    if (hasFormat_) return true;
    const size_t bytes = std::min<size_t>(chunk.Size, FormatRecord::kBytes);
    if (bytes < 16 || in_.Read(header_.Format.Bytes.data(), bytes) < bytes) return false;
    header_.Format.Size = static_cast<uint32_t>(bytes);
    hasFormat_ = true;
    return true;
  }

  void TakeFact(const ChunkInfo& chunk) {
    std::array<uint8_t, 4> count{};
    if (header_.FactFrames || chunk.Size < count.size() || in_.Read(count.data(), count.size()) < count.size())
      return;
    header_.FactFrames = LoadU32(count.data());
  }

  BufferedSource in_;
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
    case kFormatPcm:
      if (bits == 8 || bits == 16 || bits == 24 || bits == 32) return L"PCM " + std::to_wstring(bits) + L" бит";
      return {};
    case kFormatIeeeFloat: return bits == 32 ? L"float 32 бит" : L"";
    case kFormatAdpcm: return L"MS ADPCM";
    case kFormatImaAdpcm: return L"IMA ADPCM";
    case kFormatAlaw: return L"G.711 A-law";
    case kFormatMulaw: return L"G.711 mu-law";
    case kFormatGsm610: return L"GSM 6.10";
    default: return {};
  }
}

std::wstring ChannelsText(uint16_t channels) {
  if (channels == 1) return L"моно";
  if (channels == 2) return L"стерео";
  return std::to_wstring(channels) + L" кан.";
}

}  // namespace

std::optional<MessageHeader> ReadMessageHeader(ByteSource& file) { return HeaderWalk(file).Run(); }

// As the reader counts: PCM and float by the bytes per frame of the header's rates; the other
// codings by what their bytes decode to, cut by a smaller fact count.
std::optional<int64_t> FrameCount(const MessageHeader& header) {
  const WavFormat format = header.Format.Format();
  const uint16_t coding = header.Format.CodingTag();
  if (format.Channels == 0 || format.SamplesPerSec == 0) return std::nullopt;
  if (coding == kFormatPcm || coding == kFormatIeeeFloat) {
    const uint32_t perFrame = format.AvgBytesPerSec / format.SamplesPerSec;
    if (perFrame == 0) return std::nullopt;
    return std::min<uint64_t>(header.DataBytes / perFrame, INT32_MAX);
  }
  const std::unique_ptr<SampleDecoder> decoder = DecoderFor(header.Format);
  if (!decoder) return std::nullopt;
  const uint32_t fact = CutByFact(format.FormatTag) ? header.FactFrames.value_or(0) : 0;
  return CountedFrames(decoder->FramesOfBytes(header.DataBytes), fact);
}

std::wstring DetailsOf(ByteSource& file) {
  if (file.Size() < static_cast<uint64_t>(kEmptyBelow)) return L"пустое сообщение";
  const std::optional<MessageHeader> header = ReadMessageHeader(file);
  if (!header) return kFormatUnknown;
  const WavFormat format = header->Format.Format();
  const std::wstring name = FormatName(header->Format.CodingTag(), format.BitsPerSample);
  const std::optional<int64_t> frames = FrameCount(*header);
  if (name.empty() || !frames) return kFormatUnknown;
  return DurationText(*frames / format.SamplesPerSec) + L", " + std::to_wstring(format.SamplesPerSec) + L" Гц, " +
         name + L", " + ChannelsText(format.Channels);
}

std::wstring RecordingDetailsOf(ByteSource& file) {
  const std::optional<MessageHeader> header = ReadMessageHeader(file);
  const std::optional<int64_t> frames = header ? FrameCount(*header) : std::nullopt;
  const uint32_t rate = header ? header->Format.Format().SamplesPerSec : 0;
  return L"идёт запись, " + DurationText(frames && rate ? *frames / rate : 0);
}

}  // namespace manager
