/*
 * Checks 32-bit multiply-and-divide, narrowing from 64 bits and the integer client-to-world
 * mapping. Results that do not fit raise an error, except with SaturateInt32, which holds them at
 * the nearest limit.
 */
#include <gtest/gtest.h>

#include "zoomdisp/core/client_mapping.h"
#include "zoomdisp/core/int_math.h"

namespace zoomdisp {
namespace {

// The product needs more than 32 bits, since 65536 * 65536 / 65536 must come back exact. 59 * -255
// / 100 is -150.45 and gives -150, not -151.
TEST(IntMulDiv, TruncatesTowardZero) {
  struct Case {
    int32_t a, b, c, want;
  };
  const Case cases[] = {
      {10, -255, 100, -25},  {59, -255, 100, -150}, {7, 3, 2, 10},
      {-7, 3, 2, -10},       {7, -3, -2, 10},       {65536, 65536, 65536, 65536},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntMulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
  }
}

TEST(IntMulDiv, RaisesThePlatformsIntegerErrors) {
  EXPECT_THROW(IntMulDiv(1, 1, 0), DivByZeroError);
  EXPECT_THROW(IntMulDiv(INT32_MAX, 2, 1), IntOverflowError);
  EXPECT_THROW(IntMulDiv(INT32_MIN, -1, 1), IntOverflowError);
  EXPECT_THROW(IntMulDiv(0, 0, 0), IntegerError);
  EXPECT_EQ(IntMulDiv(INT32_MIN, 1, 1), INT32_MIN);
}

TEST(IntMath, NarrowingTo32Bits) {
  EXPECT_EQ(CheckedInt32(INT32_MIN), INT32_MIN);
  EXPECT_THROW(CheckedInt32(int64_t{INT32_MAX} + 1), IntOverflowError);
  EXPECT_EQ(SaturateInt32(int64_t{INT32_MAX} + 5), INT32_MAX);
  EXPECT_EQ(SaturateInt32(int64_t{INT32_MIN} - 5), INT32_MIN);
  EXPECT_EQ(SaturateInt32(-7), -7);
}

TEST(ClientMapping, IntegerClientToWorldRaisesWhereItLeaves32Bits) {
  const ClientMapping wide{{INT32_MIN, 10, INT32_MAX, 0}, 100, 10};
  EXPECT_THROW(wide.ClientToWorld(50, 5), IntOverflowError);
  const ClientMapping m{{0, 255, 1000, 0}, 500, 100};
  // x is 10 * 1000 / 500 = 20; y is 255 plus -25.5 cut to -25, so 230.
  EXPECT_EQ(m.ClientToWorld(10, 10), (ClientPoint{20, 230}));
  const ClientMapping onePixel{{0, 255, 1000, 0}, 0, 100};
  EXPECT_THROW(onePixel.ClientToWorld(0, 0), DivByZeroError);
}

}  // namespace
}  // namespace zoomdisp
