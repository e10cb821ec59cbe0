// Work of a test on a thread of its own (another program writing the mailbox, or asking the window
// whether it answers), until it returns or the object goes. The window's thread waits for it taking
// its messages, which the work may be sending.
#pragma once

#include <windows.h>

#include <functional>

namespace test {

class TestThread {
 public:
  // `work` looks at Stopping() to know when to end.
  explicit TestThread(std::function<void(TestThread&)> work);
  ~TestThread();
  TestThread(const TestThread&) = delete;
  TestThread& operator=(const TestThread&) = delete;

  bool Stopping() { return InterlockedCompareExchange(&stop_, 0, 0) != 0; }
  // Asks the work to end and waits for it.
  void Stop();
  // Waits for the work to end by itself.
  void Join();

 private:
  static DWORD WINAPI Run(void* self);

  std::function<void(TestThread&)> work_;
  HANDLE thread_ = nullptr;
  LONG stop_ = 0;
};

}  // namespace test
