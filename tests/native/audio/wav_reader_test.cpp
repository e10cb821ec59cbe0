// The WAV reader over files built in memory: formats and the worlds they give, every failure
// message, and what a failure leaves of the previous file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "audio/integer_errors.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

using zoomdisp::WorldRect;

// Reads `bytes` as "m.wav" into the sink; the message of what it threw, or none.
std::optional<std::string> Read(FormSink& sink, const Bytes& bytes, const std::string& name = "m.wav") {
  MemoryFiles files;
  // Stored under the name that is read, since many of the reader's messages begin with that name.
  files.Files[name] = bytes;
  try {
    ReadWav(name, files, sink);
  } catch (const std::exception& e) {
    // All exceptions derived from std::exception end up as plain text here, so this helper can't
    // tell a WavError from a DivByZeroError; FailuresHaveTheirTypes does that.
    return std::string(e.what());
  }
  return std::nullopt;
}

// One file and what the sink must hold after it. The data chunk has to be filled by Samples(),
// because the test compares the buffer with a fresh Samples(bufferBytes).
struct FormatCase {
  const char* name;
  Bytes file;
  int32_t bits, channels, rate;
  size_t bufferBytes;
  // The 12-bit case shows how frames are counted: 16000 average bytes at rate 8000 are 2 bytes per
  // frame, so 400 bytes give 200 frames. The block align in that header is 1 and would give 400.
  // The ADPCM files that can't be decoded have 0 frames.
  int32_t frames;
  std::optional<WorldRect> world;  // none: the layout's world stays
  // The number of values in the world's height, such as 255 + 1 = 256 for 8 bits. Cases without a
  // new world keep 65536.
  int32_t maxWindowHeight;
};

// Must equal the world that FormSink's constructor sets, since the tests use it to tell that a
// read left the display's world alone.
const WorldRect kLayoutWorld{0, 32767, 22049, -32768};

TEST(ReadWav, FormatsGiveTheirFieldsAndWorld) {
  const Bytes adpcmFmt = Fmt(2, 1, 8000, 4055, 4, 50);
  const FormatCase cases[] = {
      {"16-bit mono", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(16000))}), 16, 1, 8000, 16000,
       8000, WorldRect{0, 32767, 7999, -32768}, 65536},
      {"8-bit mono", Riff({Chunk("fmt ", Pcm(1, 11025, 8)), Chunk("data", Samples(11025))}), 8, 1, 11025, 11025,
       11025, WorldRect{0, 255, 11024, 0}, 256},
      {"16-bit stereo", Riff({Chunk("fmt ", Pcm(2, 44100, 16)), Chunk("data", Samples(1764))}), 16, 2, 44100, 1764,
       441, WorldRect{0, 32767, 440, -32768}, 65536},
      {"24-bit mono", Riff({Chunk("fmt ", Pcm(1, 8000, 24)), Chunk("data", Samples(3000))}), 24, 1, 8000, 3000,
       1000, WorldRect{0, 8388607, 999, -8388608}, 16777216},
      {"12-bit leaves the world", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 12)), Chunk("data", Samples(400))}),
       12, 1, 8000, 400, 200, std::nullopt, 65536},
      // A header no ADPCM stream can have (block align 0, no coefficients): kept, not drawn.
      // A message that shows no sample, of the frames its header tells: fact, else at the byte rate.
      {"ADPCM that cannot be decoded, with fact", Riff({Chunk("fmt ", adpcmFmt), Chunk("fact", U32Payload(1234)),
                                                        Chunk("data", Samples(256))}),
       4, 1, 8000, 256, 1234, WorldRect{0, 32767, 1233, -32768}, 65536},
      {"ADPCM that cannot be decoded, without fact", Riff({Chunk("fmt ", adpcmFmt), Chunk("data", Samples(256))}), 4,
       1, 8000, 256, 505, WorldRect{0, 32767, 504, -32768}, 65536},
      {"other chunks skipped, odd sizes padded",
       Riff({Chunk("LIST", Samples(5)), Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("junk", Samples(3)),
             Chunk("data", Samples(101)), Chunk("LIST", Samples(7))}),
       8, 1, 8000, 101, 101, WorldRect{0, 255, 100, 0}, 256},
      {"later fmt ignored", Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("fmt ", Pcm(2, 11025, 8)),
                                  Chunk("data", Samples(200))}),
       16, 1, 8000, 200, 100, WorldRect{0, 32767, 99, -32768}, 65536},
      {"fmt with tag 0 then a real one", Riff({Chunk("fmt ", Bytes(16, 0)), Chunk("fmt ", Pcm(1, 8000, 16)),
                                               Chunk("data", Samples(200))}),
       16, 1, 8000, 200, 100, WorldRect{0, 32767, 99, -32768}, 65536},
      {"50-byte fmt", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16000, 16, 50)), Chunk("data", Samples(200))}), 16, 1,
       8000, 200, 100, WorldRect{0, 32767, 99, -32768}, 65536},
      {"RIFF found after another form", Cat({Riff({Chunk("fmt ", Pcm(1, 1, 8))}, std::nullopt, "AVI "),
                                             Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(10))})}),
       8, 1, 8000, 10, 10, WorldRect{0, 255, 9, 0}, 256},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    ASSERT_EQ(Read(sink, c.file), std::nullopt);
    EXPECT_EQ(sink.BitsPerSample, c.bits);
    EXPECT_EQ(sink.Channels, c.channels);
    EXPECT_EQ(sink.SampleRate, c.rate);
    ASSERT_EQ(sink.Buffer.Size(), c.bufferBytes);
    EXPECT_EQ(std::memcmp(sink.Buffer.Data(), Samples(c.bufferBytes).data(), c.bufferBytes), 0);
    EXPECT_EQ(sink.Frames, c.frames);
    EXPECT_EQ(sink.Display.World(), c.world.value_or(kLayoutWorld));
    EXPECT_EQ(sink.Display.MaxWindowHeight(), c.maxWindowHeight);
    if (c.world) {  // otherwise the display's own limits keep the window inside the old world
      EXPECT_EQ(sink.Display.Window(), sink.Display.World());
      EXPECT_EQ(sink.Display.MaxWindowWidth(), c.frames);
    }
  }
}

