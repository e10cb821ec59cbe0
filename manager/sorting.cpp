// The rows' order: a click on a column's header sorts by it (manager/core/list_order.h), the
// header marks the sorting column, and the order is kept for the user in the settings key. Row
// numbers, playing in order, the delete buttons' new list and the live updates follow the order.
#include <algorithm>
#include <numeric>

#include "manager/core/message_row.h"
#include "manager/voce_mail_form.h"
#include "settings/manager_values.h"

namespace manager {

namespace {

uint64_t Ticks(const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

ui::SortMark ShownMark(ColumnMark mark) {
  switch (mark) {
    case ColumnMark::Up: return ui::SortMark::Up;
    case ColumnMark::Down: return ui::SortMark::Down;
    case ColumnMark::None: break;
  }
  return ui::SortMark::None;
}

}  // namespace

void TVoce_mail::ListView1ColumnClick(int column) {
  if (Rebuilding) return;
  Order = AfterClickOn(column, Order);
  settings::WriteManagerValue(settings::kListOrder, static_cast<uint32_t>(Order));
  const ListState view = KeepView();
  SortRows();
  RestoreView(view);
  ShowSortMarks();
}

// Puts RowFiles and the rows (with their check boxes) in the list's order.
void TVoce_mail::SortRows() {
  const std::vector<int> order = OrderedRows();
  std::vector<MessageFile> sorted;
  sorted.reserve(RowFiles.size());
  for (int from : order) sorted.push_back(std::move(RowFiles[static_cast<size_t>(from)]));
  RowFiles = std::move(sorted);
  if (ListView1.Count() == static_cast<int>(RowFiles.size())) {
    ListView1.Reorder(order);
    return;
  }
  // A new listing: the list is empty and gets every row.
  ListView1.BeginUpdate();
  for (const MessageFile& f : RowFiles) ListView1.AddRow(RowTexts(f), RowIcon(f));
  FitDateAndTimeColumns();
  ListView1.EndUpdate();
}

std::vector<int> TVoce_mail::OrderedRows() {
  std::vector<int> order(RowFiles.size());
  std::iota(order.begin(), order.end(), 0);
  if (Order == ListOrder::FileList && std::is_sorted(RowFiles.begin(), RowFiles.end(), [](const MessageFile& a, const MessageFile& b) {
        return a.File.SortKey < b.File.SortKey;
      }))
    return order;
  std::vector<OrderKeys> keys;
  keys.reserve(RowFiles.size());
  for (MessageFile& f : RowFiles) keys.push_back(KeysOf(f));
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ComesBefore(Order, keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
  });
  return order;
}

int TVoce_mail::PlaceOf(MessageFile& file) {
  const OrderKeys key = KeysOf(file);
  const auto at = std::upper_bound(RowFiles.begin(), RowFiles.end(), key, [&](const OrderKeys& k, MessageFile& f) {
    return ComesBefore(Order, k, KeysOf(f));
  });
  return static_cast<int>(at - RowFiles.begin());
}

OrderKeys TVoce_mail::KeysOf(MessageFile& file) {
  if (ByName(Order) && file.NameKey.empty())
    file.NameKey = ui::ListSortKey(std::wstring(ShownName(file.File.Name)));
  return {file.File.SortKey, Ticks(file.File.LastWrite), file.NameKey};
}

void TVoce_mail::ShowSortMarks() {
  for (int column = kStatusColumn; column <= kFileColumn; ++column)
    ListView1.SetSortMark(column, ShownMark(MarkOf(column, Order)));
}

}  // namespace manager
