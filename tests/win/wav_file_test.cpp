// The WAV reader over real files under Wine: a Cyrillic name, a file another program holds
// exclusively, and reads at and beyond the end of the file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "manager/wav_file.h"
#include "ui/text.h"

namespace {

using manager::DiskWavFiles;
using manager::FileSource;

// Keeps what the reader delivers. Channels, SampleRate and Frames start with values the tests
// don't expect, so a DataChunkRead that never came shows up.
struct FieldsSink : audio::WavSink {
  audio::SampleBuffer Buffer;
  int32_t BitsPerSample = 16, Channels = 0, SampleRate = 44100, Frames = -1;
  audio::SampleBuffer& Samples() override { return Buffer; }
  void DataChunkRead(const audio::WavFormat& f, int32_t frames) override {
    BitsPerSample = f.BitsPerSample;
    Channels = f.Channels;
    SampleRate = static_cast<int32_t>(f.SamplesPerSec);
    Frames = frames;
  }
};

// Appends the low byte first, as WAV files store numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// 16-bit stereo at 8000 samples per second with `dataBytes` bytes of a ramp.
std::vector<uint8_t> StereoWav(uint32_t dataBytes) {
  std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first eight bytes: the header is 44 bytes long, so 36 of them
  // count.
  Put32(b, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
  Put32(b, 16);
  Put32(b, 0x00020001);  // PCM, 2 channels
  Put32(b, 8000);
  // Bytes per second: 8000 frames of 4 bytes.
  Put32(b, 32000);
  Put32(b, 0x00100004);  // block align 4, 16 bits
  for (char c : std::string("data")) b.push_back(uint8_t(c));
  Put32(b, dataBytes);
  // The ramp wraps at 256, so byte 20 is 260 - 256 = 4.
  for (uint32_t i = 0; i < dataBytes; ++i) b.push_back(uint8_t(i * 13));
  return b;
}

// SetUp makes only the folder. The file exists once a test calls Write, which lets a test try a
// missing one.
class WavFile : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    dir_ = std::wstring(temp) + L"velt_wav_\x0421\x043E\x043E\x0431\x0449";
    CreateDirectoryW(dir_.c_str(), nullptr);
    path_ = dir_ + L"\\\x0441\x043E\x043E\x0431\x0449\x0435\x043D\x0438\x0435.wav";
  }
  void TearDown() override {
    // The file goes first, as RemoveDirectoryW removes only an empty folder.
    DeleteFileW(path_.c_str());
    RemoveDirectoryW(dir_.c_str());
  }
  void Write(const std::vector<uint8_t>& bytes) {
    const HANDLE f = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    // Closed before the size is checked, since the handle shares nothing and would keep the reader
    // out. A failed ASSERT here leaves only Write, not the test that called it.
    CloseHandle(f);
    ASSERT_EQ(written, bytes.size());
  }
  std::string Utf8Path() const { return ui::ToUtf8(path_); }

  std::wstring dir_, path_;
};

TEST_F(WavFile, ReadsACyrillicNamedFile) {
  const std::vector<uint8_t> file = StereoWav(40000);
  Write(file);
  FieldsSink sink;
  audio::ReadWav(Utf8Path(), DiskWavFiles(), sink);
  ASSERT_EQ(sink.Buffer.Size(), 40000u);
  EXPECT_EQ(std::memcmp(sink.Buffer.Data(), file.data() + 44, 40000), 0);
  // 40000 bytes at 4 bytes per frame.
  EXPECT_EQ(sink.Frames, 10000);
  EXPECT_EQ(sink.Channels, 2);
  EXPECT_EQ(sink.SampleRate, 8000);
}

TEST_F(WavFile, FailuresCarryTheName) {
  const struct {
    const char* name;
    bool write, lock;
    std::string text;
  } cases[] = {
      {"missing", false, false, " not found."},
      {"held exclusively", true, true, ": mmioOpen failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.write) Write(StereoWav(400));
    // Share mode 0 refuses other opens until this handle is closed, so the file exists but can't
    // be read.
    const HANDLE held =
        c.lock ? CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr) : INVALID_HANDLE_VALUE;
    FieldsSink sink;
    try {
      audio::ReadWav(Utf8Path(), DiskWavFiles(), sink);
      ADD_FAILURE() << "no failure";
    } catch (const audio::WavError& e) {
      const std::string expected = (c.lock ? "" : "File ") + Utf8Path() + c.text;
      EXPECT_EQ(std::string(e.what()), expected);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    DeleteFileW(path_.c_str());
  }
}

TEST_F(WavFile, UnfinishedRecordingReadsWhatTheFileHolds) {
  std::vector<uint8_t> file = StereoWav(1000);
  // Offset 4 holds the RIFF size and offset 40 the data size. With both at 0xFFFFFFFF the reader
  // must go by the real length: 1000 bytes, or 250 frames.
  for (size_t at : {size_t{4}, size_t{40}}) std::memset(file.data() + at, 0xFF, 4);
  Write(file);
  FieldsSink sink;
  audio::ReadWav(Utf8Path(), DiskWavFiles(), sink);
  EXPECT_EQ(sink.Buffer.Size(), 1000u);
  EXPECT_EQ(sink.Frames, 250);
}

TEST_F(WavFile, ReadsAtAndBeyondTheEnd) {
  Write(StereoWav(100));
  const auto source = FileSource::Open(path_);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->Size(), 144u);
  // The file has 44 + 100 = 144 bytes, so a read of 16 at 140 gets the last 4, and a read at the
  // end gets none without failing.
  uint8_t bytes[16];
  EXPECT_EQ(source->ReadAt(140, bytes, 16), 4u);
  EXPECT_EQ(source->ReadAt(144, bytes, 16), 0u);
  // An offset cut to 32 bits would be 0 here and would return 16 bytes from the start of the file.
  EXPECT_EQ(source->ReadAt(uint64_t{1} << 33, bytes, 16), 0u);
}

}  // namespace
