#include "manager/acm_decoder.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/little_endian.h"

namespace manager {
namespace {

constexpr size_t kFeedBytes = 4096;
constexpr size_t kMostSampleBytesPerByte = 64;

// The fmt chunk as the codec manager takes it: the WAVEFORMATEX with as many extra bytes as its
// cbSize claims and the chunk holds.
std::vector<uint8_t> SourceFormat(const audio::FormatRecord& format) {
  constexpr uint32_t kHeaderBytes = sizeof(WAVEFORMATEX);
  const uint32_t extra = format.Size >= kHeaderBytes
                             ? std::min<uint32_t>(audio::LoadU16(&format.Bytes[16]), format.Size - kHeaderBytes)
                             : 0;
  std::vector<uint8_t> bytes(kHeaderBytes + extra);
  std::memcpy(bytes.data(), format.Bytes.data(), std::min<uint32_t>(format.Size, kHeaderBytes + extra));
  bytes[16] = static_cast<uint8_t>(extra);
  bytes[17] = static_cast<uint8_t>(extra >> 8);
  return bytes;
}

std::wstring TagName(DWORD tag) {
  ACMFORMATTAGDETAILSW details{};
  details.cbStruct = sizeof(details);
  details.dwFormatTag = tag;
  if (acmFormatTagDetailsW(nullptr, &details, ACM_FORMATTAGDETAILSF_FORMATTAG) != MMSYSERR_NOERROR) return {};
  return details.szFormatTag;
}

class AcmStream final : public audio::StreamDecoder {
 public:
  AcmStream(HACMSTREAM stream, const WAVEFORMATEX& source, const WAVEFORMATEX& target, std::vector<uint8_t> format)
      : stream_(stream), source_(source), target_(target), format_(std::move(format)) {}
  ~AcmStream() override { Close(); }
  AcmStream(const AcmStream&) = delete;
  AcmStream& operator=(const AcmStream&) = delete;

  uint32_t Channels() const override { return target_.nChannels; }
  std::wstring Name() const override { return TagName(source_.wFormatTag); }
  size_t FeedBytes() const override {
    const size_t align = std::max<size_t>(source_.nBlockAlign, 1);
    return std::max(kFeedBytes / align, size_t{1}) * align;
  }

  void Restart() override {
    // A stream keeps what it has decoded from the earlier bytes: a new one starts afresh.
    Close();
    if (acmStreamOpen(&stream_, nullptr, reinterpret_cast<WAVEFORMATEX*>(format_.data()), &target_, nullptr, 0, 0,
                      ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR)
      stream_ = nullptr;
    held_.clear();
    started_ = false;
  }

  bool Decode(std::span<const uint8_t> coded, bool last, std::vector<int16_t>& out) override {
    if (!stream_) return false;
    // A codec takes whole blocks but at the end: the rest waits for the next bytes.
    held_.insert(held_.end(), coded.begin(), coded.end());
    size_t at = 0;
    DWORD given = 0;
    do {
      const std::span<uint8_t> rest = std::span(held_).subspan(at);
      // What a codec keeps back comes out at the end, asked with no more bytes; a codec that
      // refuses that has kept nothing back.
      if (rest.empty() && !last) break;
      DWORD used = 0;
      const DWORD flags = (started_ ? 0 : ACM_STREAMCONVERTF_START) |
                          (last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN);
      if (!Convert(rest, flags, out, used, given)) {
        if (rest.empty()) break;
        return false;
      }
      started_ = true;
      at += used;
      if (used == 0 && given == 0) break;
    } while (given != 0 || at < held_.size());
    held_.erase(held_.begin(), held_.begin() + static_cast<ptrdiff_t>(at));
    return true;
  }

 private:
  void Close() {
    if (stream_) acmStreamClose(stream_, 0);
    stream_ = nullptr;
  }

  // One conversion of the bytes into out; the bytes it used and the samples' bytes it gave.
  bool Convert(std::span<uint8_t> bytes, DWORD flags, std::vector<int16_t>& out, DWORD& used, DWORD& given) {
    DWORD room = 0;
    if (bytes.empty() || acmStreamSize(stream_, static_cast<DWORD>(bytes.size()), &room, ACM_STREAMSIZEF_SOURCE) !=
                             MMSYSERR_NOERROR)
      room = 0;
    // A codec's own estimate may be short (or refused for a few bytes): room for a second of sound,
    // and for the densest speech codings' ratio of samples to bytes.
    room = std::max<DWORD>({room, target_.nAvgBytesPerSec, static_cast<DWORD>(bytes.size() * kMostSampleBytesPerByte)});
    room -= room % target_.nBlockAlign;
    target_buffer_.resize(room / sizeof(int16_t));
    ACMSTREAMHEADER header{};
    header.cbStruct = sizeof(header);
    header.pbSrc = bytes.data();
    header.cbSrcLength = static_cast<DWORD>(bytes.size());
    header.pbDst = reinterpret_cast<BYTE*>(target_buffer_.data());
    header.cbDstLength = room;
    if (acmStreamPrepareHeader(stream_, &header, 0) != MMSYSERR_NOERROR) return false;
    const MMRESULT result = acmStreamConvert(stream_, &header, flags);
    header.cbSrcLength = static_cast<DWORD>(bytes.size());  // unpreparing wants the lengths prepared
    header.cbDstLength = room;
    acmStreamUnprepareHeader(stream_, &header, 0);
    if (result != MMSYSERR_NOERROR || header.cbSrcLengthUsed > bytes.size() || header.cbDstLengthUsed > room)
      return false;
    used = header.cbSrcLengthUsed;
    given = header.cbDstLengthUsed;
    out.insert(out.end(), target_buffer_.begin(), target_buffer_.begin() + given / sizeof(int16_t));
    return true;
  }

  HACMSTREAM stream_;
  WAVEFORMATEX source_;
  WAVEFORMATEX target_;
  std::vector<uint8_t> format_;
  std::vector<uint8_t> held_;  // bytes fed that the codec has not taken yet
  std::vector<int16_t> target_buffer_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<audio::StreamDecoder> AcmDecoders::DecoderFor(const audio::FormatRecord& format) const {
  std::vector<uint8_t> bytes = SourceFormat(format);
  WAVEFORMATEX source;
  std::memcpy(&source, bytes.data(), sizeof(source));
  if (source.nChannels == 0 || source.nSamplesPerSec == 0) return nullptr;
  WAVEFORMATEX target{};
  target.wFormatTag = WAVE_FORMAT_PCM;
  target.nChannels = source.nChannels;
  target.nSamplesPerSec = source.nSamplesPerSec;
  target.wBitsPerSample = 16;
  target.nBlockAlign = static_cast<WORD>(target.nChannels * sizeof(int16_t));
  target.nAvgBytesPerSec = target.nSamplesPerSec * target.nBlockAlign;
  HACMSTREAM stream = nullptr;
  if (acmStreamOpen(&stream, nullptr, reinterpret_cast<WAVEFORMATEX*>(bytes.data()), &target, nullptr, 0, 0,
                    ACM_STREAMOPENF_NONREALTIME) != MMSYSERR_NOERROR)
    return nullptr;
  return std::make_unique<AcmStream>(stream, source, target, std::move(bytes));
}

}  // namespace manager
