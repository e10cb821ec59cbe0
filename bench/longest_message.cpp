// The longest message of each format whose samples the reader can hold, in a 32-bit process with
// the DLL loaded, under Wine: the reader (the DLL's own code and threads) reads messages of silence
// from a source that makes their bytes up as they are read, and the length is searched to the minute.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/wav_reader.h"
#include "manager/win32_threads.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

struct Format {
  const char* name;
  uint16_t tag, channels, blockAlign, bits, samplesPerBlock;
  uint32_t rate;
  double bytesPerSecond;
};

// A header, then data bytes of zero (silence in each of these codings) made as they are read.
class Silence final : public audio::ByteSource {
 public:
  Silence(const Format& f, uint32_t dataBytes) : data_(dataBytes) {
    Put(head_, "RIFF");
    Put(head_, 4 + 8 + 20 + 8 + dataBytes, 4);
    Put(head_, "WAVEfmt ");
    Put(head_, 20, 4);
    for (const uint32_t v : {uint32_t{f.tag}, uint32_t{f.channels}}) Put(head_, v, 2);
    Put(head_, f.rate, 4);
    Put(head_, static_cast<uint32_t>(f.bytesPerSecond), 4);
    for (const uint32_t v : {uint32_t{f.blockAlign}, uint32_t{f.bits}, 2u, uint32_t{f.samplesPerBlock}}) Put(head_, v, 2);
    Put(head_, "data");
    Put(head_, dataBytes, 4);
  }
  uint64_t Size() const override { return head_.size() + data_; }
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override {
    if (position >= Size()) return 0;
    bytes = static_cast<size_t>(std::min<uint64_t>(bytes, Size() - position));
    auto* out = static_cast<uint8_t*>(dst);
    std::memset(out, 0, bytes);
    for (size_t i = 0; i < bytes && position + i < head_.size(); ++i) out[i] = head_[position + i];
    return bytes;
  }

 private:
  Bytes head_;
  uint64_t data_;
};

class OneMessage final : public audio::WavFiles {
 public:
  OneMessage(const Format& f, uint32_t dataBytes) : format_(f), bytes_(dataBytes) {}
  bool Exists(const std::string&) const override { return true; }
  std::unique_ptr<audio::ByteSource> Open(const std::string&) const override {
    return std::make_unique<Silence>(format_, bytes_);
  }
  const audio::PartRunner& Threads() const override { return threads_; }

 private:
  Format format_;
  uint32_t bytes_;
  manager::Win32Threads threads_;
};

struct HeldOnly final : audio::WavSink {
  audio::SampleBuffer Buffer;
  audio::SampleBuffer& Samples() override { return Buffer; }
  void DataChunkRead(const audio::WavFormat&, int32_t) override {}
};

bool Draws(const Format& f, uint32_t minutes) {
  uint64_t bytes = static_cast<uint64_t>(minutes * 60.0 * f.bytesPerSecond) / f.blockAlign * f.blockAlign;
  if (bytes > 0xFFFFFFF0u) return false;  // beyond what a data chunk's size can say
  HeldOnly sink;
  try {
    audio::ReadWav("m.wav", OneMessage(f, static_cast<uint32_t>(bytes)), sink);
  } catch (const audio::MessageTooLong&) {
    return false;
  }
  return true;
}

}  // namespace

int main() {
  if (!LoadLibraryW(L"Velt_ans.dll")) {
    std::fprintf(stderr, "longest_message: Velt_ans.dll not found\n");
    return 1;
  }
  const Format formats[] = {
      {"pcm16_8k_mono", 1, 1, 2, 16, 0, 8000, 16000},
      {"ima_adpcm_8k_mono", 0x11, 1, 256, 4, 505, 8000, 8000.0 * 256 / 505},
      {"gsm610_8k_mono", 0x31, 1, 65, 0, 320, 8000, 1625},
      {"pcm16_44k_stereo", 1, 2, 4, 16, 0, 44100, 176400},
      {"ima_adpcm_44k_stereo", 0x11, 2, 2048, 4, 2041, 44100, 44100.0 * 2048 / 2041},
  };
  for (const Format& f : formats) {
    uint32_t drawn = 0, refused = 48 * 60;  // minutes
    while (refused - drawn > 1) {
      const uint32_t mid = (drawn + refused) / 2;
      (Draws(f, mid) ? drawn : refused) = mid;
    }
    std::printf("longest_message target=i686 message=%s minutes=%u\n", f.name, drawn);
    std::fflush(stdout);
  }
  return 0;
}
