// The message list's control on a form of its own, beside a plain list view that stores the same
// rows: what the program reads back, and what anyone's list-view messages answer.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/list_view.h"

namespace {

// Twelve rows, so that four captions begin with "1" (1, 10, 11 and 12); the searches for part of a
// caption below depend on it.
constexpr int kRows = 12;

// Captions count from 1 and names from 0: row 9 has the caption "10" and the name "m9.wav".
std::wstring Caption(int row) { return std::to_wstring(row + 1); }
std::wstring Name(int row) { return L"m" + std::to_wstring(row) + L".wav"; }
int Icon(int row) { return row % 3; }

const ui::WindowClass& ListFormClass() {
  static const ui::WindowClass cls(L"TListViewForm", 0, nullptr);
  return cls;
}

// Both lists take their columns from here, so they cannot drift apart; only the left edge differs.
ui::ListViewDesc Described(int left) {
  ui::ListViewDesc desc;
  desc.Place = {left, 0, 200, 300};
  desc.Columns = {{L"Статус", 70}, {L"Файл", 100}};
  desc.CheckBoxes = true;
  desc.RowSelect = true;
  return desc;
}

// Ours on the left, the stored list on the right; both with rows numbered 1 to 12 (captions),
// a name each, icons 0, 1, 2 in turn and clear check boxes.
class ListForm : public ui::Form {
 public:
  // The reference list is made with plain Windows calls only, so that its answers come from the
  // system's control and not from the code under test.
  ListForm()
      : ui::Form({.Class = &ListFormClass(), .Caption = L"ListForm", .ClientWidth = 400, .ClientHeight = 300,
                  .TextFont = {}}),
        Ours(Handle(), Described(0)),
        Stored(CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 200, 0,
                               200, 300, Handle(), nullptr, nullptr, nullptr)) {
    ListView_SetExtendedListViewStyle(Stored, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    for (const ui::ListViewColumn& c : Described(0).Columns) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<wchar_t*>(c.Title);
      column.cx = c.Width;
      // The index is the number of columns so far, so each one is appended: first 0, then 1.
      SendMessageW(Stored, LVM_INSERTCOLUMNW, Header_GetItemCount(ListView_GetHeader(Stored)),
                   reinterpret_cast<LPARAM>(&column));
    }
    Fill();
  }

  void Fill() {
    Ours.BeginUpdate();
    for (int row = 0; row < kRows; ++row) {
      Ours.AddRow({Caption(row), Name(row)}, Icon(row));
      // Local copies, because the item structure and the macro below take pointers to writable
      // text.
      std::wstring caption = Caption(row), name = Name(row);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = row;
      item.iImage = Icon(row);
      item.pszText = caption.data();
      SendMessageW(Stored, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      // Inserting an item sets only its first column, so the name follows in a call of its own.
      ListView_SetItemText(Stored, row, 1, name.data());
    }
    Ours.EndUpdate();
  }

  ui::ListView Ours;
  HWND Stored;  // a child of the form, destroyed with it
};

// One row as the program reads it, or as the list-view messages do.
struct Read {
  std::wstring caption, name;
  // An unchecked row with no texts and icon -1 is also what reading a row that does not exist must
  // give, so a default Read stands for "no row".
  int icon = -1;
  bool checked = false;
  UINT state = 0;  // state image, selection and focus; messages only
  friend bool operator==(const Read&, const Read&) = default;
};
// GoogleTest finds this by the argument's type and uses it to print failed comparisons. Texts are
// narrowed one character at a time, which is enough for the digits and Latin letters of these
// rows; the state is shown in hex and the stream set back to decimal.
void PrintTo(const Read& r, std::ostream* os) {
  *os << "{" << std::string(r.caption.begin(), r.caption.end()) << ", " << std::string(r.name.begin(), r.name.end())
      << ", icon " << r.icon << (r.checked ? ", checked" : "") << ", state " << std::hex << r.state << std::dec
      << "}";
}

// The state is not given and stays 0, since only the messages can read it.
Read ByProgram(const ui::ListView& list, int row) {
  return {list.Text(row, 0), list.Text(row, 1), list.ImageIndex(row), list.Checked(row)};
}

std::vector<Read> ByProgram(const ui::ListView& list) {
  std::vector<Read> rows;
  for (int row = 0; row < list.Count(); ++row) rows.push_back(ByProgram(list, row));
  return rows;
}

std::vector<Read> ByMessages(HWND list) {
  std::vector<Read> rows;
  const int count = ListView_GetItemCount(list);
  for (int row = 0; row < count; ++row) {
    wchar_t caption[64] = {}, name[64] = {};
    ListView_GetItemText(list, row, 0, caption, 64);
    ListView_GetItemText(list, row, 1, name, 64);
    LVITEMW item{};
    item.mask = LVIF_IMAGE | LVIF_STATE;
    item.iItem = row;
    // The control fills in only the state bits asked for here. The check box is kept as a state
    // image: 1 for clear, 2 for checked.
    item.stateMask = LVIS_STATEIMAGEMASK | LVIS_SELECTED | LVIS_FOCUSED;
    EXPECT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) << row;
    // ListView_GetCheckState gives the state image less one: 1 for a checked box, 0 for a clear
    // one and -1 for a row without any. Only 1 may count as checked.
    rows.push_back({caption, name, item.iImage, ListView_GetCheckState(list, row) == 1, item.state});
  }
  return rows;
}

