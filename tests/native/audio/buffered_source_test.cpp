// The reader's reads of the source: chunk headers through the 8 KB buffer, the data chunk in one
// read straight into its block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/buffered_source.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

// A memory source that writes down the size of every read it is asked for.
struct CountingSource : MemorySource {
  // The list is held by reference, so it must outlive the source; its owner can still read the
  // sizes once the source is gone.
  CountingSource(std::span<const uint8_t> bytes, std::vector<size_t>& reads) : MemorySource(bytes), Reads(reads) {}
  std::vector<size_t>& Reads;
  size_t ReadAt(uint64_t position, void* dst, size_t bytes) override {
    // Notes the size asked for, not the size returned, so a refill cut short by the end of the
    // file still counts as a full buffer.
    Reads.push_back(bytes);
    return MemorySource::ReadAt(position, dst, bytes);
  }
};

// Gives the same file for whatever name is opened. `Reads` is mutable because `Open` is const, and
// it gathers the reads of every source opened here.
struct CountingFiles : WavFiles {
  Bytes File;
  mutable std::vector<size_t> Reads;
  bool Exists(const std::string&) const override { return true; }
  std::unique_ptr<ByteSource> Open(const std::string&) const override {
    return std::make_unique<CountingSource>(File, Reads);
  }
};

TEST(BufferedSource, SmallReadsShareOneRefillAndCrossItsEdge) {
  const Bytes bytes = Samples(3 * BufferedSource::kBufferBytes);
  std::vector<size_t> reads;
  CountingSource source(bytes, reads);
  BufferedSource in(source);
  std::vector<uint8_t> got(12);
  // 100 reads of 8 bytes take 800 bytes, well within one buffer, so the source is asked only once.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(in.Read(got.data(), 8), 8u);
  EXPECT_EQ(reads.size(), 1u);
  // Four bytes come from before the buffer's edge and eight from after it, so one read has to join
  // two refills.
  in.Seek(BufferedSource::kBufferBytes - 4);
  ASSERT_EQ(in.Read(got.data(), 12), 12u);
  EXPECT_EQ(Bytes(got.begin(), got.end()),
            Bytes(bytes.begin() + BufferedSource::kBufferBytes - 4, bytes.begin() + BufferedSource::kBufferBytes + 8));
  in.Seek(4);  // back before the buffered bytes
  ASSERT_EQ(in.Read(got.data(), 12), 12u);
  EXPECT_EQ(Bytes(got.begin(), got.end()), Bytes(bytes.begin() + 4, bytes.begin() + 16));
  // Two bytes are left, so a request for 12 returns 2; from beyond the end both kinds of read
  // return 0.
  in.Seek(bytes.size() - 2);
  EXPECT_EQ(in.Read(got.data(), 12), 2u);
  in.Seek(bytes.size() + 100);
  EXPECT_EQ(in.Read(got.data(), 12), 0u);
  EXPECT_EQ(in.ReadDirect(got.data(), 12), 0u);
}

TEST(ReadWav, DataChunkInOneReadOfTheSource) {
  constexpr size_t kData = 1 << 20;
  CountingFiles files;
  // The first LIST chunk is larger than the buffer, which puts the `fmt ` header outside the first
  // refill.
  files.File = Riff({Chunk("LIST", Samples(20000)), Chunk("fmt ", Pcm(2, 44100, 16)), Chunk("data", Samples(kData)),
                     Chunk("LIST", Samples(30))});
  FormSink sink;
  ReadWav("big.wav", files, sink);
  ASSERT_EQ(sink.Buffer.Size(), kData);
  EXPECT_EQ(std::memcmp(sink.Buffer.Data(), Samples(kData).data(), kData), 0);
  const std::vector<size_t>& reads = files.Reads;
  EXPECT_EQ(std::count(reads.begin(), reads.end(), kData), 1);
  // A header read that bypassed the buffer would show here as a smaller size.
  for (size_t r : reads) EXPECT_TRUE(r == kData || r == BufferedSource::kBufferBytes) << r;
  EXPECT_LE(reads.size(), 6u);
}

}  // namespace
}  // namespace audio::testing
