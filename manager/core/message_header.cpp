#include "manager/core/message_header.h"

#include <algorithm>
#include <array>

#include "manager/core/buffered_source.h"
#include "manager/core/little_endian.h"
#include "manager/core/message_row.h"
#include "manager/core/riff_chunks.h"

namespace manager {
namespace {

constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatALaw = 6;
constexpr uint16_t kFormatMuLaw = 7;
constexpr uint16_t kFormatImaAdpcm = 0x11;
constexpr uint16_t kFormatGsm610 = 0x31;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// The fields of the format record that tell the frames and the name.
struct Layout {
  uint16_t Tag = 0;  // the sub-format's for WAVE_FORMAT_EXTENSIBLE
  uint16_t Channels = 0;
  uint32_t Rate = 0;
  uint32_t AvgBytes = 0;
  uint16_t BlockAlign = 0;
  uint16_t Bits = 0;
  uint16_t SamplesPerBlock = 0;  // of the ADPCM and GSM extensions
};

// The tail every standard sub-format GUID shares after its format tag.
constexpr std::array<uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

Layout LayoutOf(const FormatRecord& record) {
  const uint8_t* b = record.Bytes.data();
  Layout l{LoadU16(b), LoadU16(b + 2), LoadU32(b + 4), LoadU32(b + 8), LoadU16(b + 12), LoadU16(b + 14),
           LoadU16(b + 18)};
  if (l.Tag == kFormatExtensible)
    l.Tag = std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), b + 26) ? LoadU16(b + 24) : 0;
  return l;
}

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

// Decoded frames in the last, partial block of `bytes` bytes.
int64_t PartialBlockFrames(uint16_t tag, int64_t bytes, int64_t channels) {
  if (tag == kFormatAdpcm) {  // a 7-byte header per channel with two samples, then two per byte
    const int64_t header = 7 * channels;
    return bytes < header ? 0 : 2 + (bytes - header) * 2 / channels;
  }
  if (tag == kFormatImaAdpcm) {  // a 4-byte header per channel with one sample, then 8 per word
    const int64_t header = 4 * channels;
    return bytes < header ? 0 : 1 + (bytes - header) / header * 8;
  }
  return 0;  // a GSM block decodes whole or not at all
}

std::wstring DurationText(int64_t seconds) {
  const auto two = [](int64_t n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); };
  const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  if (hours > 0) return std::to_wstring(hours) + L":" + two(minutes) + L":" + two(rest);
  return std::to_wstring(minutes) + L":" + two(rest);
}

// The format's name in the hint; empty for one that is not read.
std::wstring FormatName(const Layout& l) {
  switch (l.Tag) {
    case kFormatPcm:
      if (l.Bits == 8 || l.Bits == 16 || l.Bits == 24 || l.Bits == 32)
        return L"PCM " + std::to_wstring(l.Bits) + L" бит";
      return {};
    case kFormatFloat: return l.Bits == 32 ? L"float 32 бит" : L"";
    case kFormatAdpcm: return L"MS ADPCM";
    case kFormatImaAdpcm: return L"IMA ADPCM";
    case kFormatALaw: return L"G.711 A-law";
    case kFormatMuLaw: return L"G.711 mu-law";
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

// One rule per format. PCM counts as the reader does (the bytes per frame from the average rate);
// the other sample formats by their block; ADPCM and GSM by whole blocks of their samples per
// block and the last partial block, a smaller fact count cutting the tail, a larger one ignored.
std::optional<int64_t> FrameCount(const MessageHeader& header) {
  const Layout l = LayoutOf(header.Format);
  const auto bytes = static_cast<int64_t>(header.DataBytes);
  if (l.Channels == 0 || l.Rate == 0) return std::nullopt;
  switch (l.Tag) {
    case kFormatPcm: {
      const uint32_t perFrame = l.AvgBytes / l.Rate;
      if (perFrame == 0) return std::nullopt;
      return bytes / perFrame;
    }
    case kFormatFloat:
    case kFormatALaw:
    case kFormatMuLaw:
      if (l.BlockAlign == 0) return std::nullopt;
      return bytes / l.BlockAlign;
    case kFormatAdpcm:
    case kFormatImaAdpcm:
    case kFormatGsm610: {
      if (l.BlockAlign == 0 || l.SamplesPerBlock == 0) return std::nullopt;
      const int64_t frames = bytes / l.BlockAlign * l.SamplesPerBlock +
                             std::min<int64_t>(PartialBlockFrames(l.Tag, bytes % l.BlockAlign, l.Channels),
                                               l.SamplesPerBlock);
      if (header.FactFrames && *header.FactFrames < frames) return *header.FactFrames;
      return frames;
    }
    default: return std::nullopt;
  }
}

std::wstring DetailsOf(ByteSource& file) {
  if (file.Size() < static_cast<uint64_t>(kEmptyBelow)) return L"пустое сообщение";
  const std::optional<MessageHeader> header = ReadMessageHeader(file);
  if (!header) return kFormatUnknown;
  const Layout l = LayoutOf(header->Format);
  const std::wstring name = FormatName(l);
  const std::optional<int64_t> frames = FrameCount(*header);
  if (name.empty() || !frames) return kFormatUnknown;
  return DurationText(*frames / l.Rate) + L", " + std::to_wstring(l.Rate) + L" Гц, " + name + L", " +
         ChannelsText(l.Channels);
}

}  // namespace manager
