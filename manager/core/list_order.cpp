/*
 * Holds the sorting rules of the message list as functions without state: a click maps the current
 * order to the next, a column's mark follows from the order, and ComesBefore compares two rows
 * under it. The caller keeps the current order and passes it in.
 */
#include "manager/core/list_order.h"

namespace manager {

std::optional<ListOrder> ListOrderOf(uint32_t value) {
  // The orders run from 0 to NameZToA without gaps, so one upper bound is enough: 4 is accepted, 5
  // is not. An order added after NameZToA has to move this bound.
  if (value > static_cast<uint32_t>(ListOrder::NameZToA)) return std::nullopt;
  return static_cast<ListOrder>(value);
}

ListOrder AfterClickOn(int column, ListOrder now) {
  switch (column) {
    case kDateColumn:
    case kTimeColumn:
      // Date and time share one order, so clicking one column and then the other also reverses it.
      return now == ListOrder::NewestFirst ? ListOrder::OldestFirst : ListOrder::NewestFirst;
    case kFileColumn:
      return now == ListOrder::NameAToZ ? ListOrder::NameZToA : ListOrder::NameAToZ;
    case kStatusColumn:
      return ListOrder::FileList;
    default:
      return now;
  }
}

ColumnMark MarkOf(int column, ListOrder order) {
  const bool byTime = column == kDateColumn || column == kTimeColumn;
  if (byTime && order == ListOrder::NewestFirst) return ColumnMark::Down;
  if (byTime && order == ListOrder::OldestFirst) return ColumnMark::Up;
  if (column == kFileColumn && order == ListOrder::NameAToZ) return ColumnMark::Up;
  if (column == kFileColumn && order == ListOrder::NameZToA) return ColumnMark::Down;
  return ColumnMark::None;
}

bool ComesBefore(ListOrder order, const OrderKeys& a, const OrderKeys& b) {
  switch (order) {
    case ListOrder::NewestFirst:
      // Equal keys fall through to the ListKey comparison, which stays ascending in the reversed
      // orders too. Two rows with equal keys throughout give false both ways, as a sort predicate
      // must.
      if (a.Written != b.Written) return a.Written > b.Written;
      break;
    case ListOrder::OldestFirst:
      if (a.Written != b.Written) return a.Written < b.Written;
      break;
    case ListOrder::NameAToZ:
      if (a.NameKey != b.NameKey) return a.NameKey < b.NameKey;
      break;
    case ListOrder::NameZToA:
      if (a.NameKey != b.NameKey) return a.NameKey > b.NameKey;
      break;
    case ListOrder::FileList:
      break;
  }
  return a.ListKey < b.ListKey;
}

}  // namespace manager
