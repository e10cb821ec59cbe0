// Programs of the Unix side that tests start through Wine.
#pragma once

#include <windows.h>

namespace test {

// Lets go of what CreateProcessW gave for a program. Wine starts a Unix program without a Windows
// process of its own: the process handle is null then and the other fields are left as they were
// (a thread "handle" there is some other object's handle, the registry's as like as not).
inline void LetGoOf(const PROCESS_INFORMATION& process) {
  if (!process.hProcess) return;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace test
