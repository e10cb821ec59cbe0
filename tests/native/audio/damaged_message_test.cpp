// A message whose frames end before its header says (a block that cannot be decoded, a file cut
// after its header was read) plays to its last frame and ends, at every speed, with and without
// levelling and skipping.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "audio/message_frames.h"
#include "audio/play_stream.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

// Reads through to the message's frames, and turns reading on and on past their end, which would
// hold the player's feeding thread for ever, into a failure.
class EndWatch final : public FrameSource {
 public:
  explicit EndWatch(FrameSource& frames) : frames_(frames) {}
  uint32_t Channels() const override { return frames_.Channels(); }
  uint32_t SampleRate() const override { return frames_.SampleRate(); }
  uint64_t Frames() const override { return frames_.Frames(); }
  size_t Read(std::span<int16_t> out) override {
    const size_t n = frames_.Read(out);
    if (n == 0 && ++emptyReads_ > 1000) throw std::runtime_error("read on past the end of the frames");
    return n;
  }
  void Seek(uint64_t frame) override { frames_.Seek(frame); }

 private:
  FrameSource& frames_;
  int emptyReads_ = 0;
};

struct Damaged {
  const char* name;
  Bytes file;
  size_t heldBytes;  // of the file while it plays
};

std::vector<Damaged> DamagedMessages() {
  Bytes ima = CodedBlocks(0x11, 1, 256, 30);
  ima[256 * 17 + 2] = 89;  // a step index out of range: the frames end with block 16
  const Bytes pcm = Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(2 * 16000))});
  return {
      {"IMA ADPCM, a block that cannot be decoded",
       Riff({Chunk("fmt ", BlockFmt(0x11, 1, 256, 4, 505)), Chunk("fact", U32Payload(30 * 505)), Chunk("data", ima)}), 0},
      {"PCM cut after its header was read", pcm, pcm.size() - 2 * 6000},
  };
}

TEST(DamagedMessage, PlaysToItsLastFrameAndEnds) {
  for (const Damaged& m : DamagedMessages()) {
    MemorySource whole(m.file);
    const DataChunk data = *LastDataChunk(whole, {});
    const Bytes held(m.file.begin(), m.heldBytes ? m.file.begin() + static_cast<ptrdiff_t>(m.heldBytes) : m.file.end());
    // The frames the message really holds, read through once.
    std::vector<int16_t> frames;
    {
      MemorySource file(held);
      MessageFrames source(file, data);
      const uint64_t claimed = source.Frames();
      std::vector<int16_t> piece(4 * 505);  // whole blocks of the IMA message
      while (const size_t n = source.Read(piece)) frames.insert(frames.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(n));
      ASSERT_LT(frames.size() + 4000, claimed) << m.name;
      // What the player shows as the message's length from then on.
      EXPECT_EQ(source.Frames(), frames.size()) << m.name;
    }
    for (int percent : {75, 100, 125, 150, 200}) {
      for (const PlayOptions options : {PlayOptions{}, PlayOptions{.level = true}, PlayOptions{.skipSilence = true},
                                        PlayOptions{.level = true, .skipSilence = true}}) {
        SCOPED_TRACE(::testing::Message() << m.name << ", " << percent << " %, level " << options.level << ", skip "
                                          << options.skipSilence);
        MemorySource file(held);
        MessageFrames source(file, data);
        EndWatch watched(source);
        PlayStream stream(watched, {percent, options.level, options.skipSilence});
        std::vector<int16_t> out, piece(441);
        ASSERT_NO_THROW({
          while (const size_t n = stream.Render(piece)) out.insert(out.end(), piece.begin(), piece.begin() + static_cast<ptrdiff_t>(n));
        });
        EXPECT_EQ(stream.SourceFrameAt(out.size()), frames.size());
        const double expected = static_cast<double>(frames.size()) * 100 / percent;
        // The first and the last window of the time-scaling play at 1x.
        EXPECT_NEAR(static_cast<double>(out.size()), expected, 8000 * 0.03);
        if (percent == 100 && !options.level) {
          EXPECT_EQ(out, frames);
        }
      }
    }
  }
}

}  // namespace
}  // namespace audio::testing