TEST(ReadWav, FitsTheDisplayThenPutsBothMarkersAtTheStartBeforeItsRedraw) {
  FormSink sink;
  // Where the user left them on the message read before.
  sink.StartMarker = 120;
  sink.EndMarker = 150;
  // Takes out what the sink's own set-up recorded, so that the list taken after the read is about
  // the read alone.
  sink.Hooks.Take();
  ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(400))})), std::nullopt);
  EXPECT_EQ(sink.StartMarker, 0);
  EXPECT_EQ(sink.EndMarker, 0);
  const std::vector<std::string> calls = sink.Hooks.Take();
  // Compares from the bitmap kind onwards and leaves the display calls before it open. If "Colour"
  // were missing, the range would be empty and the comparison would fail.
  const auto colour = std::find(calls.begin(), calls.end(), "Colour");
  // The markers have to move before InvalidateAll, or the redraw could still show them where they
  // stood on the previous message.
  EXPECT_EQ(std::vector<std::string>(colour, calls.end()),
            (std::vector<std::string>{"Colour", "StartMarker", "EndMarker", "InvalidateAll"}));
}

// A file that ends without a data chunk is no error. The sink is not told about the format either:
// Channels stays 0 although the fmt chunk says 2, and Frames keeps the -1 that means nothing was
// handed over.
TEST(ReadWav, WithoutDataChunkChangesNothing) {
  FormSink sink;
  ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", Pcm(2, 8000, 8)), Chunk("LIST", Samples(8))})), std::nullopt);
  EXPECT_TRUE(sink.Buffer.Empty());
  EXPECT_EQ(sink.Frames, -1);
  EXPECT_EQ(sink.Channels, 0);
  EXPECT_EQ(sink.Display.World(), kLayoutWorld);
}

