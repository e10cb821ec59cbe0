// The reader's 50-byte copy of a fmt chunk: the WAVE format header and the Microsoft ADPCM extension
// with room for seven coefficient pairs.
#pragma once

#include <array>
#include <cstdint>

#include "manager/core/little_endian.h"

namespace manager {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatAdpcm = 2;

struct WavFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BitsPerSample = 0;
};

struct FormatRecord {
  static constexpr uint32_t kBytes = 50;
  std::array<uint8_t, kBytes> Bytes{};

  uint16_t FormatTag() const { return LoadU16(&Bytes[0]); }
  WavFormat Format() const {
    return {FormatTag(), LoadU16(&Bytes[2]), LoadU32(&Bytes[4]), LoadU32(&Bytes[8]), LoadU16(&Bytes[14])};
  }
};

}  // namespace manager
