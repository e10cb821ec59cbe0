// Moving files to the Recycle Bin at once: no question, no progress window, no error window, so
// that a file removed by mistake can still be restored from there; and, where the bin cannot hold
// them, deleting them for good. Either way a file counts as gone only once it has left its folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ui {

// Whether the Recycle Bin will hold files of `folder` (a full path): its drive has a bin (a fixed
// drive whose bin the shell knows; network shares and removable drives have none) and, under Wine,
// whose one bin is the XDG trash, the trash's folders can be written. Without it the shell deletes
// the files for good, or leaves them, and reports success either way.
bool RecycleBinHolds(const std::wstring& folder);

// ERROR_SUCCESS when the file (a full path: the bin keeps where it came from) went to the Recycle
// Bin; otherwise the system's error that kept it where it is (ERROR_FILE_NOT_FOUND when there was
// no such file).
DWORD MoveToRecycleBin(const std::wstring& full_path);
// The same for good.
DWORD DeleteForGood(const std::wstring& full_path);

// A file that stayed where it was, and why.
struct FileKept {
  std::wstring Path;
  DWORD Error = ERROR_SUCCESS;
  friend bool operator==(const FileKept&, const FileKept&) = default;
};

// The files of the list that stayed, in the list's order; a file that was not there is not one.
std::vector<FileKept> MoveToRecycleBin(const std::vector<std::wstring>& full_paths);
std::vector<FileKept> DeleteForGood(const std::vector<std::wstring>& full_paths);

}  // namespace ui
