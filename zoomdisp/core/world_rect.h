// A world or window rectangle: y points up (Top is the largest y), both edges inside.
#pragma once

#include <cstdint>

namespace zoomdisp {

struct WorldRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool IsValid() const { return Left < Right && Bottom < Top; }
  // 64-bit: a rectangle over the whole 32-bit range is 2^32 wide.
  int64_t Width() const { return int64_t{Right} - Left + 1; }
  int64_t Height() const { return int64_t{Top} - Bottom + 1; }
  friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

}  // namespace zoomdisp
