// The full path of a file or directory name, as the platform resolves it against the current
// directory (of its drive); the name as it is when it cannot be resolved.
#pragma once

#include <string>

namespace ui {

std::wstring FullPathName(const std::wstring& name);

}  // namespace ui