// What the messages read, without what only they can see.
std::vector<Read> AsTheProgramReads(std::vector<Read> rows) {
  // ByProgram leaves the state 0, so it is cleared here too; otherwise a focused or checked row
  // would never compare equal.
  for (Read& r : rows) r.state = 0;
  return rows;
}

std::vector<Read> Expected(int rows) {
  std::vector<Read> expected;
  for (int row = 0; row < rows; ++row) expected.push_back({Caption(row), Name(row), Icon(row), false});
  return expected;
}

TEST(ListViewRows, TheProgramReadsTheStoredRowsAlsoBeforeTheListViewLearnsThem) {
  auto form = ui::Form::Create<ListForm>();
  ui::ListView& list = form->Ours;
  // Row 0 is checked before the rebuild, so that a check mark carried over would show up in the
  // new row 0.
  ListView_SetCheckState(list.Handle(), 0, TRUE);
  EXPECT_TRUE(list.Checked(0));
  // A rebuild: the list view knows no row until EndUpdate, the program reads every one at once,
  // and the new rows' boxes are clear.
  list.Clear();
  list.BeginUpdate();
  for (int row = 0; row < 3; ++row) list.AddRow({Caption(row), Name(row)}, Icon(row));
  // The control itself must still report no rows here, which proves that the reads on the next
  // line are answered from the program's own rows.
  EXPECT_EQ(ListView_GetItemCount(list.Handle()), 0);
  EXPECT_EQ(ByProgram(list), Expected(3));
  list.EndUpdate();
  EXPECT_EQ(ByProgram(list), Expected(3));
  EXPECT_EQ(ByProgram(list), AsTheProgramReads(ByMessages(list.Handle())));
  // The rows are now 0 to 2. Row 3 did exist before the rebuild, so reading it also shows that the
  // old rows are gone; -1 lies just before the first.
  for (int row : {-1, 3, 12, 99}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(ByProgram(list, row), Read{}) << "no row: no text, no icon, not checked";
  }
}

