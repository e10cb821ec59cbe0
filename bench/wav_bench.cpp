// Times Read_wav's reading of a 100 MiB message file beside a plain read of the same file into
// fresh memory, in the same run, and prints one line.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/wav_reader.h"

#ifdef _WIN32
#include "manager/wav_file.h"
#include "ui/text.h"
#else
#include "bench/posix_file_source.h"
#endif

namespace {

constexpr uint32_t kDataBytes = 100u << 20;
constexpr int kRepetitions = 7;

#ifdef _WIN32
constexpr const char* kTarget = "i686";
using Files = manager::DiskWavFiles;
#else
constexpr const char* kTarget = "native";
using Files = bench::PosixFiles;
#endif

volatile uint32_t g_observed;  // keeps the optimiser from dropping the work

struct Sink : audio::WavSink {
  audio::SampleBuffer buffer;
  audio::SampleBuffer& Samples() override { return buffer; }
  void DataChunkRead(const audio::WavFormat&, int32_t frames) override { g_observed = uint32_t(frames); }
};

void Put32(std::FILE* f, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

// 16-bit stereo at 44.1 kHz, a LIST chunk before the data as recorders write it.
bool WriteMessage(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 4 + 24 + 8 + 26 + 8 + kDataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  for (uint32_t v : {16u, 0x00020001u, 44100u, 176400u, 0x00100004u}) Put32(f, v);
  std::fwrite("LIST", 1, 4, f);
  Put32(f, 26);
  std::fwrite("INFOICMT\x0e\0\0\0voice message\0", 1, 26, f);
  std::fwrite("data", 1, 4, f);
  Put32(f, kDataBytes);
  std::vector<uint8_t> block(1 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 31 + (i >> 9));
  for (uint32_t i = 0; i < kDataBytes / block.size(); ++i) std::fwrite(block.data(), 1, block.size(), f);
  return std::fclose(f) == 0;
}

// The whole file in one read into a block taken for it.
size_t PlainRead(const std::string& path) {
  const std::unique_ptr<audio::ByteSource> source = Files().Open(path);
  const size_t size = static_cast<size_t>(source->Size());
  const std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
  const size_t read = source->ReadAt(0, block.get(), size);
  g_observed = block[read - 1];
  return read;
}

double Seconds(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  const std::string path = "read_wav_bench.wav";
  if (!WriteMessage(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  double plain = 1e30, reader = 1e30;
  for (int i = 0; i < kRepetitions; ++i) {  // taken in turns, so both see the same cache
    plain = std::min(plain, Seconds([&] { PlainRead(path); }));
    reader = std::min(reader, Seconds([&] {
      Sink sink;
      audio::ReadWav(path, Files(), sink);
      g_observed = sink.buffer.Data()[sink.buffer.Size() - 1];
    }));
  }
  std::remove(path.c_str());
  std::printf("read_wav target=%s data_bytes=%u reader_ms=%.1f plain_read_ms=%.1f ratio=%.2f\n", kTarget,
              kDataBytes, reader * 1e3, plain * 1e3, reader / plain);
  return 0;
}
