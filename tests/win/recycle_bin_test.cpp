// Moving files to the Recycle Bin (under Wine the XDG trash of the tests' own), alone and many at
// once: a file that cannot be moved stays, and the files after it go all the same; whether the bin
// will hold them; deleting for good; and a folder that cannot be written, from which nothing goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win/read_only_mount.h"
#include "tests/win/scratch_dir.h"
#include "tests/win/trash_folder.h"
#include "ui/recycle_bin.h"

namespace ui {
void PrintTo(const FileKept& kept, std::ostream* os) { *os << "{" << testing::PrintToString(kept.Path) << ", " << kept.Error << "}"; }
}  // namespace ui

namespace {

using Names = std::vector<std::wstring>;
using Kept = std::vector<ui::FileKept>;

void MakeFile(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "RIFF", 4, &written, nullptr);
  CloseHandle(file);
  SetFileAttributesW(path.c_str(), attributes);
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// a.wav, held.wav (another program writes it and lets others only read it), ro.wav (read-only) and
// z.wav in `dir`: what `remove` keeps of them and of gone.wav, which is not there.
Kept RemovedWithOneHeld(const test::ScratchDir& dir, const std::function<Kept(const Names&)>& remove) {
  const auto at = [&](const wchar_t* name) { return dir.Path() + L"\\" + name; };
  for (const wchar_t* name : {L"a.wav", L"held.wav", L"z.wav"}) MakeFile(at(name));
  MakeFile(at(L"ro.wav"), FILE_ATTRIBUTE_READONLY);
  const HANDLE writer =
      CreateFileW(at(L"held.wav").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  const Kept stayed = remove(Names{at(L"a.wav"), at(L"held.wav"), at(L"gone.wav"), at(L"ro.wav"), at(L"z.wav")});
  if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
  return stayed;
}

TEST(RecycleBin, AFileGoesThereWithWhereItCameFrom) {
  const test::TrashFolder trash;
  ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const test::ScratchDir dir(L"velt_recycle_one");
  const std::wstring path = dir.Path() + L"\\сообщение.wav";
  MakeFile(path);
  EXPECT_EQ(ui::MoveToRecycleBin(path), DWORD{ERROR_SUCCESS});
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(trash.Files(), (Names{L"сообщение.wav"}));
  EXPECT_EQ(trash.OriginOf(L"сообщение.wav"), test::UnixPathOf(path));
  EXPECT_EQ(ui::MoveToRecycleBin(path), DWORD{ERROR_FILE_NOT_FOUND}) << "gone already";
}

TEST(RecycleBin, OfManyFilesThoseThatCannotBeMovedStayAndTheRestGo) {
  const test::TrashFolder trash;
  ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const test::ScratchDir dir(L"velt_recycle_many");
  const auto at = [&](const wchar_t* name) { return dir.Path() + L"\\" + name; };
  const Kept stayed = RemovedWithOneHeld(dir, [](const Names& paths) { return ui::MoveToRecycleBin(paths); });
  EXPECT_EQ(stayed, (Kept{{at(L"held.wav"), ERROR_SHARING_VIOLATION}})) << "a file that was not there did not stay";
  EXPECT_TRUE(Exists(at(L"held.wav")));
  EXPECT_EQ(trash.Files(), (Names{L"a.wav", L"ro.wav", L"z.wav"})) << "a read-only file goes too";
}

// A trash that cannot take a file, or one that cannot be made where XDG_DATA_HOME says, holds
// nothing; a fresh data folder gets one.
TEST(RecycleBin, HoldsFilesOnlyWhereTheTrashCanBeWritten) {
  const test::ScratchDir dir(L"velt_recycle_holds");
  ASSERT_TRUE(test::TrashFolder().Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const std::string unixDir = test::UnixPathOf(dir.Path());
  const std::wstring wideDir(unixDir.begin(), unixDir.end());  // the scratch path is ASCII
  MakeFile(dir.Path() + L"\\plain");
  CreateDirectoryW((dir.Path() + L"\\fresh").c_str(), nullptr);
  CreateDirectoryW((dir.Path() + L"\\sealed").c_str(), nullptr);
  EXPECT_TRUE(ui::RecycleBinHolds(dir.Path())) << "the trash as it is";
  for (const wchar_t* folder : {L"files", L"info", L""}) {
    const test::BrokenTrash broken(folder);
    ASSERT_TRUE(broken.Ready()) << "Trash\\" << folder;
    EXPECT_FALSE(ui::RecycleBinHolds(dir.Path())) << "Trash\\" << folder << " a plain file";
  }
  struct Case {
    const wchar_t* dataHome;
    bool holds;
  };
  for (const Case& c : {Case{L"/fresh", true}, Case{L"/missing", false}, Case{L"/plain/data", false}}) {
    const test::DataHome home(wideDir + c.dataHome);
    EXPECT_EQ(ui::RecycleBinHolds(dir.Path()), c.holds) << "XDG_DATA_HOME " << c.dataHome;
  }
  EXPECT_TRUE(Exists(dir.Path() + L"\\fresh\\Trash\\files")) << "made as Wine makes it";
  const test::ReadOnlyMount sealed(dir.Path() + L"\\sealed");
  if (!sealed.Ready()) GTEST_SKIP() << "no right to mount";
  const test::DataHome home(wideDir + L"/sealed");
  EXPECT_FALSE(ui::RecycleBinHolds(dir.Path())) << "a data folder that cannot be written";
}

// With the trash's `info` a plain file Wine's shell leaves the file where it is and reports that
// it went: only a file that has left its folder counts as moved.
TEST(RecycleBin, AFileTheShellLeftIsNotTakenAsMoved) {
  const test::ScratchDir dir(L"velt_recycle_left");
  const std::wstring path = dir.Path() + L"\\a.wav";
  MakeFile(dir.Path() + L"\\first.wav");
  ASSERT_EQ(ui::MoveToRecycleBin(dir.Path() + L"\\first.wav"), DWORD{ERROR_SUCCESS}) << "the trash made";
  MakeFile(path);
  const test::BrokenTrash broken(L"info");
  ASSERT_TRUE(broken.Ready());
  EXPECT_NE(ui::MoveToRecycleBin(path), DWORD{ERROR_SUCCESS});
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(ui::MoveToRecycleBin(Names{path}).size(), 1u);
}

TEST(RecycleBin, DeletingForGoodLeavesNothingInTheBin) {
  const test::TrashFolder trash;
  ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const test::ScratchDir dir(L"velt_recycle_for_good");
  const auto at = [&](const wchar_t* name) { return dir.Path() + L"\\" + name; };
  const Kept stayed = RemovedWithOneHeld(dir, [](const Names& paths) { return ui::DeleteForGood(paths); });
  EXPECT_EQ(stayed, (Kept{{at(L"held.wav"), ERROR_SHARING_VIOLATION}}));
  EXPECT_FALSE(Exists(at(L"a.wav")));
  EXPECT_FALSE(Exists(at(L"ro.wav"))) << "a read-only file goes too";
  EXPECT_TRUE(trash.Files().empty());
}

// From a folder that cannot be written Wine's shell copies the file into the trash, cannot remove
// it and reports success, and its delete reports success for a file it left.
TEST(RecycleBin, FromAFolderThatCannotBeWrittenNothingGoesAndNoCopyIsLeft) {
  const test::TrashFolder trash;
  ASSERT_TRUE(trash.Ready()) << "XDG_DATA_HOME names no trash of the tests' own";
  const test::ScratchDir dir(L"velt_recycle_sealed");
  const std::wstring path = dir.Path() + L"\\a.wav";
  MakeFile(path);
  const test::ReadOnlyMount sealed(dir.Path());
  if (!sealed.Ready()) GTEST_SKIP() << "no right to mount";
  using Remove = Kept (*)(const Names&);
  for (Remove remove : {static_cast<Remove>(&ui::MoveToRecycleBin), static_cast<Remove>(&ui::DeleteForGood)}) {
    const Kept stayed = remove(Names{path});
    ASSERT_EQ(stayed.size(), 1u);
    EXPECT_EQ(stayed[0].Path, path);
    EXPECT_TRUE(stayed[0].Error == ERROR_ACCESS_DENIED || stayed[0].Error == ERROR_WRITE_PROTECT) << stayed[0].Error;
    EXPECT_TRUE(Exists(path));
    EXPECT_TRUE(trash.Files().empty()) << "no copy in the bin";
  }
}

}  // namespace
