// The rows' order: a click on a column's header sorts by it (manager/core/list_order.h), the
// header marks the sorting column, and the order is kept for the user in the settings key. Row
// numbers, playing in order, the delete buttons' new list and the live updates follow the order.
#include "manager/core/list_order.h"
#include "manager/voce_mail_form.h"
#include "settings/manager_values.h"

namespace manager {

namespace {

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
  const ListOrder order = AfterClickOn(column, Rows.Order());
  settings::WriteManagerValue(settings::kListOrder, static_cast<uint32_t>(order));
  const ListState view = KeepView();
  Rows.Sort(order);
  RestoreView(view);
  ShowSortMarks();
}

void TVoce_mail::ShowSortMarks() {
  for (int column = kStatusColumn; column <= kFileColumn; ++column)
    ListView1.SetSortMark(column, ShownMark(MarkOf(column, Rows.Order())));
}

}  // namespace manager
