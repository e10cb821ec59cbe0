// Sample element types of the plot family and how each element is read.
#pragma once

#include <cstdint>
#include <limits>

namespace zoomdisp {

// A signed 24-bit sample as stored: three bytes, least significant first.
struct Int24 {
  uint8_t Bytes[3];
};
static_assert(sizeof(Int24) == 3, "24-bit samples are packed");

inline int32_t ReadSample(uint8_t v) { return v; }
inline int32_t ReadSample(int16_t v) { return v; }
inline int32_t ReadSample(const Int24& v) {
  // Bit 23 into the sign bit, then an arithmetic shift back: the sign is taken from bit 23.
  const uint32_t raw = uint32_t{v.Bytes[0]} << 8 | uint32_t{v.Bytes[1]} << 16 | uint32_t{v.Bytes[2]} << 24;
  return static_cast<int32_t>(raw) >> 8;
}

// The range of each type, which is also where a column's minimum and maximum start.
template <class T>
struct SampleRange {
  static constexpr int32_t Min = std::numeric_limits<T>::min();
  static constexpr int32_t Max = std::numeric_limits<T>::max();
};
template <>
struct SampleRange<Int24> {
  static constexpr int32_t Min = -8388608;
  static constexpr int32_t Max = 8388607;
};

// A channel's minimum and maximum over some frames.
struct MinMax {
  int32_t Min;
  int32_t Max;
};

}  // namespace zoomdisp
