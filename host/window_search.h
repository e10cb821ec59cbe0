// Finding the plug-in's windows by class: from the host's thread, or under a window found so.
#pragma once

#include <windows.h>

namespace host {

// The calling thread's first top-level window of this class, if any.
HWND FindThreadWindow(const wchar_t* className);

// The first window of this class at any depth under `parent`, if any.
HWND FindDescendant(HWND parent, const wchar_t* className);

}  // namespace host
