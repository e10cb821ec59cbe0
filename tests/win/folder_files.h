// A folder's files (not its subfolders): their names, sorted, as tests compare them, and their
// removal, read-only ones too.
#pragma once

#include <string>
#include <vector>

namespace test {

std::vector<std::wstring> FilesIn(const std::wstring& dir);
void RemoveFilesIn(const std::wstring& dir);

}  // namespace test
