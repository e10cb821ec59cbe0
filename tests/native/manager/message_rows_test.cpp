// The message list's rows: a listing that makes the rows exactly its files, rows found by file
// whatever the case, placed in the order, renamed in place or moved, and the view kept by file;
// what a list shows, told of each change, stays the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "manager/core/message_rows.h"

namespace manager {
namespace {

using Names = std::vector<std::wstring>;

// Names compared without case (in upper case), ordered by their lower-case letters, as a plain
// stand-in for the platform's rules.
std::string Lower(const std::wstring& name) {
  std::string key;
  for (wchar_t c : name) key.push_back(static_cast<char>(std::towlower(static_cast<wint_t>(c))));
  return key;
}

FileNameRules Rules() {
  return {[](const std::wstring& name) {
            std::wstring upper;
            for (wchar_t c : name) upper.push_back(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))));
            return upper;
          },
          &Lower};
}

MessageFile FileOf(const std::wstring& name, uint64_t written = 0) { return {name, 1000, written, false, Lower(name), {}}; }

RowsSeen Seen(int selected, int focused, int top, std::vector<int> checked = {}) {
  return {selected, focused, top, std::move(checked)};
}

std::vector<MessageFile> Files(const Names& names) {
  std::vector<MessageFile> files;
  for (const std::wstring& n : names) files.push_back(FileOf(n));
  std::sort(files.begin(), files.end(), [](const MessageFile& a, const MessageFile& b) { return a.ListKey < b.ListKey; });
  return files;
}

// A list that shows the rows as it is told of them, as the window's list view does.
class ShownList : public RowsShown {
 public:
  const MessageRows* Rows = nullptr;
  Names Shown;
  std::vector<int> Renamed;

  void RowsListed() override {
    Shown.clear();
    for (int r = 0; r < Rows->Count(); ++r) Shown.push_back(Rows->File(r).Name);
  }
  void RowInserted(int row) override { Shown.insert(Shown.begin() + row, Rows->File(row).Name); }
  void RowRemoved(int row) override { Shown.erase(Shown.begin() + row); }
  void RowChanged(int row, bool renamed) override {
    Shown[static_cast<size_t>(row)] = Rows->File(row).Name;
    if (renamed) Renamed.push_back(row);
  }
  void RowsReordered(const std::vector<int>& order) override {
    Names moved;
    for (int from : order) moved.push_back(Shown[static_cast<size_t>(from)]);
    Shown = moved;
  }
};

class MessageRowsTest : public ::testing::Test {
 protected:
  MessageRowsTest() { list_.Rows = &rows_; }

  Names RowNames() const {
    Names names;
    for (int r = 0; r < rows_.Count(); ++r) names.push_back(rows_.File(r).Name);
    return names;
  }
  // The rows as they are, which the list must show.
  Names Held() const {
    EXPECT_EQ(list_.Shown, RowNames()) << "the list shows other rows than the rows";
    return RowNames();
  }

  ShownList list_;
  MessageRows rows_{Rules(), list_};
};

TEST_F(MessageRowsTest, AListingMakesTheRowsExactlyItsFilesWhateverCameBefore) {
  EXPECT_FALSE(rows_.Listed());
  // A file followed before the first listing, then the listing that also finds it.
  rows_.Insert(FileOf(L"d.wav"));
  rows_.List(Files({L"d.wav", L"b.wav", L"a.wav", L"c.wav"}));
  EXPECT_TRUE(rows_.Listed());
  EXPECT_EQ(Held(), (Names{L"a.wav", L"b.wav", L"c.wav", L"d.wav"}));
  rows_.List(Files({L"c.wav"}));
  EXPECT_EQ(Held(), (Names{L"c.wav"}));
  rows_.List({});
  EXPECT_EQ(Held(), Names{});
}

TEST_F(MessageRowsTest, ARowIsFoundByItsFileWhateverTheCase) {
  rows_.List(Files({L"a.wav", L"~B.wav", L"c.wav"}));
  EXPECT_EQ(rows_.Find(L"~b.WAV"), 2);
  EXPECT_EQ(rows_.Find(L"A.wav"), 0);
  EXPECT_EQ(rows_.Find(L"b.wav"), -1) << "the mark is part of the name";
  EXPECT_EQ(rows_.Find(L""), -1);
  EXPECT_EQ(rows_.Find(L"d.wav"), -1);
}

