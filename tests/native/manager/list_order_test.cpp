// The rows' orders: what a click on each column makes of each order, the header's marks, how rows
// compare, and the kept numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "manager/core/list_order.h"

namespace manager {
namespace {

// Date and time share one pair of orders, so a click on the time column while the date column has
// put the newest first turns to the oldest. A column that is not sorting yet starts with its own
// first direction: newest first, or A to Z. The status column leads back to the file list's order
// and stays there.
TEST(ListOrder, AClickOnAColumnSortsByItThenTheOtherWay) {
  const struct {
    int column;
    ListOrder now, after;
  } cases[] = {
      {kDateColumn, ListOrder::FileList, ListOrder::NewestFirst},
      {kDateColumn, ListOrder::NewestFirst, ListOrder::OldestFirst},
      {kDateColumn, ListOrder::OldestFirst, ListOrder::NewestFirst},
      {kTimeColumn, ListOrder::NameAToZ, ListOrder::NewestFirst},
      {kTimeColumn, ListOrder::NewestFirst, ListOrder::OldestFirst},
      {kFileColumn, ListOrder::NewestFirst, ListOrder::NameAToZ},
      {kFileColumn, ListOrder::NameAToZ, ListOrder::NameZToA},
      {kFileColumn, ListOrder::NameZToA, ListOrder::NameAToZ},
      {kStatusColumn, ListOrder::NameZToA, ListOrder::FileList},
      {kStatusColumn, ListOrder::FileList, ListOrder::FileList},
  };
  for (const auto& c : cases) EXPECT_EQ(AfterClickOn(c.column, c.now), c.after) << c.column;
}

// Down stands for newest first and Z to A, Up for oldest first and A to Z. The date and time
// columns carry the mark together, since they sort by the same value.
TEST(ListOrder, TheSortingColumnsShowTheirDirection) {
  EXPECT_EQ(MarkOf(kDateColumn, ListOrder::NewestFirst), ColumnMark::Down);
  EXPECT_EQ(MarkOf(kTimeColumn, ListOrder::NewestFirst), ColumnMark::Down);
  EXPECT_EQ(MarkOf(kDateColumn, ListOrder::OldestFirst), ColumnMark::Up);
  EXPECT_EQ(MarkOf(kFileColumn, ListOrder::NameAToZ), ColumnMark::Up);
  EXPECT_EQ(MarkOf(kFileColumn, ListOrder::NameZToA), ColumnMark::Down);
  // The loop counts from kStatusColumn to kFileColumn, so it relies on these two being the ends of
  // the column numbers.
  for (int column = kStatusColumn; column <= kFileColumn; ++column)
    EXPECT_EQ(MarkOf(column, ListOrder::FileList), ColumnMark::None);
  EXPECT_EQ(MarkOf(kFileColumn, ListOrder::NewestFirst), ColumnMark::None);
  EXPECT_EQ(MarkOf(kDateColumn, ListOrder::NameAToZ), ColumnMark::None);
}

// Equal rows stay in ascending list order even under the descending orders: NameZToA puts the y
// rows first, yet as 1, 3.
TEST(ListOrder, RowsEqualUnderAnOrderKeepTheFileListsOrder) {
  const std::string x = "x", y = "y";
  // Listed a, b, c, d; written 5, 9, 5, 1; names x, y, x, y.
  const std::vector<std::string> list = {"1", "2", "3", "4"};
  const std::vector<uint64_t> written = {5, 9, 5, 1};
  const std::vector<const std::string*> names = {&x, &y, &x, &y};
  // Rows are indexes into the three vectors above, and the result shows which row lands where.
  const auto sorted = [&](ListOrder order) {
    // The start is shuffled so that an order that compares nothing cannot pass as the file list's.
    std::vector<int> rows = {3, 1, 0, 2};
    std::stable_sort(rows.begin(), rows.end(), [&](int l, int r) {
      return ComesBefore(order, {list[size_t(l)], written[size_t(l)], *names[size_t(l)]},
                         {list[size_t(r)], written[size_t(r)], *names[size_t(r)]});
    });
    return rows;
  };
  EXPECT_EQ(sorted(ListOrder::FileList), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(sorted(ListOrder::NewestFirst), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(sorted(ListOrder::OldestFirst), (std::vector<int>{3, 0, 2, 1}));
  // Rows 3 and 1 share the name y and start in that order, which a stable sort alone would keep.
  // They come out as 1, 3 because ComesBefore settles equal names by the list text.
  EXPECT_EQ(sorted(ListOrder::NameAToZ), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(sorted(ListOrder::NameZToA), (std::vector<int>{1, 3, 0, 2}));
}

// The numbers 0 to 4 are the enumerators' own values, so renumbering ListOrder would give a kept
// number another meaning. A number outside them yields no order, and the caller has to choose one.
TEST(ListOrder, EachKeptNumberNamesItsOrderAndNoOther) {
  for (uint32_t v = 0; v <= 4; ++v) EXPECT_EQ(ListOrderOf(v), std::optional<ListOrder>(static_cast<ListOrder>(v)));
  EXPECT_EQ(ListOrderOf(5), std::nullopt);
  EXPECT_EQ(ListOrderOf(0xFFFFFFFF), std::nullopt);
}

}  // namespace
}  // namespace manager
