// Playing every message in order, from the first row to the last: what the sequence is doing (not
// playing, playing a row, waiting for the next) and which row comes next. Rows come, go and move
// while it plays (deletes, the mailbox's changes, sorting), so it knows its place by file: the file
// it started last and the files that followed it then.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace manager {

// The list's rows as the sequence sees them, in the list's order.
class OrderRows {
 public:
  virtual size_t Count() const = 0;
  // The row's file by its own name.
  virtual std::wstring File(size_t row) const = 0;
  // Whether the row's message can be started now (one being recorded cannot).
  virtual bool Startable(size_t row) const = 0;

 protected:
  ~OrderRows() = default;
};

class PlaySequence {
 public:
  enum class State { Stopped, Playing, Waiting };

  State Now() const { return state_; }
  bool Running() const { return state_ != State::Stopped; }

  // From the first row, which is due at once.
  void Start();
  void Stop();
  // While waiting, the row due: the first startable one after the row of the file started last or,
  // when that file has no row now, from the first of the files that followed it that has one. None
  // when no row is left (then every message has been started) or when not waiting.
  std::optional<size_t> Due(const OrderRows& rows) const;
  // The due row's message starts, as its row names its file now; playing until it has ended.
  void Started(const OrderRows& rows, size_t row);
  // The message started last has come to its end, or could not be played: the next one is due.
  void Ended();

 private:
  // The row from which the next startable one is looked for.
  size_t From(const OrderRows& rows) const;

  State state_ = State::Stopped;
  // None before the first message.
  std::optional<std::wstring> last_;
  std::vector<std::wstring> after_;
};

}  // namespace manager
