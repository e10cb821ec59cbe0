// The platform's integer errors: a zero divisor, and a quotient that does not fit 32 bits. The reader
// raises the division error for a header whose frames have no bytes; the zoom display raises and
// catches both in its integer arithmetic.
#pragma once

#include <stdexcept>

namespace audio {

struct IntegerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct DivByZeroError : IntegerError {
  DivByZeroError() : IntegerError("Division by zero") {}
};
struct IntOverflowError : IntegerError {
  IntOverflowError() : IntegerError("Integer overflow") {}
};

}  // namespace audio
