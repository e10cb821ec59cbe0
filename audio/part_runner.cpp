/*
 * Runs numbered parts of a job either in order on the caller's thread or on one new thread per
 * part, with part 0 kept for the caller. The runners hold no state, so one shared instance of each
 * serves all callers.
 */
#include "audio/part_runner.h"

#if defined(_GLIBCXX_HAS_GTHREADS)
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>
#endif

namespace audio {

namespace {

class Sequential final : public PartRunner {
 public:
  void Run(unsigned parts, const std::function<void(unsigned)>& part) const override {
    for (unsigned i = 0; i < parts; ++i) part(i);
  }
  unsigned Processors() const override { return 1; }
};

#if defined(_GLIBCXX_HAS_GTHREADS)
class StdThreads final : public PartRunner {
 public:
  void Run(unsigned parts, const std::function<void(unsigned)>& part) const override {
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < parts; ++i) {
      try {
        helpers.emplace_back(part, i);
      } catch (const std::system_error&) {
        // No thread could be started: the part runs here, before the remaining ones are handed
        // out.
        part(i);
      }
    }
    if (parts > 0) part(0);
    for (std::thread& h : helpers) h.join();
  }
  // The library returns 0 when the count is unknown.
  unsigned Processors() const override { return std::max(1u, std::thread::hardware_concurrency()); }
};
#endif

}  // namespace

const PartRunner& OneThread() {
  static const Sequential one;
  return one;
}

const PartRunner& RuntimeThreads() {
#if defined(_GLIBCXX_HAS_GTHREADS)
  static const StdThreads threads;
  return threads;
#else
  return OneThread();
#endif
}

}  // namespace audio
