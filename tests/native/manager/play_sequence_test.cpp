/*
 * Checks the sequence that plays a list's messages one after another, using a small fake list of
 * rows. Start makes it wait, Due offers the row to play next, Started marks that row as playing,
 * and Ended lets Due offer another. The caller drives these steps and also calls Stop, because
 * running out of rows does not stop the sequence by itself. The later cases change the rows
 * between two messages to show that the place is kept by file name and not by row number.
 */
#include "manager/core/play_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace manager {
namespace {

// Rows by file name; a name ending in '*' is a message being recorded.
class Rows : public OrderRows {
 public:
  Rows(std::initializer_list<const wchar_t*> files) : files_(files.begin(), files.end()) {}
  size_t Count() const override { return files_.size(); }
  std::wstring File(size_t row) const override { return files_.at(row); }
  // Reads the last character, so a name must not be empty. The '*' stays part of the name that
  // File returns, so "c*" and "c" are different files.
  bool Startable(size_t row) const override { return files_.at(row).back() != L'*'; }

 private:
  std::vector<std::wstring> files_;
};

// Plays the sequence to its end, each message ending before the next is due: the files started.
std::vector<std::wstring> PlayedThrough(PlaySequence& sequence, const Rows& rows) {
  std::vector<std::wstring> played;
  // Row 0 counts as due, since the test is whether the optional holds a value, not whether the row
  // is nonzero.
  while (const std::optional<size_t> row = sequence.Due(rows)) {
    sequence.Started(rows, *row);
    played.push_back(rows.File(*row));
    EXPECT_EQ(sequence.Due(rows), std::nullopt) << "nothing is due while a message plays";
    // Without this the next Due would find the message still playing and the loop would end after
    // one file.
    sequence.Ended();
  }
  return played;
}

TEST(PlaySequence, PlaysEveryRowFromTheFirstPassingRecordingsBy) {
  const Rows rows{L"a*", L"b", L"c*", L"d"};
  PlaySequence sequence;
  EXPECT_FALSE(sequence.Running());
  EXPECT_EQ(sequence.Due(rows), std::nullopt) << "not started";
  sequence.Start();
  EXPECT_EQ(sequence.Now(), PlaySequence::State::Waiting);
  EXPECT_EQ(PlayedThrough(sequence, rows), (std::vector<std::wstring>{L"b", L"d"}));
  EXPECT_EQ(sequence.Now(), PlaySequence::State::Waiting) << "the form stops it when nothing is due";
}

TEST(PlaySequence, WaitsWhilePlayingAndStopsWhenTold) {
  const Rows rows{L"a", L"b"};
  PlaySequence sequence;
  sequence.Start();
  sequence.Started(rows, 0);
  EXPECT_EQ(sequence.Now(), PlaySequence::State::Playing);
  EXPECT_EQ(sequence.Due(rows), std::nullopt);
  sequence.Stop();
  // Ended must not turn Stopped back into Waiting, or the next Due would start a message after the
  // user's stop.
  sequence.Ended();  // the progress seeing the stopped message's end starts nothing
  EXPECT_EQ(sequence.Now(), PlaySequence::State::Stopped);
  EXPECT_EQ(sequence.Due(rows), std::nullopt);
  sequence.Start();
  // Row 0 was started before the stop; had its place been kept, row 1 would be due.
  EXPECT_EQ(sequence.Due(rows), std::optional<size_t>(0)) << "started again from the first row";
}

// Rows change while b plays: the next is found by file, not by the place b had.
TEST(PlaySequence, GoesOnWithTheNextMessageThatRemainsWhenRowsComeGoOrMove) {
  struct Case {
    const char* what;
    Rows after;
    std::vector<std::wstring> rest;  // what plays from then on
  };
  // If b is still there, the row now after it is next, so the reversed list leaves just a. If b is
  // gone, the first remaining file that followed it in the old list is next: with b and c deleted
  // that is d. From there the new order holds, so d, c, a plays c and then a. When nothing that
  // followed b remains, a is not played again.
  const Case cases[] = {
      {"unchanged", {L"a", L"b", L"c", L"d"}, {L"c", L"d"}},
      {"b deleted", {L"a", L"c", L"d"}, {L"c", L"d"}},
      {"a row before b deleted", {L"b", L"c", L"d"}, {L"c", L"d"}},
      {"b and c deleted", {L"a", L"d"}, {L"d"}},
      {"b and the next being recorded", {L"a", L"c*", L"d"}, {L"d"}},
      {"every row from b deleted", {L"a"}, {}},
      {"all deleted", {}, {}},
      {"a row came after b", {L"a", L"b", L"bb", L"c", L"d"}, {L"bb", L"c", L"d"}},
      {"a row came before b", {L"0", L"a", L"b", L"c", L"d"}, {L"c", L"d"}},
      {"sorted the other way", {L"d", L"c", L"b", L"a"}, {L"a"}},
      {"b deleted, then sorted", {L"d", L"c", L"a"}, {L"c", L"a"}},
      {"b was the last", {L"a", L"b"}, {}},
  };
  const Rows before{L"a", L"b", L"c", L"d"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaySequence sequence;
    sequence.Start();
    sequence.Started(before, 0);
    sequence.Ended();
    ASSERT_EQ(sequence.Due(before), std::optional<size_t>(1));
    // The old rows are passed in here, while b is still among them; the Due calls below see just
    // the changed list.
    sequence.Started(before, 1);
    sequence.Ended();
    EXPECT_EQ(PlayedThrough(sequence, c.after), c.rest);
  }
}

}  // namespace
}  // namespace manager
