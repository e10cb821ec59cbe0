// Integer helpers of the zoom display. IntMulDiv truncates and reports integer errors as
// exceptions, the way the zoom-out computation expects to catch them.
#pragma once

#include <cstdint>

#include "audio/integer_errors.h"

namespace zoomdisp {

// The platform's integer errors, the same the WAV reader raises.
using audio::DivByZeroError;
using audio::IntegerError;
using audio::IntOverflowError;

// A 64-bit intermediate that must fit 32 bits, or the platform's overflow error.
inline int32_t CheckedInt32(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw IntOverflowError();
  return static_cast<int32_t>(v);
}

// A * B / C with a 64-bit product, the quotient truncated toward zero.
inline int32_t IntMulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) throw DivByZeroError();
  return CheckedInt32(int64_t{a} * int64_t{b} / int64_t{c});
}

// A 64-bit intermediate brought back to 32 bits, cut at the ends of the range.
inline int32_t SaturateInt32(int64_t v) {
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

inline int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace zoomdisp
