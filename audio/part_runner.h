// The threads a job whose parts may go side by side runs on: decoding a long coded message, whose
// blocks start afresh, is shared among a few. The platform gives them; the C++ runtime's threads
// where it has them, else the caller's thread alone.
#pragma once

#include <functional>

namespace audio {

class PartRunner {
 public:
  // Calls part(i) for every i below parts and returns when all have returned; the caller's thread
  // takes part 0, and any part no thread could be had for.
  virtual void Run(unsigned parts, const std::function<void(unsigned)>& part) const = 0;
  // How many parts the machine can run at once.
  virtual unsigned Processors() const = 0;

 protected:
  ~PartRunner() = default;
};

// Every part on the caller's thread, one after the other.
const PartRunner& OneThread();
// The C++ runtime's threads (natively); OneThread where the runtime has none (the Windows build's).
const PartRunner& RuntimeThreads();

}  // namespace audio
