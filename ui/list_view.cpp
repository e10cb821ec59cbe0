#include "ui/list_view.h"

#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

#include "ui/text.h"

namespace ui {

namespace {

// The check box's state images: 1 clear, 2 checked.
constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;

// Copies as much of `text` as fits, always ending the copy.
void CopyText(const std::wstring& text, wchar_t* to, int room) {
  if (!to || room <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(room - 1));
  std::copy_n(text.data(), n, to);
  to[n] = L'\0';
}

}  // namespace

ListView::ListView(HWND parent, const ListViewDesc& desc)
    : columns_(std::max<size_t>(desc.Columns.size(), 1)),
      checkBoxes_(desc.CheckBoxes),
      numbered_(desc.NumberedRows) {
  EnsureCommonControls();
  // Made hidden and with its drawing off until it is set up: a list view that may draw lays
  // itself and its header out again after each style and column, which costs more than the rest
  // of its making.
  Create(WC_LISTVIEWW, WS_EX_CLIENTEDGE, L"",
         WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
             (desc.HideSelection ? 0 : LVS_SHOWSELALWAYS),
         desc.Place, parent);
  const HWND list = Handle();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const DWORD extended = (desc.CheckBoxes ? LVS_EX_CHECKBOXES : 0) |
                         (desc.RowSelect ? LVS_EX_FULLROWSELECT : 0) |
                         (desc.GridLines ? LVS_EX_GRIDLINES : 0);
  ListView_SetExtendedListViewStyle(list, extended);
  // The check boxes are ours: the list asks for them with the texts and the icon.
  if (desc.CheckBoxes) ListView_SetCallbackMask(list, LVIS_STATEIMAGEMASK);
  ListView_SetBkColor(list, desc.Color);
  ListView_SetTextBkColor(list, desc.Color);
  if (desc.Images) {
    ListView_SetImageList(list, desc.Images, LVSIL_SMALL);
    ListView_SetImageList(list, desc.Images, LVSIL_NORMAL);
  }
  int index = 0;
  for (const ListViewColumn& c : desc.Columns) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(c.Title);
    column.cx = c.Width;
    SendMessageW(list, LVM_INSERTCOLUMNW, index++, reinterpret_cast<LPARAM>(&column));
  }
  if (desc.RowHints) hints_ = std::make_unique<RowHints>(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ShowWindow(list, SW_SHOWNA);
}

// The stored rows go where the list view's do, whoever asks (see LVM_DELETEALLITEMS).
void ListView::Clear() { ListView_DeleteAllItems(Handle()); }

void ListView::AddRow(std::vector<std::wstring> texts, int imageIndex) {
  InsertRow(Count(), std::move(texts), imageIndex);
}

void ListView::InsertRow(int row, std::vector<std::wstring> texts, int imageIndex) {
  const int at = std::clamp(row, 0, Count());
  rows_.insert(rows_.begin() + at, Row{std::move(texts), imageIndex, checkBoxes_ ? kUnchecked : 0});
  RowsChanged();
}

void ListView::RemoveRow(int row) {
  if (!Has(row)) return;
  rows_.erase(rows_.begin() + row);
  RowsChanged();
}

void ListView::SetRow(int row, std::vector<std::wstring> texts, int imageIndex) {
  if (!Has(row)) return;
  Row& r = rows_[static_cast<size_t>(row)];
  r.Texts = std::move(texts);
  r.Image = imageIndex;
  RowsChanged();
  RedrawRow(row);
}

void ListView::Reorder(const std::vector<int>& order) {
  if (order.size() != rows_.size()) return;
  std::vector<Row> moved;
  moved.reserve(rows_.size());
  for (int from : order) moved.push_back(std::move(rows_[static_cast<size_t>(from)]));
  rows_ = std::move(moved);
  RowsChanged();
  InvalidateRect(Handle(), nullptr, FALSE);
}

// The hints go once per update: forgetting hides the tip, which costs window messages.
void ListView::RowsChanged() {
  if (updating_) {
    changed_ = true;
    return;
  }
  if (hints_) hints_->Forget();
  TellCount();
}

std::wstring ListView::Text(int row, int column) const { return Has(row) ? TextAt(row, column) : L""; }

bool ListView::Checked(int row) const {
  return Has(row) && rows_[static_cast<size_t>(row)].StateImage == kChecked;
}

// Through the message anyone may send, which stores the boxes.
void ListView::SetAllChecked(bool on) {
  ListView_SetItemState(Handle(), -1, INDEXTOSTATEIMAGEMASK(on ? kChecked : kUnchecked), LVIS_STATEIMAGEMASK);
}

int ListView::Selected() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

int ListView::ImageIndex(int row) const { return Has(row) ? rows_[static_cast<size_t>(row)].Image : -1; }

void ListView::SetImageIndex(int row, int imageIndex) {
  if (!Has(row)) return;
  rows_[static_cast<size_t>(row)].Image = imageIndex;
  RedrawRow(row);
}

void ListView::SetFocused(int row) { ListView_SetItemState(Handle(), row, LVIS_FOCUSED, LVIS_FOCUSED); }

void ListView::SelectOnly(int row) {
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED);
  ListView_SetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(Handle(), row, FALSE);
}

