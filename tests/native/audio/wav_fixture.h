// WAV files built byte by byte, a file system over them, and a sink that keeps what the manager
// form keeps: its sample buffer and format fields, and a real display model that the set-up is
// applied to.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/memory_source.h"
#include "audio/wav_reader.h"
#include "manager/core/wav_view.h"
#include "tests/native/zoomdisp/recording_hooks.h"
#include "zoomdisp/core/display_model.h"

namespace audio::testing {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void PutU32(Bytes& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

// One chunk: id, size field (the payload's size unless given), payload, pad byte for an odd payload.
inline Bytes Chunk(const char (&id)[5], const Bytes& payload, std::optional<uint32_t> sizeField = {}) {
  Bytes b(id, id + 4);
  PutU32(b, sizeField.value_or(uint32_t(payload.size())));
  b.insert(b.end(), payload.begin(), payload.end());
  if (payload.size() % 2) b.push_back(0);
  return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

// A RIFF chunk of the form type around the chunks; its size field covers them unless given.
inline Bytes Riff(std::initializer_list<Bytes> chunks, std::optional<uint32_t> sizeField = {},
                  const char (&formType)[5] = "WAVE") {
  const Bytes body = Cat({Bytes(formType, formType + 4), Cat(chunks)});
  return Chunk("RIFF", body, sizeField);
}

// A fmt payload of `size` bytes (16 the plain header), cut or zero-filled to that size.
inline Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t avg, uint16_t bits, size_t size = 16) {
  Bytes b;
  PutU16(b, tag);
  PutU16(b, channels);
  PutU32(b, rate);
  PutU32(b, avg);
  PutU16(b, uint16_t(channels * bits / 8));
  PutU16(b, bits);
  b.resize(size, 0);
  return b;
}

inline Bytes Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  return Fmt(1, channels, rate, rate * channels * (bits / 8), bits);
}

// A WAVE_FORMAT_EXTENSIBLE payload whose subformat is the GUID of `subTag` (one byte of its fixed
// tail changed by `tailChange`), cut or zero-filled to `size` bytes (40 the whole header).
inline Bytes Extensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits, uint8_t tailChange = 0,
                        size_t size = 40) {
  Bytes b = Fmt(0xFFFE, channels, rate, rate * channels * (bits / 8), bits, 16);
  PutU16(b, 22);
  PutU16(b, bits);
  PutU32(b, channels == 1 ? 4 : 3);  // speaker positions
  PutU32(b, subTag);
  for (uint8_t v : {0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}) b.push_back(v);
  b[b.size() - 1] ^= tailChange;
  b.resize(size, 0);
  return b;
}

// The fmt payload of a coding in blocks: the plain header with the block align set, then an
// extension of the samples per block.
inline Bytes BlockFmt(uint16_t tag, uint16_t channels, uint16_t blockAlign, uint16_t bits, uint16_t samplesPerBlock) {
  Bytes b = Fmt(tag, channels, 8000, samplesPerBlock ? 8000u * blockAlign / samplesPerBlock : 0, bits);
  b[12] = uint8_t(blockAlign);
  b[13] = uint8_t(blockAlign >> 8);
  PutU16(b, 2);
  PutU16(b, samplesPerBlock);
  return b;
}

