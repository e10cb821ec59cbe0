// The order of the message list's rows: the file list's own (the default), by the recording's
// date and time either way, or by the shown name either way; what a click on a column's header
// makes of it, the sort mark each column shows, and how two rows compare under it. Kept for the
// user as a number (the settings key's value list_order).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "manager/core/message_columns.h"

namespace manager {

enum class ListOrder : uint32_t { FileList = 0, NewestFirst = 1, OldestFirst = 2, NameAToZ = 3, NameZToA = 4 };

// The order a kept number stands for; none for a number no order has.
std::optional<ListOrder> ListOrderOf(uint32_t value);

// A click on a column's header: "Дата" and "Время" sort newest first, then oldest first; "Файл"
// from А to Я, then the reverse; "Статус" back to the file list's order.
ListOrder AfterClickOn(int column, ListOrder now);

// The mark a column's header shows under an order: the sorting column's direction (up for
// ascending), none elsewhere and for the file list's order.
enum class ColumnMark { None, Up, Down };
ColumnMark MarkOf(int column, ListOrder order);

// What the orders compare of a row: its place in the file list, its last write (100 ns units) and
// a key of its shown name that compares byte-wise as the user's locale does, ignoring case.
struct OrderKeys {
  const std::string& ListKey;
  uint64_t Written;
  const std::string& NameKey;
};

// Whether row a comes before row b; rows equal under the order keep the file list's order.
bool ComesBefore(ListOrder order, const OrderKeys& a, const OrderKeys& b);

// Whether the order compares shown names (and needs their keys).
inline bool ByName(ListOrder order) { return order == ListOrder::NameAToZ || order == ListOrder::NameZToA; }

}  // namespace manager