void ListView::SelectNone() {
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

int ListView::Focused() const { return ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED); }

int ListView::TopRow() const { return ListView_GetTopIndex(Handle()); }

void ListView::SetTopRow(int row) {
  RECT place{};
  const int top = TopRow();
  if (!Has(row) || row == top || !ListView_GetItemRect(Handle(), top, &place, LVIR_BOUNDS)) return;
  ListView_Scroll(Handle(), 0, (row - top) * (place.bottom - place.top));
}

void ListView::SetSortMark(int column, SortMark mark) {
  const HWND header = ListView_GetHeader(Handle());
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!Header_GetItem(header, column, &item)) return;
  item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
  if (mark == SortMark::Up) item.fmt |= HDF_SORTUP;
  if (mark == SortMark::Down) item.fmt |= HDF_SORTDOWN;
  Header_SetItem(header, column, &item);
}

// A text's width is the sum of its characters' widths: each character is measured once, so a
// column of many rows costs a few messages, and the text widest by that sum is measured whole.
int ListView::WidestTextWidth(int column) const {
  std::unordered_map<wchar_t, int> characterWidths;
  std::wstring widest;
  long widestSum = -1;
  for (int row = 0; row < Count(); ++row) {
    std::wstring text = TextAt(row, column);
    long sum = 0;
    for (const wchar_t* c = text.c_str(); *c; ++c) {
      const auto [known, added] = characterWidths.try_emplace(*c, 0);
      if (added) {
        const wchar_t alone[] = {*c, L'\0'};
        known->second = TextWidth(alone);
      }
      sum += known->second;
    }
    if (sum > widestSum) {
      widestSum = sum;
      widest = std::move(text);
    }
  }
  return widestSum >= 0 ? TextWidth(widest.c_str()) : 0;
}

int ListView::TextWidth(const wchar_t* text) const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
}

void ListView::SetColumnWidth(int column, int width) { ListView_SetColumnWidth(Handle(), column, width); }

void ListView::BeginUpdate() {
  updating_ = true;
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void ListView::EndUpdate() {
  updating_ = false;
  if (hints_ && changed_) hints_->Forget();
  changed_ = false;
  TellCount();
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool ListView::OnNotify(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
  if (msg != WM_NOTIFY) return false;
  switch (reinterpret_cast<const NMHDR*>(lp)->code) {
    case NM_CLICK:
      Fire(OnClick);
      result = 0;
      return true;
    case NM_RCLICK: {
      // Handled here, so the list sends no WM_CONTEXTMENU after it.
      const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lp);
      if (click->iItem < 0 || click->iItem >= Count() || !OnContextMenu) return false;
      POINT at = click->ptAction;
      ClientToScreen(Handle(), &at);
      const int row = click->iItem;
      Fire([&] { OnContextMenu(row, at); });
      result = 1;
      return true;
    }
    case LVN_COLUMNCLICK:
      if (!OnColumnClick) return false;
      Fire([&] { OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(lp)->iSubItem); });
      result = 0;
      return true;
    case LVN_GETDISPINFOW:
      Answer(reinterpret_cast<NMLVDISPINFOW*>(lp)->item);
      result = 0;
      return true;
    case LVN_ODFINDITEMW: {
      // Typed search: the list view names the row to look at first.
      const auto& find = *reinterpret_cast<const NMLVFINDITEMW*>(lp);
      result = FindCaption(find.lvfi, find.iStart);
      return true;
    }
    default:
      return false;
  }
}

