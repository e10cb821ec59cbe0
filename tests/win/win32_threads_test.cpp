// The threads the DLL decodes a long coded message on.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "manager/win32_threads.h"

namespace {

TEST(Win32Threads, RunsEveryPartOnceAndReturnsWhenAllHave) {
  const manager::Win32Threads threads;
  ASSERT_GE(threads.Processors(), 1u);
  for (unsigned parts : {0u, 1u, 4u}) {
    SCOPED_TRACE(parts);
    std::vector<DWORD> ranOn(parts, 0);
    std::atomic<int> done{0};
    threads.Run(parts, [&](unsigned i) {
      Sleep(i == 0 ? 0 : 50);  // the others finish after the caller's own part
      ranOn[i] = GetCurrentThreadId();
      ++done;
    });
    EXPECT_EQ(done, static_cast<int>(parts)) << "all parts ended before Run returned";
    for (unsigned i = 0; i < parts; ++i) {
      if (i == 0)
        EXPECT_EQ(ranOn[i], GetCurrentThreadId()) << "part 0 on the caller's thread";
      else
        EXPECT_NE(ranOn[i], GetCurrentThreadId()) << "part " << i << " on a thread of its own";
    }
  }
}

}  // namespace
