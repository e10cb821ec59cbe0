// The platform's threads for the parts of a decoding, since the Windows build's C++ runtime has none.
#pragma once

#include "audio/part_runner.h"

namespace manager {

class Win32Threads final : public audio::PartRunner {
 public:
  void Run(unsigned parts, const std::function<void(unsigned)>& part) const override;
  unsigned Processors() const override;
};

}  // namespace manager
