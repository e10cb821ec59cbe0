#include "manager/core/play_sequence.h"

#include <unordered_map>

namespace manager {

void PlaySequence::Start() {
  state_ = State::Waiting;
  last_.reset();
  after_.clear();
}

void PlaySequence::Stop() {
  state_ = State::Stopped;
  last_.reset();
  after_.clear();
}

std::optional<size_t> PlaySequence::Due(const OrderRows& rows) const {
  if (state_ != State::Waiting) return std::nullopt;
  for (size_t row = From(rows); row < rows.Count(); ++row)
    if (rows.Startable(row)) return row;
  return std::nullopt;
}

size_t PlaySequence::From(const OrderRows& rows) const {
  if (!last_) return 0;
  const size_t count = rows.Count();
  std::unordered_map<std::wstring, size_t> rowOf;
  rowOf.reserve(count);
  for (size_t row = 0; row < count; ++row) rowOf.emplace(rows.File(row), row);
  if (const auto found = rowOf.find(*last_); found != rowOf.end()) return found->second + 1;
  for (const std::wstring& file : after_)
    if (const auto found = rowOf.find(file); found != rowOf.end()) return found->second;
  return count;
}

void PlaySequence::Started(const OrderRows& rows, size_t row) {
  state_ = State::Playing;
  last_ = rows.File(row);
  after_.clear();
  for (size_t next = row + 1; next < rows.Count(); ++next) after_.push_back(rows.File(next));
}

void PlaySequence::Ended() {
  if (state_ == State::Playing) state_ = State::Waiting;
}

}  // namespace manager
