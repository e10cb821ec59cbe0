// The message list's rows and the file behind each, in the list's order: listing, following the
// mailbox, sorting, deleting and recording change them only through the operations here, and each
// operation tells whoever shows the rows what it did, so that the rows shown are always these. A
// row is found by its file's name as the directory spells it, compared by the file system's rule,
// which the platform side gives. What the user sees of the list (the selected, focused, first
// visible and checked rows) is kept by file, and follows a row whose file was renamed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manager/core/list_order.h"

namespace manager {

// A listed message file, as the directory showed it.
struct MessageFile {
  std::wstring Name;  // as the directory spells it, without a path
  int64_t Size = 0;
  uint64_t Written = 0;  // last write, UTC, in 100 ns units since 1601
  bool Recording = false;  // another program holds it open for writing
  std::string ListKey;  // the file list's key of Name
  std::string NameKey;  // of the shown name, made when an order by name first needs it
};

// What the rows take from the platform.
struct FileNameRules {
  // A name as the file system compares it (two names name one file when these are equal).
  std::function<std::wstring(const std::wstring&)> Fold;
  // The key that orders names as the user's locale does, ignoring case.
  std::function<std::string(const std::wstring&)> SortKey;
};

// Whoever shows the rows, told of each change once the rows have it.
class RowsShown {
 public:
  // Every row is new.
  virtual void RowsListed() = 0;
  virtual void RowInserted(int row) = 0;
  virtual void RowRemoved(int row) = 0;
  // The row's file is as the rows hold it now; `renamed` when it has another name than before.
  virtual void RowChanged(int row, bool renamed) = 0;
  // The row at i is the one that was at order[i].
  virtual void RowsReordered(const std::vector<int>& order) = 0;

 protected:
  ~RowsShown() = default;
};

// Rows of a list by position, as the list shows them; -1 for none.
struct RowsSeen {
  int Selected = -1;
  int Focused = -1;
  int Top = 0;
  std::vector<int> Checked;  // in the list's order
};

class MessageRows {
 public:
  MessageRows(FileNameRules rules, RowsShown& shown);

  int Count() const { return static_cast<int>(rows_.size()); }
  bool Has(int row) const { return row >= 0 && row < Count(); }
  // The file of a row the list has.
  const MessageFile& File(int row) const { return rows_[static_cast<size_t>(row)].File; }
  // The row of the file of that name; -1 for none.
  int Find(const std::wstring& name) const;
  // Whether the directory has been listed since the rows were made.
  bool Listed() const { return listed_; }

  ListOrder Order() const { return order_; }
  // Puts the rows in the order, which later rows follow too.
  void Sort(ListOrder order);

  // A listing: the rows become exactly these files (in the file list's order), sorted.
  void List(std::vector<MessageFile> files);
  // A file that has no row gets one, where the order puts it; the row.
  int Insert(MessageFile file);
  void Remove(int row);
  // The row's file as it is now, under the same name; the row stays where it is.
  void Change(int row, MessageFile file);
  // The window renamed the row's file (its listened mark): the row stays where it is, placed as
  // it was listed, so that the rows stay in order for the files that come.
  void Rename(int row, const std::wstring& name);
  // Another program renamed the row's file: the row, kept as the user sees it, goes where the
  // order puts the file as it is now. Its new place.
  int Replace(int row, MessageFile file);

  // What the user sees, by file: a row is known by the file it had, also under its new name.
  struct Mark {
    uint64_t Id = 0;
    std::wstring Name;
  };
  struct View {
    Mark Selected, Focused, Top;
    int TopRow = 0;
    std::vector<Mark> Checked;
  };
  View Keep(const RowsSeen& seen) const;
  // The rows the kept files have now. A file gone leaves the first visible row as close as the list
  // allows, and a checked one its check.
  RowsSeen Restore(const View& view) const;

 private:
  struct Row {
    MessageFile File;
    uint64_t Id;  // the row's for its life, also across renames
    std::wstring Folded;  // of File.Name, so that finding a file folds only its name
  };

  Mark MarkOf(int row) const;
  int RowOf(const Mark& mark) const;
  OrderKeys KeysOf(Row& row);
  int PlaceOf(Row& row);
  int Put(Row row);
  std::vector<int> OrderedRows();
  // The row at i becomes the one at order[i].
  void Arrange(const std::vector<int>& order);

  FileNameRules rules_;
  RowsShown& shown_;
  std::vector<Row> rows_;
  ListOrder order_ = ListOrder::FileList;
  uint64_t nextId_ = 1;
  bool listed_ = false;
};

}  // namespace manager