TEST_F(MessageRowsTest, ANewFileGoesWhereTheOrderPutsIt) {
  const struct {
    ListOrder order;
    Names rows;  // after d.wav (written at 15) came
  } cases[] = {
      {ListOrder::FileList, {L"a.wav", L"b.wav", L"d.wav", L"~c.wav"}},
      {ListOrder::NewestFirst, {L"b.wav", L"d.wav", L"a.wav", L"~c.wav"}},
      {ListOrder::OldestFirst, {L"~c.wav", L"a.wav", L"d.wav", L"b.wav"}},
      {ListOrder::NameAToZ, {L"a.wav", L"b.wav", L"~c.wav", L"d.wav"}},
      {ListOrder::NameZToA, {L"d.wav", L"~c.wav", L"b.wav", L"a.wav"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    rows_.Sort(c.order);
    rows_.List({FileOf(L"~c.wav", 5), FileOf(L"a.wav", 10), FileOf(L"b.wav", 20)});
    const int row = rows_.Insert(FileOf(L"d.wav", 15));
    EXPECT_EQ(Held(), c.rows);
    EXPECT_EQ(RowNames()[static_cast<size_t>(row)], L"d.wav");
  }
}

TEST_F(MessageRowsTest, SortingAndRemovingAreShown) {
  rows_.List({FileOf(L"a.wav", 30), FileOf(L"b.wav", 10), FileOf(L"c.wav", 20)});
  rows_.Sort(ListOrder::OldestFirst);
  EXPECT_EQ(Held(), (Names{L"b.wav", L"c.wav", L"a.wav"}));
  rows_.Remove(1);
  EXPECT_EQ(Held(), (Names{L"b.wav", L"a.wav"}));
  rows_.Sort(ListOrder::FileList);
  EXPECT_EQ(Held(), (Names{L"a.wav", L"b.wav"}));
}

TEST_F(MessageRowsTest, TheWindowsOwnRenameKeepsTheRowsPlaceAndAnotherProgramsMovesIt) {
  // Placed as listed, the renamed row leaves the others in order for a file that comes.
  rows_.List(Files({L"a.wav", L"b.wav"}));
  rows_.Rename(0, L"~a.wav");
  rows_.Change(0, FileOf(L"~a.wav", 7));  // then written to
  rows_.Insert(FileOf(L"ab.wav"));
  EXPECT_EQ(Held(), (Names{L"~a.wav", L"ab.wav", L"b.wav"}));
  list_.Renamed.clear();
  rows_.List(Files({L"a.wav", L"b.wav", L"c.wav"}));
  rows_.Rename(2, L"~c.wav");
  EXPECT_EQ(Held(), (Names{L"a.wav", L"b.wav", L"~c.wav"}));
  EXPECT_EQ(rows_.Find(L"~c.wav"), 2);
  EXPECT_EQ(list_.Renamed, std::vector<int>{2});
  EXPECT_EQ(rows_.Replace(0, FileOf(L"bb.wav")), 1);
  EXPECT_EQ(Held(), (Names{L"b.wav", L"bb.wav", L"~c.wav"}));
  EXPECT_EQ(rows_.Replace(1, FileOf(L"0.wav")), 0);
  EXPECT_EQ(Held(), (Names{L"0.wav", L"b.wav", L"~c.wav"}));
  EXPECT_EQ(list_.Renamed, (std::vector<int>{2, 1, 0}));
  // A change under the same name stays in place and is no rename.
  MessageFile grown = FileOf(L"b.wav", 99);
  grown.Size = 5000;
  rows_.Change(1, grown);
  EXPECT_EQ(rows_.File(1).Size, 5000);
  EXPECT_EQ(list_.Renamed.size(), 3u);
}

TEST_F(MessageRowsTest, TheViewFollowsItsFilesAcrossRenamesMovesAndANewListing) {
  rows_.List(Files({L"a.wav", L"b.wav", L"c.wav", L"d.wav", L"e.wav"}));
  const MessageRows::View view = rows_.Keep(Seen(1, 3, 2, {0, 1, 2}));
  rows_.Replace(1, FileOf(L"z.wav"));  // b.wav, selected, renamed by another program
  rows_.Insert(FileOf(L"0.wav"));
  RowsSeen seen = rows_.Restore(view);
  EXPECT_EQ(Held(), (Names{L"0.wav", L"a.wav", L"c.wav", L"d.wav", L"e.wav", L"z.wav"}));
  EXPECT_EQ(seen.Selected, 5);
  EXPECT_EQ(seen.Focused, 3);
  EXPECT_EQ(seen.Top, 2);
  EXPECT_EQ(seen.Checked, (std::vector<int>{1, 2, 5}));
  // A new listing has new rows: the files are found by name.
  rows_.List(Files({L"a.wav", L"d.wav", L"z.wav", L"e.wav"}));
  seen = rows_.Restore(view);
  EXPECT_EQ(seen.Selected, -1) << "b.wav's new name is not known to a new listing";
  EXPECT_EQ(seen.Focused, 1);
  EXPECT_EQ(seen.Top, 2) << "c.wav gone: the same place";
  EXPECT_EQ(seen.Checked, std::vector<int>{0}) << "a.wav only: c.wav is gone";
}

TEST_F(MessageRowsTest, AFirstVisibleRowPastTheLastIsTheLast) {
  rows_.List(Files({L"a.wav"}));
  EXPECT_EQ(rows_.Restore(rows_.Keep(Seen(-1, -1, 3))).Top, 0);
}

}  // namespace
}  // namespace manager