// Microsoft ADPCM's header with the first `pairs` of the seven standard coefficient pairs, cut or
// zero-filled to `size` bytes (the table's end unless given).
inline Bytes MsAdpcmFmt(uint16_t channels, uint16_t blockAlign, uint16_t samplesPerBlock, uint16_t pairs = 7,
                        std::optional<size_t> size = {}) {
  static const int16_t kStandard[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  Bytes b = BlockFmt(2, channels, blockAlign, 4, samplesPerBlock);
  b[16] = uint8_t(4 + 4 * pairs);
  PutU16(b, pairs);
  for (uint16_t i = 0; i < pairs && i < 7; ++i) {
    PutU16(b, uint16_t(kStandard[i][0]));
    PutU16(b, uint16_t(kStandard[i][1]));
  }
  b.resize(size.value_or(22 + 4 * pairs), 0);
  return b;
}

// Blocks of codes that follow from `seed`, behind sound headers: Microsoft ADPCM's with predictor
// `predictor` and delta 16, IMA's with step index `step`, or any bytes for GSM (every frame decodes).
inline Bytes CodedBlocks(uint16_t tag, uint16_t channels, uint16_t blockAlign, size_t blocks, uint8_t seed = 1,
                         uint8_t predictor = 1, uint8_t step = 10) {
  Bytes b;
  uint32_t x = seed;
  for (size_t n = 0; n < blocks; ++n) {
    const size_t start = b.size();
    if (tag == 2) {
      for (uint16_t c = 0; c < channels; ++c) b.push_back(predictor);
      for (uint16_t c = 0; c < channels; ++c) PutU16(b, 16);
      for (uint16_t c = 0; c < 2 * channels; ++c) PutU16(b, uint16_t(100 * (c + 1)));
    } else if (tag == 0x11) {
      for (uint16_t c = 0; c < channels; ++c) {
        PutU16(b, uint16_t(-200 * c));
        b.push_back(step);
        b.push_back(0);
      }
    }
    while (b.size() < start + blockAlign) {
      x = x * 1103515245 + 12345;
      b.push_back(uint8_t(x >> 16));
    }
  }
  return b;
}

inline Bytes Samples(size_t bytes) {
  Bytes b(bytes);
  for (size_t i = 0; i < bytes; ++i) b[i] = uint8_t(i * 7 + 3);
  return b;
}

inline Bytes U32s(std::initializer_list<uint32_t> values) {
  Bytes b;
  for (uint32_t v : values) PutU32(b, v);
  return b;
}

inline Bytes Floats(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) PutU32(b, std::bit_cast<uint32_t>(v));
  return b;
}

inline Bytes U32Payload(uint32_t v) {
  Bytes b;
  PutU32(b, v);
  return b;
}

// Float samples of a sine at half of full scale, the channels a quarter period apart.
inline Bytes SineFloats(uint32_t frames, uint16_t channels) {
  Bytes b;
  for (uint32_t f = 0; f < frames; ++f)
    for (uint16_t c = 0; c < channels; ++c) PutU32(b, std::bit_cast<uint32_t>(float(0.5 * std::sin(f * 0.05 + c * 1.57))));
  return b;
}

// A message of each coding that the reader decodes, `frames` frames long (the fact chunk cuts the
// codings in blocks to that), of codes that follow from the seed. Headers other than PCM's carry
// the size of their extension, as players expect.
struct CodedWav {
  const char* name;
  Bytes file;
};
inline std::vector<CodedWav> CodedWavs(uint32_t frames, uint8_t seed = 1) {
  const auto blocks = [frames](uint32_t perBlock) { return (frames + perBlock - 1) / perBlock; };
  const auto counted = [frames](const Bytes& fmt, const Bytes& data) {
    return Riff({Chunk("fmt ", fmt), Chunk("fact", U32Payload(frames)), Chunk("data", data)});
  };
  const auto plain = [](const Bytes& fmt, const Bytes& data) { return Riff({Chunk("fmt ", fmt), Chunk("data", data)}); };
  return {
      {"MS ADPCM mono", counted(MsAdpcmFmt(1, 256, 500), CodedBlocks(2, 1, 256, blocks(500), seed))},
      {"MS ADPCM stereo", counted(MsAdpcmFmt(2, 512, 500), CodedBlocks(2, 2, 512, blocks(500), seed))},
      {"IMA ADPCM mono", counted(BlockFmt(0x11, 1, 256, 4, 505), CodedBlocks(0x11, 1, 256, blocks(505), seed))},
      {"IMA ADPCM stereo", counted(BlockFmt(0x11, 2, 512, 4, 505), CodedBlocks(0x11, 2, 512, blocks(505), seed))},
      {"IMA ADPCM, four channels", counted(BlockFmt(0x11, 4, 256, 4, 121), CodedBlocks(0x11, 4, 256, blocks(121), seed))},
      {"A-law stereo", plain(Fmt(6, 2, 8000, 16000, 8, 18), CodedBlocks(6, 2, 2, frames, seed))},
      {"mu-law mono", plain(Fmt(7, 1, 8000, 8000, 8, 18), CodedBlocks(7, 1, 1, frames, seed))},
      {"GSM 6.10", counted(BlockFmt(0x31, 1, 65, 0, 320), CodedBlocks(0x31, 1, 65, blocks(320), seed))},
      {"32-bit integer stereo", plain(Pcm(2, 8000, 32), CodedBlocks(1, 2, 8, frames, seed))},
      {"float mono", plain(Fmt(3, 1, 8000, 32000, 32, 18), SineFloats(frames, 1))},
      {"extensible float stereo", plain(Extensible(3, 2, 8000, 32), SineFloats(frames, 2))},
      {"extensible 32-bit integer mono", plain(Extensible(1, 1, 8000, 32), CodedBlocks(1, 1, 4, frames, seed))},
  };
}