LRESULT ListView::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hints_ && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) RelayMouse(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_LBUTTONDOWN: {
      // The list would toggle the box under the mouse, but keeps no check boxes of its own.
      LVHITTESTINFO hit{};
      hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      const int row = ListView_HitTest(hwnd, &hit);
      if (hit.flags == LVHT_ONITEMSTATEICON) ToggleCheckBox(row);
      break;
    }
    case WM_KEYDOWN:
      if (wp == VK_SPACE) ToggleCheckBox(ListView_GetNextItem(hwnd, -1, LVNI_FOCUSED));
      break;
    case WM_KEYUP:
      // The context-menu key asks on its release, as the system's default does; taken here, it
      // asks once whatever the list view passes on.
      if (wp != VK_APPS || !OnContextMenu) break;
      ContextMenuAt(hwnd, -1);
      return 0;
    case WM_NOTIFY:
      if (hints_ && lp && hints_->Answer(*reinterpret_cast<const NMHDR*>(lp), OnRowHint)) return 0;
      break;
    case WM_CONTEXTMENU:
      // Without a handler the parent hears of it, as the system's default does.
      if (!OnContextMenu) break;
      ContextMenuAt(hwnd, lp);
      return 0;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      if (hints_) hints_->Hide();
      break;
    case LVM_SETITEMSTATE:
      if (lp) TakeStateImage(static_cast<int>(wp), *reinterpret_cast<const LVITEMW*>(lp));
      break;
    case LVM_SETITEMA:
    case LVM_SETITEMW:
      // The two differ only in the type of the text, which is refused.
      return lp && SetItem(*reinterpret_cast<const LVITEMW*>(lp));
    case LVM_SETITEMTEXTA:
    case LVM_SETITEMTEXTW:
    case LVM_DELETEITEM:
      return FALSE;
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
      return -1;
    case LVM_SETITEMCOUNT:
      return TRUE;  // room for rows, as a list that stores them makes; TellCount goes past this
    case LVM_DELETEALLITEMS:
      if (hints_) hints_->Forget();
      rows_.clear();
      break;
    // The list view would search from the row given; a list that stores its rows starts after it.
    case LVM_FINDITEMW:
      return lp ? FindCaption(*reinterpret_cast<const LVFINDINFOW*>(lp), static_cast<int>(wp) + 1) : -1;
    case LVM_FINDITEMA: {
      const auto* ansi = reinterpret_cast<const LVFINDINFOA*>(lp);
      if (!ansi || !ansi->psz) return -1;
      const std::wstring text = Widen(ansi->psz, CP_ACP);
      LVFINDINFOW what{};
      what.flags = ansi->flags;
      what.psz = text.c_str();
      return FindCaption(what, static_cast<int>(wp) + 1);
    }
    case WM_GETOBJECT:
      // The system's object for a list view gives no rows, or only their captions.
      if (const LRESULT object = AnswerGetObject(hwnd, wp, lp)) return object;
      break;
    case WM_DESTROY:
      // The image list is the caller's: the list view would destroy it (twice, being both lists).
      ListView_SetImageList(hwnd, nullptr, LVSIL_SMALL);
      ListView_SetImageList(hwnd, nullptr, LVSIL_NORMAL);
      break;
    default:
      break;
  }
  return Default(hwnd, msg, wp, lp);
}

std::wstring ListView::TextAt(int row, int column) const {
  if (column < 0 || static_cast<size_t>(column) >= columns_) return L"";
  if (numbered_ && column == 0) return std::to_wstring(row + 1);
  const std::vector<std::wstring>& texts = rows_[static_cast<size_t>(row)].Texts;
  const size_t at = static_cast<size_t>(column) - (numbered_ ? 1 : 0);
  return at < texts.size() ? texts[at] : std::wstring();
}

void ListView::Answer(LVITEMW& item) const {
  if (!Has(item.iItem)) return;
  const Row& row = rows_[static_cast<size_t>(item.iItem)];
  if (item.mask & LVIF_TEXT) CopyText(TextAt(item.iItem, item.iSubItem), item.pszText, item.cchTextMax);
  if (item.iSubItem != 0) return;
  if (item.mask & LVIF_IMAGE) item.iImage = row.Image;
  if ((item.mask & LVIF_STATE) && (item.stateMask & LVIS_STATEIMAGEMASK))
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(row.StateImage);
}

// The caption equal to the text, or beginning with it (LVFI_PARTIAL); after the last row the search
// goes on from the first (LVFI_WRAP) up to where it began. A search by anything but text finds
// nothing, there being no item data.
int ListView::FindCaption(const LVFINDINFOW& what, int first) const {
  if (!(what.flags & (LVFI_STRING | LVFI_PARTIAL)) || !what.psz) return -1;
  const int typed = static_cast<int>(wcslen(what.psz));
  auto matches = [&](int row) {
    const std::wstring caption = TextAt(row, 0);
    const int length = static_cast<int>(caption.size());
    const int compared = (what.flags & LVFI_PARTIAL) ? std::min(length, typed) : length;
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, caption.c_str(), compared, what.psz,
                          typed) == CSTR_EQUAL;
  };
  const int start = std::clamp(first, 0, Count());
  for (int row = start; row < Count(); ++row)
    if (matches(row)) return row;
  if (what.flags & LVFI_WRAP)
    for (int row = 0; row < start; ++row)
      if (matches(row)) return row;
  return -1;
}