TEST(ListViewRows, MessagesAnswerAsOnAListThatStoresItsRowsOrAsTheHeaderSays) {
  // Returns a function that builds the same message anew for whichever list it is given, so one
  // case can be sent to both. The values are captured by copy because the arguments are gone by
  // the time it runs; the texts are literals, whose pointers stay valid.
  const auto setItem = [](UINT mask, int row, int subItem, int image, UINT state, UINT stateMask,
                          const wchar_t* text = nullptr) {
    return [=](HWND l) {
      LVITEMW item{};
      item.mask = mask;
      item.iItem = row;
      item.iSubItem = subItem;
      item.iImage = image;
      item.state = state;
      item.stateMask = stateMask;
      item.pszText = const_cast<wchar_t*>(text);
      return SendMessageW(l, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    };
  };
  // Here the row travels in the message's first parameter and not in the item, and -1 stands for
  // every row at once.
  const auto setState = [](int row, UINT state, UINT stateMask) {
    return [=](HWND l) {
      LVITEMW item{};
      item.state = state;
      item.stateMask = stateMask;
      return SendMessageW(l, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    };
  };
  // The search begins after the row `from`, so -1 searches from the very first row.
  const auto find = [](UINT flags, const wchar_t* text, int from) {
    return [=](HWND l) {
      LVFINDINFOW what{};
      what.flags = flags;
      what.psz = text;
      return SendMessageW(l, LVM_FINDITEMW, from, reinterpret_cast<LPARAM>(&what));
    };
  };
  const UINT partial = LVFI_STRING | LVFI_PARTIAL, wrap = LVFI_WRAP;
  struct Case {
    const char* what;
    std::function<LRESULT(HWND)> send;
  };
  // No answers are written down, since the stored list supplies them. State image 2 is a checked
  // box. For the searches, the captions beginning with "1" are on rows 0, 9, 10 and 11: after row
  // 0 the next match is row 9, after row 9 it is row 10, and after row 11 there is none unless the
  // search wraps round to row 0. The item for no row uses 12, one past the last.
  const Case asStored[] = {
      {"icon", setItem(LVIF_IMAGE, 1, 0, 0, 0, 0)},
      {"check box", setItem(LVIF_STATE, 2, 0, 0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK)},
      {"check box and icon", setItem(LVIF_STATE | LVIF_IMAGE, 5, 0, 2, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK)},
      {"selection and focus",
       setItem(LVIF_STATE, 3, 0, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED)},
      {"icon of no row", setItem(LVIF_IMAGE, kRows, 0, 0, 0, 0)},
      {"check box by LVM_SETITEMSTATE", setState(4, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK)},
      {"every check box by LVM_SETITEMSTATE", setState(-1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK)},
      {"'1' from the start", find(partial, L"1", -1)},
      {"'1' after the first", find(partial, L"1", 0)},
      {"'1' after row 8", find(partial, L"1", 8)},
      {"'1' after row 9", find(partial, L"1", 9)},
      {"'1' after the last", find(partial, L"1", kRows - 1)},
      {"'1' after the last, wrapping", find(partial | wrap, L"1", kRows - 1)},
      {"'12' whole after row 10", find(LVFI_STRING, L"12", 10)},
      {"'12' whole after itself", find(LVFI_STRING, L"12", kRows - 1)},
      {"'12' whole after itself, wrapping", find(LVFI_STRING | wrap, L"12", kRows - 1)},
      {"'2' whole after itself, wrapping", find(LVFI_STRING | wrap, L"2", 1)},
      {"'1' in ANSI after the first",
       [](HWND l) {
         // The ANSI messages have numbers and structures of their own, so the wide cases above do
         // not cover them.
         LVFINDINFOA what{};
         what.flags = LVFI_STRING | LVFI_PARTIAL;
         what.psz = "1";
         return SendMessageW(l, LVM_FINDITEMA, 0, reinterpret_cast<LPARAM>(&what));
       }},
      {"icon in ANSI",
       [](HWND l) {
         LVITEMA item{};
         item.mask = LVIF_IMAGE;
         item.iItem = 7;
         // Row 7 starts with icon 7 % 3 = 1, so this is a real change.
         item.iImage = 2;
         return SendMessageW(l, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
       }},
      {"room for more rows", [](HWND l) { return SendMessageW(l, LVM_SETITEMCOUNT, 20, 0); }},
      {"every row deleted", [](HWND l) { return SendMessageW(l, LVM_DELETEALLITEMS, 0, 0); }},
  };
  // Texts come with a new row, and rows come and go all at once: these are refused, every row as
  // it was.
  struct Refused {
    const char* what;
    std::function<LRESULT(HWND)> send;
    LRESULT answer;
  };
  // A list that stores its rows would accept these, so the answers are given here: -1 is how an
  // insertion reports failure, FALSE how the others do.
  const Refused refused[] = {
      {"a text by LVM_SETITEMW", setItem(LVIF_TEXT, 4, 0, 0, 0, 0, L"x"), FALSE},
      {"an icon and a text", setItem(LVIF_TEXT | LVIF_IMAGE, 4, 0, 0, 0, 0, L"x"), FALSE},
      {"a sub-item's icon", setItem(LVIF_IMAGE, 4, 1, 0, 0, 0), FALSE},
      {"a text by LVM_SETITEMTEXTW",
       [](HWND l) {
         // LVM_SETITEMTEXTW takes the row from the message and only the sub-item and the text from
         // the structure, so no mask is set.
         LVITEMW item{};
         item.iSubItem = 1;
         item.pszText = const_cast<wchar_t*>(L"x.wav");
         return SendMessageW(l, LVM_SETITEMTEXTW, 4, reinterpret_cast<LPARAM>(&item));
       },
       FALSE},
      {"a row inserted",
       [](HWND l) {
         LVITEMW item{};
         item.mask = LVIF_TEXT;
         item.pszText = const_cast<wchar_t*>(L"0");
         return SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
       },
       -1},
      {"a row inserted in ANSI",
       [](HWND l) {
         LVITEMA item{};
         item.mask = LVIF_TEXT;
         item.pszText = const_cast<char*>("0");
         return SendMessageW(l, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
       },
       -1},
      {"a text in ANSI",
       [](HWND l) {
         LVITEMA item{};
         item.pszText = const_cast<char*>("x.wav");
         return SendMessageW(l, LVM_SETITEMTEXTA, 4, reinterpret_cast<LPARAM>(&item));
       },
       FALSE},
      {"the first row deleted", [](HWND l) { return SendMessageW(l, LVM_DELETEITEM, 0, 0); }, FALSE},
  };
  // Each case gets a new form, so no change carries over to the next. A failed ASSERT leaves only
  // this lambda, and the remaining cases still run.
  const auto run = [](const char* what, const std::function<void(ListForm&)>& check) {
    SCOPED_TRACE(what);
    auto form = ui::Form::Create<ListForm>();
    // Both lists must be equal before the message is sent, or a difference afterwards could not be
    // blamed on it.
    ASSERT_EQ(ByMessages(form->Ours.Handle()), ByMessages(form->Stored));
    check(*form);
    EXPECT_EQ(ByProgram(form->Ours), AsTheProgramReads(ByMessages(form->Ours.Handle())))
        << "the program reads what the messages do";
  };
  for (const Case& c : asStored)
    run(c.what, [&c](ListForm& f) {
      // Both the answer and the rows are compared, because a message could return the right value
      // and yet change nothing, or the reverse.
      EXPECT_EQ(c.send(f.Ours.Handle()), c.send(f.Stored));
      EXPECT_EQ(ByMessages(f.Ours.Handle()), ByMessages(f.Stored));
    });
  for (const Refused& c : refused)
    run(c.what, [&c](ListForm& f) {
      EXPECT_EQ(c.send(f.Ours.Handle()), c.answer);
      // The stored list was not sent the message and still has the rows it was filled with, so
      // being equal to it means that nothing changed.
      EXPECT_EQ(ByMessages(f.Ours.Handle()), ByMessages(f.Stored));
    });
}

}  // namespace

TEST(ListViewRows, TheWidestTextIsTheWidestInTheListsFontNotTheLongest) {
  auto form = ui::Form::Create<ListForm>();
  ui::ListView& list = form->Ours;
  const auto width = [&](const std::wstring& text) {
    // The control measures the text in its own current font, the same one the widest text has to
    // be judged by.
    return static_cast<int>(SendMessageW(list.Handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
  };
  // The first case has no rows at all. In the second the longest text has eight letters and the
  // widest only four; the last has an empty text, and three small letters against two capitals.
  const std::vector<std::wstring> cases[] = {
      {},
      {L"iiiiiiii", L"WWWW", L"ii"},
      {L"1.1.2026", L"20.12.2026", L"11.11.2026"},
      {L"", L"Ж", L"жжж", L"ЖЖ"},
  };
  for (const std::vector<std::wstring>& texts : cases) {
    SCOPED_TRACE(texts.size());
    // The form comes filled with twelve rows, whose names in column 1 would otherwise take part in
    // the measurement.
    list.Clear();
    list.BeginUpdate();
    // Also the answer expected when there are no rows.
    int widest = 0;
    for (const std::wstring& text : texts) {
      list.AddRow({L"1", text}, 0);
      widest = std::max(widest, width(text));
    }
    list.EndUpdate();
    // Column 1 is where the texts went; column 0 holds only the same "1" in every row.
    EXPECT_EQ(list.WidestTextWidth(1), widest);
  }
  // Checks what the second case rests on: in a font with letters of equal width, eight would be
  // wider than four, and the case could not tell the longest text from the widest.
  EXPECT_GT(width(L"WWWW"), width(L"iiiiiiii")) << "a font where the longest text is not the widest";
}