// Files by name; a name in Locked exists but cannot be opened.
struct MemoryFiles : WavFiles {
  std::map<std::string, Bytes> Files;
  std::vector<std::string> Locked;

  bool Exists(const std::string& name) const override {
    return Files.count(name) || std::find(Locked.begin(), Locked.end(), name) != Locked.end();
  }
  std::unique_ptr<ByteSource> Open(const std::string& name) const override {
    const auto it = Files.find(name);
    if (it == Files.end()) return nullptr;
    return std::make_unique<MemorySource>(it->second);
  }
};

// The form's fields at creation, and its display with the layout's world and window; the markers
// and the bitmap kind write down what they were told among the display's calls.
struct FormSink : WavSink, manager::ViewDisplay {
  SampleBuffer Buffer;
  int32_t BitsPerSample = 16;
  int32_t Channels = 0;
  int32_t SampleRate = 44100;
  int32_t Frames = -1;  // as last handed over; -1 before any
  bool SavedMonochromeBitmap = false;
  bool MonochromeBitmap = false;
  double StartMarker = 0;
  double EndMarker = 0;
  zoomdisp::testing::RecordingHooks Hooks;
  zoomdisp::DisplayModel Display{Hooks};

  FormSink() {
    Display.SetWorldRect({0, 32767, 22049, -32768});
    Display.SetMaxWindowWidth(11025);
    Display.SetWindowRect({0, 32767, 11024, -32768});
  }

  SampleBuffer& Samples() override { return Buffer; }
  void DataChunkRead(const WavFormat& format, int32_t frames) override {
    Channels = format.Channels;
    BitsPerSample = format.BitsPerSample;
    SampleRate = static_cast<int32_t>(format.SamplesPerSec);
    Frames = frames;
    manager::FitDisplay(manager::DisplaySetupFor(Buffer, BitsPerSample, frames, Channels, SavedMonochromeBitmap),
                        *this);
  }

  zoomdisp::DisplayModel& Model() override { return Display; }
  void SetMonochromeBitmap(bool on) override {
    MonochromeBitmap = on;
    Hooks.Calls.push_back(on ? "Monochrome" : "Colour");
  }
  void SetStartMarker(double position) override {
    StartMarker = position;
    Hooks.Calls.push_back("StartMarker");
  }
  void SetEndMarker(double position) override {
    EndMarker = position;
    Hooks.Calls.push_back("EndMarker");
  }

  manager::ViewState View() const {
    return {Buffer.Size(), Buffer.DrawnBits(BitsPerSample), Channels, Display.WorldWidth(), Display.Window().Left,
            Display.WindowWidth()};
  }
};

}  // namespace audio::testing
