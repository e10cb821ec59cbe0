// Moving files to the Recycle Bin (under Wine the XDG trash of the tests' own), alone and many at
// once: a file that cannot be moved stays, and the files after it go all the same.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/scratch_dir.h"
#include "tests/win/trash_folder.h"
#include "ui/recycle_bin.h"

namespace {

using Names = std::vector<std::wstring>;

void MakeFile(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "RIFF", 4, &written, nullptr);
  CloseHandle(file);
  SetFileAttributesW(path.c_str(), attributes);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(RecycleBin, AFileGoesThereWithWhereItCameFrom) {
  const test::TrashFolder trash;
  ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const test::ScratchDir dir(L"velt_recycle_one");
  const std::wstring path = dir.Path() + L"\\сообщение.wav";
  MakeFile(path);
  EXPECT_TRUE(ui::MoveToRecycleBin(path));
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(trash.Files(), (Names{L"сообщение.wav"}));
  EXPECT_EQ(trash.OriginOf(L"сообщение.wav"), test::UnixPathOf(path));
  EXPECT_FALSE(ui::MoveToRecycleBin(path)) << "gone already";
}

TEST(RecycleBin, OfManyFilesThoseThatCannotBeMovedStayAndTheRestGo) {
  const test::TrashFolder trash;
  ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const test::ScratchDir dir(L"velt_recycle_many");
  const auto at = [&](const wchar_t* name) { return dir.Path() + L"\\" + name; };
  MakeFile(at(L"a.wav"));
  MakeFile(at(L"held.wav"));
  MakeFile(at(L"ro.wav"), FILE_ATTRIBUTE_READONLY);
  MakeFile(at(L"z.wav"));
  // Another program writes the file and lets others only read it.
  HANDLE writer = CreateFileW(at(L"held.wav").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  const Names stayed =
      ui::MoveToRecycleBin(Names{at(L"a.wav"), at(L"held.wav"), at(L"gone.wav"), at(L"ro.wav"), at(L"z.wav")});
  CloseHandle(writer);
  EXPECT_EQ(stayed, (Names{at(L"held.wav"), at(L"gone.wav")}));
  EXPECT_TRUE(Exists(at(L"held.wav")));
  EXPECT_EQ(trash.Files(), (Names{L"a.wav", L"ro.wav", L"z.wav"})) << "a read-only file goes too";
}

}  // namespace
