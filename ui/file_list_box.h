// A file list box, windowless: the names of a directory's files that match a mask and are neither
// hidden, nor system files, nor directories, in the order of a sorted list box (the platform's
// comparison for the user's locale, ignoring case, over the whole name). Pointing it at a
// directory makes that the process's current directory; every re-reading enters it again. Each
// name keeps the size and last-write time of the directory walk that found it. A list may start
// reading a directory ahead, on a thread of its own; its first re-reading of that directory takes
// what was read rather than reading it again.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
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
  // Starts reading `readAhead` (a full path) at once.
  FileListBox(const wchar_t* mask, const std::wstring& readAhead);
  ~FileListBox();
  FileListBox(const FileListBox&) = delete;
  FileListBox& operator=(const FileListBox&) = delete;

  // Makes `directory` the current directory and the list's; false when it cannot be entered.
  bool ApplyFilePath(const std::wstring& directory);
  // Enters the list's directory again and reads its names; false, with no names, when it cannot.
  bool Update();
  // Which files the list may hold, by their full paths: the others are neither read nor looked at.
  // Every file until it is set.
  void SetFilter(std::function<bool(const std::wstring& fullPath)> holds) { holds_ = std::move(holds); }

  // The file of that bare name in the list's directory, as a re-reading would find it; none when
  // there is none or it is one the list does not hold.
  std::optional<FileEntry> Look(const std::wstring& name) const;

  int Count() const { return static_cast<int>(items_.size()); }
  // The index-th name in list order, with what the walk found.
  const FileEntry& Item(int index) const { return items_[static_cast<size_t>(index)]; }

 private:
  struct Reading;
  static DWORD WINAPI ReadAhead(void* reading);
  // Reads the names that `pattern` matches, in list order; false when the walk fails.
  static bool ReadSorted(const std::wstring& pattern, std::vector<FileEntry>& items);
  static bool Walk(const std::wstring& pattern, std::vector<FileEntry>& found);
  std::wstring PathOf(const std::wstring& name) const;
  bool Holds(const std::wstring& name) const;

  std::wstring mask_;
  std::wstring directory_;
  std::vector<FileEntry> items_;
  std::unique_ptr<Reading> ahead_;
  std::function<bool(const std::wstring&)> holds_;
};

}  // namespace ui
