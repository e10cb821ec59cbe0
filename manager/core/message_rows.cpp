/*
 * Keeps the message list's rows in the current order and reports each change to the RowsShown it
 * was given. Rows are placed by keys stored with them, so a single insertion needs only a binary
 * search, while a new listing or order sorts indexes and then moves the rows. Each row also gets
 * an id that survives renaming, replacing and sorting. Keep records ids and names before a change,
 * and Restore turns them back into row numbers afterwards.
 */
#include "manager/core/message_rows.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "manager/core/message_row.h"

namespace manager {

MessageRows::MessageRows(FileNameRules rules, RowsShown& shown) : rules_(std::move(rules)), shown_(shown) {}

int MessageRows::Find(const std::wstring& name) const {
  if (name.empty()) return -1;
  // Both sides are compared folded, so Folded must be renewed whenever a row's name changes.
  const std::wstring folded = rules_.Fold(name);
  for (size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row].Folded == folded) return static_cast<int>(row);
  return -1;
}

void MessageRows::Sort(ListOrder order) {
  // Set before OrderedRows, which sorts by order_.
  order_ = order;
  const std::vector<int> ordered = OrderedRows();
  // The result is a permutation of the row numbers, so ascending means that no row moves and the
  // window need not be told.
  if (std::is_sorted(ordered.begin(), ordered.end())) return;
  Arrange(ordered);
  shown_.RowsReordered(ordered);
}

void MessageRows::List(std::vector<MessageFile> files) {
  rows_.clear();
  rows_.reserve(files.size());
  for (MessageFile& f : files) {
    // Folded before the move below, which would leave the name empty. The fresh ids mean that
    // marks kept before a new listing are matched by name.
    std::wstring folded = rules_.Fold(f.Name);
    rows_.push_back({std::move(f), nextId_++, std::move(folded)});
  }
  Arrange(OrderedRows());
  listed_ = true;
  shown_.RowsListed();
}

int MessageRows::Insert(MessageFile file) {
  std::wstring folded = rules_.Fold(file.Name);
  const int row = Put({std::move(file), nextId_++, std::move(folded)});
  shown_.RowInserted(row);
  return row;
}

void MessageRows::Remove(int row) {
  rows_.erase(rows_.begin() + row);
  shown_.RowRemoved(row);
}

void MessageRows::Change(int row, MessageFile file) {
  Row& r = rows_[static_cast<size_t>(row)];
  // The row stays placed as it was, also when the window renamed it since.
  file.ListKey = std::move(r.File.ListKey);
  file.NameKey = std::move(r.File.NameKey);
  r.File = std::move(file);
  shown_.RowChanged(row, false);
}

// The row keeps the keys it was placed by, so that the rows stay in order for those that come.
void MessageRows::Rename(int row, const std::wstring& name) {
  Row& r = rows_[static_cast<size_t>(row)];
  r.File.Name = name;
  r.Folded = rules_.Fold(name);
  shown_.RowChanged(row, true);
}

int MessageRows::Replace(int row, MessageFile file) {
  std::wstring folded = rules_.Fold(file.Name);
  // Keeps the old id, so marks taken earlier still find the row after its file is replaced.
  Row moved{std::move(file), rows_[static_cast<size_t>(row)].Id, std::move(folded)};
  // Taken out first, so that the place is searched among the other rows only and is already the
  // final index.
  rows_.erase(rows_.begin() + row);
  const int to = Put(std::move(moved));
  if (to != row) {
    // Every row keeps its place but those between the two.
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // Each position holds the old index of the row now there: moving row 0 to 2 among four turns
    // 0,1,2,3 into 1,2,0,3.
    order.erase(order.begin() + row);
    order.insert(order.begin() + to, row);
    shown_.RowsReordered(order);
  }
  shown_.RowChanged(to, true);
  return to;
}

MessageRows::View MessageRows::Keep(const RowsSeen& seen) const {
  View view{MarkOf(seen.Selected), MarkOf(seen.Focused), MarkOf(seen.Top), seen.Top, {}};
  for (int row : seen.Checked) view.Checked.push_back(MarkOf(row));
  return view;
}

RowsSeen MessageRows::Restore(const View& view) const {
  RowsSeen seen;
  seen.Selected = RowOf(view.Selected);
  seen.Focused = RowOf(view.Focused);
  const int top = RowOf(view.Top);
  // When the top row is gone, its old number is used, held within the list: 9 becomes 3 with four
  // rows left, and 0 with none.
  seen.Top = top >= 0 ? top : std::min(view.TopRow, std::max(Count() - 1, 0));
  for (const Mark& checked : view.Checked)
    if (const int row = RowOf(checked); row >= 0) seen.Checked.push_back(row);
  // Rows may have changed places since Keep, so the numbers are put back in ascending order.
  std::sort(seen.Checked.begin(), seen.Checked.end());
  return seen;
}

MessageRows::Mark MessageRows::MarkOf(int row) const {
  if (!Has(row)) return {};
  const Row& r = rows_[static_cast<size_t>(row)];
  return {r.Id, r.File.Name};
}

// By the row first, so that a renamed file is found under its new name; by name when its row is
// gone, as after a new listing.
int MessageRows::RowOf(const Mark& mark) const {
  if (mark.Id == 0) return -1;
  for (size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row].Id == mark.Id) return static_cast<int>(row);
  return Find(mark.Name);
}

OrderKeys MessageRows::KeysOf(Row& row) {
  MessageFile& f = row.File;
  // The name key is made on first need and then stored, so orders that ignore names never pay for
  // it. The returned keys refer into the row, which must stay in place while they are used.
  if (ByName(order_) && f.NameKey.empty()) f.NameKey = rules_.SortKey(std::wstring(ShownName(f.Name)));
  return {f.ListKey, f.Written, f.NameKey};
}

int MessageRows::PlaceOf(Row& row) {
  const OrderKeys key = KeysOf(row);
  // The search relies on the rows already being in order, and puts a row that ties with others
  // after them.
  const auto at = std::upper_bound(rows_.begin(), rows_.end(), key,
                                   [&](const OrderKeys& k, Row& r) { return ComesBefore(order_, k, KeysOf(r)); });
  return static_cast<int>(at - rows_.begin());
}

int MessageRows::Put(Row row) {
  const int at = PlaceOf(row);
  rows_.insert(rows_.begin() + at, std::move(row));
  return at;
}

void MessageRows::Arrange(const std::vector<int>& order) {
  std::vector<Row> arranged;
  arranged.reserve(rows_.size());
  // Moves each row out, so the order must name every row exactly once.
  for (int from : order) arranged.push_back(std::move(rows_[static_cast<size_t>(from)]));
  rows_ = std::move(arranged);
}

// The rows' indexes in the list's order; a stable sort, so rows equal under it keep their places.
std::vector<int> MessageRows::OrderedRows() {
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  // The usual case of rows already in file list order is settled in one pass without a sort.
  if (order_ == ListOrder::FileList &&
      std::is_sorted(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.File.ListKey < b.File.ListKey; }))
    return order;
  std::vector<OrderKeys> keys;
  keys.reserve(rows_.size());
  // Keys are gathered once, before sorting; they stay valid because only the indexes move.
  for (Row& r : rows_) keys.push_back(KeysOf(r));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ComesBefore(order_, keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
  });
  return order;
}

}  // namespace manager
