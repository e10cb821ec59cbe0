// The tooltips of the test thread's windows, as (tool window, text) pairs.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

std::vector<std::pair<HWND, std::wstring>> ThreadTooltips();

}  // namespace test
