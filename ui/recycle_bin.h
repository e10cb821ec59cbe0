// Moving files to the Recycle Bin at once: no question, no progress window, no error window, so
// that a file removed by mistake can still be restored from there.
#pragma once

#include <string>
#include <vector>

namespace ui {

// Whether the file (a full path: the bin keeps where it came from) went to the Recycle Bin; a file
// that cannot be moved (in use, read-only folder, gone) stays where it is.
bool MoveToRecycleBin(const std::wstring& full_path);

// The files of the list that stayed, in the list's order.
std::vector<std::wstring> MoveToRecycleBin(const std::vector<std::wstring>& full_paths);

}  // namespace ui
