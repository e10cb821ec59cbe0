// The names of a folder's files (not its subfolders), sorted, as tests compare them.
#pragma once

#include <string>
#include <vector>

namespace test {

std::vector<std::wstring> FilesIn(const std::wstring& dir);

}  // namespace test
