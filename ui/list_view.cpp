#include "ui/list_view.h"

namespace ui {

ListView::ListView(HWND parent, const ListViewDesc& desc) {
  EnsureCommonControls();
  Create(WC_LISTVIEWW, WS_EX_CLIENTEDGE, L"",
         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT |
             (desc.HideSelection ? 0 : LVS_SHOWSELALWAYS),
         desc.Place, parent);
  const HWND list = Handle();
  const DWORD extended = (desc.CheckBoxes ? LVS_EX_CHECKBOXES : 0) |
                         (desc.RowSelect ? LVS_EX_FULLROWSELECT : 0) |
                         (desc.GridLines ? LVS_EX_GRIDLINES : 0);
  ListView_SetExtendedListViewStyle(list, extended);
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
}

int ListView::Count() const { return ListView_GetItemCount(Handle()); }

void ListView::Clear() { ListView_DeleteAllItems(Handle()); }

void ListView::AddRow(const std::vector<std::wstring>& texts, int imageIndex) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = Count();
  item.iImage = imageIndex;
  item.pszText = const_cast<wchar_t*>(texts.empty() ? L"" : texts[0].c_str());
  const int row = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0,
                                                reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return;
  for (size_t column = 1; column < texts.size(); ++column) {
    LVITEMW sub{};
    sub.iSubItem = static_cast<int>(column);
    sub.pszText = const_cast<wchar_t*>(texts[column].c_str());
    SendMessageW(Handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
  }
}

std::wstring ListView::Text(int row, int column) const {
  std::wstring text(256, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto n = static_cast<size_t>(
        SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
    if (n + 1 < text.size()) {
      text.resize(n);
      return text;
    }
    text.resize(text.size() * 2);
  }
}

bool ListView::Checked(int row) const { return ListView_GetCheckState(Handle(), row) != FALSE; }

int ListView::Selected() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

int ListView::ImageIndex(int row) const {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  return SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.iImage : -1;
}

void ListView::SetImageIndex(int row, int imageIndex) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = imageIndex;
  SendMessageW(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void ListView::SetFocused(int row) { ListView_SetItemState(Handle(), row, LVIS_FOCUSED, LVIS_FOCUSED); }

void ListView::BeginUpdate() { SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0); }

void ListView::EndUpdate() {
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool ListView::OnNotify(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
  if (msg != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lp)->code != NM_CLICK) return false;
  Fire(OnClick);
  result = 0;
  return true;
}

LRESULT ListView::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    // The image list is the caller's: the list view would destroy it (twice, being both lists).
    ListView_SetImageList(hwnd, nullptr, LVSIL_SMALL);
    ListView_SetImageList(hwnd, nullptr, LVSIL_NORMAL);
  }
  return Default(hwnd, msg, wp, lp);
}

}  // namespace ui
