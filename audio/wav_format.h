// The reader's 50-byte copy of a fmt chunk: the WAVE format header and the Microsoft ADPCM extension
// with room for seven coefficient pairs (or the extensible header's valid bits, channel mask and
// subformat, which fit the same 50 bytes).
#pragma once

#include <array>
#include <cstdint>

#include "audio/little_endian.h"

namespace audio {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatAdpcm = 2;
constexpr uint16_t kFormatIeeeFloat = 3;
constexpr uint16_t kFormatAlaw = 6;
constexpr uint16_t kFormatMulaw = 7;
constexpr uint16_t kFormatImaAdpcm = 0x11;
constexpr uint16_t kFormatGsm610 = 0x31;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BitsPerSample = 0;
};

struct FormatRecord {
  static constexpr uint32_t kBytes = 50;
  static constexpr uint32_t kCoefficientsAt = 22;
  std::array<uint8_t, kBytes> Bytes{};
  uint32_t Size = 0;  // bytes the fmt chunk filled; the rest are zero

  uint16_t FormatTag() const { return LoadU16(&Bytes[0]); }
  uint16_t Channels() const { return LoadU16(&Bytes[2]); }
  uint16_t BlockAlign() const { return LoadU16(&Bytes[12]); }
  uint16_t BitsPerSample() const { return LoadU16(&Bytes[14]); }
  // ADPCM and GSM extensions; 0 where the chunk ends before them.
  uint16_t SamplesPerBlock() const { return LoadU16(&Bytes[18]); }
  uint16_t CoefficientCount() const { return LoadU16(&Bytes[20]); }
  // Pair i of Microsoft ADPCM's table; i below 7.
  int16_t Coefficient(uint32_t pair, uint32_t which) const {
    return static_cast<int16_t>(LoadU16(&Bytes[kCoefficientsAt + 4 * pair + 2 * which]));
  }
  WavFormat Format() const { return {FormatTag(), Channels(), LoadU32(&Bytes[4]), LoadU32(&Bytes[8]), BitsPerSample()}; }

  // The tag the samples are coded with: an extensible header's subformat when it is PCM or float,
  // else the header's own tag (an extensible one of any other subformat stays kFormatExtensible).
  uint16_t CodingTag() const {
    if (FormatTag() != kFormatExtensible) return FormatTag();
    // {0000000X-0000-0010-8000-00AA00389B71}: the tag X in the first field, then the fixed tail.
    static constexpr std::array<uint8_t, 14> kTail{0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    constexpr uint32_t kSubFormatAt = 24;
    if (Size < kSubFormatAt + 16) return kFormatExtensible;
    for (uint32_t i = 0; i < kTail.size(); ++i)
      if (Bytes[kSubFormatAt + 2 + i] != kTail[i]) return kFormatExtensible;
    const uint16_t sub = LoadU16(&Bytes[kSubFormatAt]);
    return sub == kFormatPcm || sub == kFormatIeeeFloat ? sub : kFormatExtensible;
  }
};

}  // namespace audio
