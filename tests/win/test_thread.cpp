/*
 * Runs a test's work on its own thread; the destructor raises the stop flag, joins and only then
 * closes the handle.
 */
#include "tests/win/test_thread.h"

#include <utility>

#include "tests/win/plugin.h"

namespace test {

TestThread::TestThread(std::function<void(TestThread&)> work) : work_(std::move(work)) {
  thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
}

TestThread::~TestThread() {
  Stop();
  CloseHandle(thread_);
}

void TestThread::Stop() {
  InterlockedExchange(&stop_, 1);
  Join();
}

void TestThread::Join() {
  // A waiting message returns WAIT_OBJECT_0 + 1, so messages are pumped until the thread itself is
  // signalled.
  while (thread_ && MsgWaitForMultipleObjects(1, &thread_, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
    PumpMessages(1);
}

DWORD WINAPI TestThread::Run(void* self) {
  auto* t = static_cast<TestThread*>(self);
  t->work_(*t);
  return 0;
}

}  // namespace test
