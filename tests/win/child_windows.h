// Finding a form's controls the way its layout places them: by class and top-left corner.
#pragma once

#include <windows.h>

namespace test {

// The direct child of `parent` of this window class (any case) whose top-left corner sits at
// (left, top) in the parent's client area; a failed expectation and nullptr when there is none.
HWND ChildAt(HWND parent, const wchar_t* className, int left, int top);

}  // namespace test