TEST(ReadWav, FailureMessages) {
  const Bytes fmt16 = Chunk("fmt ", Pcm(1, 8000, 16));
  const Bytes riffWave = Riff({fmt16, Chunk("data", Samples(100))});
  const struct {
    const char* name;
    std::string fileName;
    std::optional<Bytes> file;  // none: no such file
    std::string message;
  } cases[] = {
      {"empty name", "", std::nullopt, "File  not found."},
      {"no such file", "C:\\mail\\a.wav", std::nullopt, "File C:\\mail\\a.wav not found."},
      {"not RIFF", "m.wav", Bytes(64, 'x'), "m.wav: WAVE chunk not found"},
      {"empty file", "m.wav", Bytes{}, "m.wav: WAVE chunk not found"},
      {"other form type", "m.wav", Riff({fmt16}, std::nullopt, "AVI "), "m.wav: WAVE chunk not found"},
      {"WAVE in a chunk that is not RIFF", "m.wav", Cat({Bytes{'R', 'I', 'F', 'X'}, Bytes(riffWave.begin() + 4, riffWave.end())}),
       "m.wav: WAVE chunk not found"},
      {"chunk ends beyond RIFF", "m.wav", Riff({fmt16, Chunk("data", Samples(100))}, 4 + 24 + 8 + 50),
       "m.wav: Chunk size mismatch"},
      {"fmt of 51 bytes", "m.wav", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 8000, 8, 51))}),
       "m.wav: ADPCM, unexpected number of coefficients"},
      {"fmt of 52 bytes, tag 2", "m.wav", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4055, 4, 52))}),
       "m.wav: ADPCM, unexpected number of coefficients"},
      {"fmt cut by the file", "m.wav", Cat({Riff({}, 4 + 8 + 16), Bytes{'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1}}),
       "m.wav: Error reading 'fmt ' chunk"},
      {"data before fmt", "m.wav", Riff({Chunk("data", Samples(100)), fmt16}), "m.wav: No 'fmt ' chunk"},
      {"tag 0x55", "m.wav", Riff({Chunk("fmt ", Fmt(0x55, 1, 8000, 2000, 0)), Chunk("data", Samples(8))}),
       "m.wav: 'fmt ' chunk exists, but unknown format"},
      {"extensible, mu-law subformat", "m.wav",
       Riff({Chunk("fmt ", Extensible(kFormatMulaw, 3, 8000, 8)), Chunk("data", Samples(8))}),
       "m.wav: 'fmt ' chunk exists, but unknown format"},
      {"extensible, subformat of another GUID", "m.wav",
       Riff({Chunk("fmt ", Extensible(kFormatPcm, 1, 8000, 16, 0x01)), Chunk("data", Samples(8))}),
       "m.wav: 'fmt ' chunk exists, but unknown format"},
      {"extensible, cut before its subformat", "m.wav",
       Riff({Chunk("fmt ", Extensible(kFormatPcm, 1, 8000, 16, 0, 39)), Chunk("data", Samples(8))}),
       "m.wav: 'fmt ' chunk exists, but unknown format"},
      {"A-law data of one frame", "m.wav", Riff({Chunk("fmt ", Fmt(6, 1, 8000, 8000, 8)), Chunk("data", Samples(1))}),
       "Invalid window size"},
      {"float with rate 0", "m.wav", Riff({Chunk("fmt ", Fmt(3, 1, 0, 32000, 32)), Chunk("data", Samples(8))}),
       "Division by zero"},
      {"16-bit data of 0 bytes", "m.wav", Riff({fmt16, Chunk("data", {})}), "Invalid window size"},
      {"16-bit data of one frame", "m.wav", Riff({fmt16, Chunk("data", Samples(2))}), "Invalid window size"},
      {"rate 0", "m.wav", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16000, 16)), Chunk("data", Samples(8))}),
       "Division by zero"},
      {"bytes per frame 0", "m.wav", Riff({Chunk("fmt ", Fmt(1, 2, 8000, 7999, 16)), Chunk("data", Samples(8))}),
       "Division by zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files;
    if (c.file) files.Files[c.fileName] = *c.file;
    FormSink sink;
    try {
      ReadWav(c.fileName, files, sink);
      ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ReadWav, FailuresHaveTheirTypes) {
  MemoryFiles files;
  // Exists says yes for this name but Open returns null, which leads to the message about opening
  // instead of "not found".
  files.Locked = {"locked.wav"};
  // The rate is 0, so the division error comes up once the data chunk is reached.
  files.Files["zero.wav"] = Riff({Chunk("fmt ", Fmt(1, 1, 0, 1, 8)), Chunk("data", Samples(4))});
  FormSink sink;
  try {
    ReadWav("locked.wav", files, sink);
    ADD_FAILURE() << "no failure";
  } catch (const WavError& e) {
    EXPECT_STREQ(e.what(), "locked.wav: mmioOpen failed");
  }
  EXPECT_THROW(ReadWav("zero.wav", files, sink), audio::DivByZeroError);
  EXPECT_THROW(ReadWav("none.wav", files, sink), WavError);
}

// A read of a good 16-bit stereo file first, so that a test sees what the failing one changed.
struct Previous {
  // Left by the constructor with 4000 / 4 = 1000 frames of 16-bit stereo at 8000, the values that
  // the tests below expect to find again. The check is an EXPECT because ASSERT returns from the
  // function, which a constructor does not allow.
  FormSink sink;
  Previous() { EXPECT_EQ(Read(sink, Riff({Chunk("fmt ", Pcm(2, 8000, 16)), Chunk("data", Samples(4000))})),
                         std::nullopt); }
};

TEST(ReadWav, WhatSurvivesAFailure) {
  const Bytes fmt8 = Chunk("fmt ", Pcm(1, 11025, 8));
  const struct {
    const char* name;
    Bytes file;
    bool setUp;  // the failure came after the data chunk: buffer, fields and display are the file's
  } cases[] = {
      {"not a WAVE file", Bytes(40, 0), false},
      {"no fmt", Riff({Chunk("data", Samples(100))}), false},
      {"division error", Riff({Chunk("fmt ", Fmt(1, 1, 0, 8, 8)), Chunk("data", Samples(100))}), false},
      {"mismatch before data", Riff({fmt8, Chunk("data", Samples(100))}, 4 + 24 + 8 + 50), false},
      {"mismatch after data", Riff({fmt8, Chunk("data", Samples(100)), Chunk("LIST", Samples(40))}, 4 + 24 + 108 + 20),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Previous before;
    FormSink& sink = before.sink;
    const WorldRect oldWorld = sink.Display.World();
    ASSERT_NE(Read(sink, c.file), std::nullopt);
    if (c.setUp) {
      EXPECT_EQ(sink.Buffer.Size(), 100u);
      EXPECT_EQ(sink.BitsPerSample, 8);
      EXPECT_EQ(sink.Channels, 1);
      EXPECT_EQ(sink.SampleRate, 11025);
      EXPECT_EQ(sink.Display.World(), (WorldRect{0, 255, 99, 0}));
    } else {
      EXPECT_TRUE(sink.Buffer.Empty());
      EXPECT_EQ(sink.BitsPerSample, 16);
      EXPECT_EQ(sink.Channels, 2);
      EXPECT_EQ(sink.SampleRate, 8000);
      EXPECT_EQ(sink.Display.World(), oldWorld);
    }
  }
}

// A coding that nothing decodes is a message that shows no sample, as coded bytes without a
// decoder are: nothing of the earlier message stays to be drawn, and after an 8-bit message (a world
// of 0..255) its centre line stands mid-height in a 16-bit world over the frames its header tells.
TEST(ReadWav, ACodingNothingDecodesIsSetUpAsAMessageWithoutSamples) {
  const struct {
    const char* name;
    Bytes file;
    int32_t frames;
  } cases[] = {
      {"frames at the byte rate", Riff({Chunk("fmt ", Fmt(0x55, 1, 11025, 44100, 32)), Chunk("data", Samples(100))}),
       25},
      {"the fact count", Riff({Chunk("fmt ", Fmt(0x55, 1, 11025, 44100, 32)), Chunk("fact", U32Payload(3000)),
                               Chunk("data", Samples(100))}),
       3000},
      {"no data, no byte rate: the fewest frames a world spans",
       Riff({Chunk("fmt ", Fmt(0x45, 1, 8000, 0, 4)), Chunk("data", Bytes{})}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormSink sink;
    ASSERT_EQ(Read(sink, Riff({Chunk("fmt ", Pcm(1, 11025, 8)), Chunk("data", Samples(400))})), std::nullopt);
    EXPECT_EQ(Read(sink, c.file), "m.wav: 'fmt ' chunk exists, but unknown format");
    EXPECT_TRUE(sink.Buffer.Empty());
    EXPECT_TRUE(sink.Buffer.HasMessage());
    EXPECT_EQ(sink.Buffer.DrawnBits(sink.BitsPerSample), 0);
    EXPECT_EQ(sink.Channels, 1);
    EXPECT_EQ(sink.Frames, c.frames);
    const int32_t right = std::max(c.frames, 2) - 1;
    EXPECT_EQ(sink.Display.World(), (WorldRect{0, 32767, right, -32768}));
    EXPECT_EQ(sink.Display.Window(), sink.Display.World());
    EXPECT_EQ(sink.Display.MaxWindowHeight(), 65536);
  }
}

// Two bytes are one 16-bit frame, too few for a window. FormSink's DataChunkRead sets the fields
// before it fits the display, so a failure in the fitting leaves the new fields beside the old
// world.
TEST(ReadWav, WindowSizeErrorLeavesBufferAndFieldsButNotTheWorld) {
  Previous before;
  FormSink& sink = before.sink;
  const WorldRect oldWorld = sink.Display.World();
  EXPECT_EQ(Read(sink, Riff({Chunk("fmt ", Pcm(1, 11025, 16)), Chunk("data", Samples(2))})), "Invalid window size");
  // Unlike the failures before the data chunk, this one keeps the new file's bytes in the buffer.
  EXPECT_EQ(sink.Buffer.Size(), 2u);
  EXPECT_EQ(sink.Channels, 1);
  EXPECT_EQ(sink.SampleRate, 11025);
  EXPECT_EQ(sink.Display.World(), oldWorld);
}

}  // namespace
}  // namespace audio::testing
