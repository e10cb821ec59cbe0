// Every decoder against samples that other tools decode from the same file. The files are made here,
// at test time, from generated speech and full-scale tones with ffmpeg's and sox's encoders, and decoded to
// 16-bit samples by ffmpeg and sox; the reader must give the same samples, frame for frame, as
// each of the tools that decode the coding as its description does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "audio/little_endian.h"
#include "tests/native/audio/wav_fixture.h"

namespace audio::testing {
namespace {

namespace fs = std::filesystem;

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<int16_t> RawSamples(const fs::path& path) {
  const Bytes b = FileBytes(path);
  std::vector<int16_t> s(b.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(LoadU16(&b[2 * i]));
  return s;
}

// The samples the reader leaves for the view: decoded ones, or the file's 16-bit bytes.
std::vector<int16_t> BufferSamples(const SampleBuffer& buffer) {
  std::vector<int16_t> s(buffer.Size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(LoadU16(buffer.Data() + 2 * i));
  return s;
}

// The first `fourcc` chunk's payload offset and size in a RIFF file, found by walking its chunks.
struct ChunkPlace {
  size_t at = 0;
  uint32_t size = 0;
};
std::optional<ChunkPlace> FindChunk(const Bytes& file, const char (&id)[5]) {
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint32_t size = LoadU32(&file[at + 4]);
    if (std::equal(id, id + 4, file.begin() + at)) return ChunkPlace{at + 8, size};
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

struct ReadResult {
  std::optional<std::string> error;
  FormSink sink;
};
void ReadInto(ReadResult& r, const Bytes& file) {
  MemoryFiles files;
  files.Files["m.wav"] = file;
  try {
    ReadWav("m.wav", files, r.sink);
  } catch (const std::exception& e) {
    r.error = e.what();
  }
}

// A scratch folder of sources: 8000 and 11025 Hz speech followed by a sweep and noise at full scale
// (which drive the decoders' clamps), and at 44100 Hz a sweep; a second channel carries the first
// reversed, a third the first slowed, so that a mixed-up channel shows.
class Reference : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char name[] = "/tmp/velt_decoders_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    ASSERT_EQ(std::system("ffmpeg -version >/dev/null 2>&1"), 0) << "ffmpeg is missing: run scripts/setup.sh";
    Shell("espeak-ng -v ru -s 150 -w speech.wav 'Здравствуйте, это Иван. Перезвоните мне, пожалуйста.'");
    for (const char* rate : {"8000", "11025", "44100"}) {
      const std::string r = rate;
      const std::string speech = r == "44100" ? "" : " s" + r + ".wav";
      if (!speech.empty()) Shell("sox speech.wav -r " + r + " -b 16" + speech);
      Shell("sox -n -r " + r + " -c 1 -b 16 sweep" + r + ".wav synth 1.5 sine 60-3900 gain -0.05");
      // The same noise every run (-R seeds sox's generator), so that a case cannot pass or fail by chance.
      Shell("sox -R -n -r " + r + " -c 1 -b 16 noise" + r + ".wav synth 0.5 whitenoise gain -0.05");
      Shell("sox" + speech + " sweep" + r + ".wav noise" + r + ".wav mono" + r + ".wav");
      Shell("sox mono" + r + ".wav back" + r + ".wav reverse");
      Shell("sox mono" + r + ".wav slow" + r + ".wav speed 0.7 rate " + r + " trim 0 " +
            std::to_string(r == "44100" ? 2.0 : 5.0));
      Shell("sox -M mono" + r + ".wav back" + r + ".wav stereo" + r + ".wav");
      Shell("sox -M mono" + r + ".wav back" + r + ".wav slow" + r + ".wav three" + r + ".wav");
    }
    Shell("sox mono8000.wav long8000.wav repeat 7");
    Shell("sox -n -r 8000 -c 1 -b 16 tone8000.wav synth 90 sine 1000 tremolo 0.02 20 gain -2");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Runs a command in the scratch folder; a failing tool fails the test.
  static void Shell(const std::string& command) {
    const std::string line = "cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(line.c_str()), 0) << command;
  }
  static fs::path Path(const std::string& name) { return dir_ / name; }

  static fs::path dir_;
};
fs::path Reference::dir_;

struct Case {
  const char* name;
  const char* source;   // mono8000.wav, stereo44100.wav...
  const char* encoder;  // "ffmpeg" or "sox"
  const char* coding;   // the encoder's name of it
  std::vector<const char*> references;  // decoders that must agree with each other and with ours
  int tolerance;  // largest difference allowed to each reference
};

std::string EncodeCommand(const Case& c, const std::string& out) {
  if (std::string(c.encoder) == "ffmpeg") return std::string("ffmpeg -v error -y -i ") + c.source + " -c:a " + c.coding + " " + out;
  return std::string("sox ") + c.source + " -t wav -e " + c.coding + " " + out;
}

// A decoding tool's 16-bit samples of a file.
std::string DecodeCommand(const std::string& tool, const std::string& in, const std::string& out) {
  if (tool == "ffmpeg") return "ffmpeg -v error -y -i " + in + " -f s16le -c:a pcm_s16le " + out;
  return "sox -D " + in + " -t raw -e signed-integer -b 16 " + out;
}

const std::vector<Case>& Cases() {
  // The tools differ where the published decoders leave no doubt. sox predicts Microsoft ADPCM
  // with a shift, which floors, where the description divides (as ffmpeg and the Windows and Wine
  // codecs do); ffmpeg's encoder only ever uses the first coefficient pair, which divides exactly,
  // so sox encodes the messages that use them all. ffmpeg's IMA decoder multiplies the code by the
  // step where the published decoder (and so the codecs that play the message) sums the step's
  // shifted parts, so sox is the reference for IMA.
  static const std::vector<Case> cases = {
      {"MS ADPCM mono, first pair only", "mono8000.wav", "ffmpeg", "adpcm_ms", {"ffmpeg", "sox"}, 0},
      {"MS ADPCM mono, every pair", "mono8000.wav", "sox", "ms-adpcm", {"ffmpeg"}, 0},
      {"MS ADPCM stereo, every pair", "stereo11025.wav", "sox", "ms-adpcm", {"ffmpeg"}, 0},
      {"IMA ADPCM mono", "mono8000.wav", "ffmpeg", "adpcm_ima_wav", {"sox"}, 0},
      {"IMA ADPCM mono, sox's encoder", "mono8000.wav", "sox", "ima-adpcm", {"sox"}, 0},
      {"IMA ADPCM stereo", "stereo44100.wav", "ffmpeg", "adpcm_ima_wav", {"sox"}, 0},
      {"IMA ADPCM, three channels", "three8000.wav", "ffmpeg", "adpcm_ima_wav", {"sox"}, 0},
      {"A-law mono", "mono8000.wav", "ffmpeg", "pcm_alaw", {"ffmpeg", "sox"}, 0},
      {"A-law stereo", "stereo11025.wav", "ffmpeg", "pcm_alaw", {"ffmpeg", "sox"}, 0},
      {"mu-law mono", "mono8000.wav", "ffmpeg", "pcm_mulaw", {"ffmpeg", "sox"}, 0},
      {"mu-law stereo", "stereo44100.wav", "ffmpeg", "pcm_mulaw", {"ffmpeg", "sox"}, 0},
      {"GSM 6.10", "mono8000.wav", "ffmpeg", "libgsm_ms", {"ffmpeg", "sox"}, 0},
      {"GSM 6.10, sox's encoder", "mono8000.wav", "sox", "gsm-full-rate", {"ffmpeg", "sox"}, 0},
      // Long enough for its blocks to be shared among threads, though each carries state on. In a
      // minute of loud noise ffmpeg's own decoder meets a frame where it leaves the recommendation's
      // saturation (a sample of -32768 where libgsm gives 32760); sox decodes with libgsm.
      {"GSM 6.10, a minute", "long8000.wav", "ffmpeg", "libgsm_ms", {"sox"}, 0},
      // A steady tone, on which the decodings of the threads' parts never meet in the long-term
      // synthesis's history.
      {"GSM 6.10, a minute and a half of a steady tone", "tone8000.wav", "ffmpeg", "libgsm_ms", {"ffmpeg", "sox"}, 0},
      {"32-bit integer, extensible", "stereo11025.wav", "ffmpeg", "pcm_s32le", {"ffmpeg"}, 0},
      // ffmpeg scales floats by 32768 and rounds to even, the view by 32767 and away from zero.
      {"32-bit float, extensible", "stereo44100.wav", "ffmpeg", "pcm_f32le", {"ffmpeg"}, 1},
  };
  return cases;
}

uint32_t FactCount(const Bytes& file) {
  const std::optional<ChunkPlace> fact = FindChunk(file, "fact");
  return fact ? LoadU32(&file[fact->at]) : 0;
}

TEST_F(Reference, EveryCodingDecodesAsTheReferenceToolsDo) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string coded = std::string(c.encoder) + "_" + c.coding + "_" + c.source;
    Shell(EncodeCommand(c, coded));
    std::vector<std::vector<int16_t>> references;
    for (const char* tool : c.references) {
      const std::string raw = coded + "." + tool + ".raw";
      Shell(DecodeCommand(tool, coded, raw));
      references.push_back(RawSamples(Path(raw)));
      EXPECT_EQ(references.back(), references.front()) << tool << " disagrees with " << c.references[0];
    }
    const Bytes file = FileBytes(Path(coded));
    ReadResult r;
    ReadInto(r, file);
    ASSERT_EQ(r.error, std::nullopt);
    const std::vector<int16_t>& ref = references.front();
    const int32_t channels = r.sink.Channels;
    ASSERT_GT(channels, 0);
    // The encoders pad the last block, and their fact chunk counts what was encoded.
    const uint32_t fact = FactCount(file);
    const auto expectedFrames = static_cast<int32_t>(fact != 0 ? fact : ref.size() / channels);
    ASSERT_LE(size_t(expectedFrames) * channels, ref.size());
    EXPECT_EQ(r.sink.Frames, expectedFrames);
    EXPECT_EQ(r.sink.Display.World(), (zoomdisp::WorldRect{0, 32767, expectedFrames - 1, -32768}));
    EXPECT_EQ(r.sink.Buffer.Kind(), SampleKind::Decoded16);
    const std::vector<int16_t> ours = BufferSamples(r.sink.Buffer);
    ASSERT_EQ(ours.size(), size_t(expectedFrames) * channels);
    int worst = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      const int d = std::abs(ours[i] - ref[i]);
      if (d > worst) worst = d, worstAt = i;
    }
    EXPECT_LE(worst, c.tolerance) << "at sample " << worstAt << " of " << ours.size() << ": " << ours[worstAt]
                                  << " against " << ref[worstAt];
  }
}

}  // namespace
}  // namespace audio::testing
