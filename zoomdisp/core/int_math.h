// Integer helpers of the zoom display. IntMulDiv truncates and reports integer errors as
// exceptions, the way the zoom-out computation expects to catch them.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace zoomdisp {

// The platform's integer errors: a zero divisor, and a quotient that does not fit 32 bits.
struct IntegerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct DivByZeroError : IntegerError {
  DivByZeroError() : IntegerError("Division by zero") {}
};
struct IntOverflowError : IntegerError {
  IntOverflowError() : IntegerError("Integer overflow") {}
};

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
