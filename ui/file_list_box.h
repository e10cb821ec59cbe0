// A file list box, windowless: the names of a directory's files that match a mask and are neither
// hidden, nor system files, nor directories, in the order of a sorted list box (the platform's
// comparison for the user's locale, ignoring case, over the whole name). Pointing it at a
// directory makes that the process's current directory; every re-reading enters it again. Each
// name keeps the size and last-write time of the directory walk that found it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct FileEntry {
  std::wstring Name;
  int64_t Size = 0;
  FILETIME LastWrite{};  // UTC
  std::string SortKey;  // ListSortKey(Name)
};

// The key a sorted list box orders a name by: keys compare byte-wise as the platform's comparison
// for the user's locale compares the names, ignoring case.
std::string ListSortKey(const std::wstring& name);

class FileListBox {
 public:
  explicit FileListBox(const wchar_t* mask);

  // Makes `directory` the current directory and the list's; false when it cannot be entered.
  bool ApplyFilePath(const std::wstring& directory);
  // Enters the list's directory again and reads its names; false, with no names, when it cannot.
  bool Update();

  // The file of that bare name in the list's directory, as a re-reading would find it; none when
  // there is none or it is one the list does not hold.
  std::optional<FileEntry> Look(const std::wstring& name) const;

  int Count() const { return static_cast<int>(items_.size()); }
  // The index-th name in list order, with what the walk found.
  const FileEntry& Item(int index) const { return items_[static_cast<size_t>(index)]; }

 private:
  bool Walk(std::vector<FileEntry>& found) const;

  std::wstring mask_;
  std::wstring directory_;
  std::vector<FileEntry> items_;
};

}  // namespace ui