// An icon and a state (the check box stored, selection and focus the list view's) for a row's
// caption; a text comes only with a new row, and a sub-item has no icon or state here.
bool ListView::SetItem(const LVITEMW& item) {
  if (!Has(item.iItem) || item.iSubItem != 0 || (item.mask & ~(LVIF_IMAGE | LVIF_STATE))) return false;
  if (item.mask & LVIF_IMAGE) SetImageIndex(item.iItem, item.iImage);
  if (item.mask & LVIF_STATE) ListView_SetItemState(Handle(), item.iItem, item.state, item.stateMask);
  return true;
}

void ListView::TakeStateImage(int row, const LVITEMW& item) {
  if (!checkBoxes_ || !(item.stateMask & LVIS_STATEIMAGEMASK)) return;
  const UINT index = (item.state & LVIS_STATEIMAGEMASK) >> 12;
  if (row == -1) {
    for (Row& r : rows_) r.StateImage = index;
    InvalidateRect(Handle(), nullptr, FALSE);
  } else if (Has(row)) {
    rows_[static_cast<size_t>(row)].StateImage = index;
    RedrawRow(row);
  }
}

void ListView::ToggleCheckBox(int row) {
  if (!checkBoxes_ || !Has(row)) return;
  UINT& index = rows_[static_cast<size_t>(row)].StateImage;
  if (index != kUnchecked && index != kChecked) return;
  index = index == kChecked ? kUnchecked : kChecked;
  RedrawRow(row);
}

void ListView::RedrawRow(int row) const { ListView_RedrawItems(Handle(), row, row); }

void ListView::RelayMouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const int row = ListView_HitTest(hwnd, &hit);
  RECT place{};
  if (row >= 0) ListView_GetItemRect(hwnd, row, &place, LVIR_BOUNDS);
  hints_->Relay(msg, wp, lp, row, place);
}

void ListView::ContextMenuAt(HWND hwnd, LPARAM screen) {
  int row = -1;
  POINT at{GET_X_LPARAM(screen), GET_Y_LPARAM(screen)};
  if (screen == -1) {
    // From the keyboard: the focused row, the menu at its bottom left corner.
    row = ListView_GetNextItem(hwnd, -1, LVNI_FOCUSED);
    RECT place{};
    if (row < 0 || !ListView_GetItemRect(hwnd, row, &place, LVIR_LABEL)) return;
    at = {place.left, place.bottom};
    ClientToScreen(hwnd, &at);
  } else {
    LVHITTESTINFO hit{};
    hit.pt = at;
    ScreenToClient(hwnd, &hit.pt);
    row = ListView_HitTest(hwnd, &hit);
  }
  if (row < 0 || row >= Count()) return;
  Fire([&] { OnContextMenu(row, at); });
}

std::wstring ListView::RowName(int row) const {
  std::wstring name;
  for (size_t column = 0; column < columns_ && Has(row); ++column) {
    const std::wstring text = TextAt(row, static_cast<int>(column));
    if (text.empty()) continue;
    if (!name.empty()) name += L", ";
    name += text;
  }
  return name;
}

std::wstring ListView::RowDescription(int row) const {
  return Has(row) && OnRowDescription ? OnRowDescription(row) : std::wstring();
}

DWORD ListView::RowState(int row) const {
  const UINT state = ListView_GetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED);
  DWORD flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (state & LVIS_SELECTED) flags |= STATE_SYSTEM_SELECTED;
  if ((state & LVIS_FOCUSED) && GetFocus() == Handle()) flags |= STATE_SYSTEM_FOCUSED;
  if (Checked(row)) flags |= STATE_SYSTEM_CHECKED;
  return flags;
}

bool ListView::RowPlace(int row, RECT& place) const {
  return Has(row) && ListView_GetItemRect(Handle(), row, &place, LVIR_BOUNDS);
}

int ListView::RowAt(POINT client) const {
  LVHITTESTINFO hit{};
  hit.pt = client;
  const int row = ListView_HitTest(Handle(), &hit);
  return Has(row) ? row : -1;
}

int ListView::FocusedRow() const { return ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED); }

// Past the answer anyone else gets for LVM_SETITEMCOUNT.
void ListView::TellCount() const { Default(Handle(), LVM_SETITEMCOUNT, Count(), LVSICF_NOSCROLL); }

}  // namespace ui
