/*
 * Shares one rectangle between an edit field and a push button that picks a folder through the
 * shell's dialog. The button is created in the field's parent, as a sibling, so its click arrives
 * as a notification in OnNotify, which runs Browse through Fire. Browse starts from the field's
 * text or the remembered directory and writes a confirmed choice back to both.
 */
#include "ui/directory_edit.h"

#include <objbase.h>
#include <shlobj.h>

#include <memory>

namespace ui {

namespace {

constexpr int kButtonWidth = 21;
constexpr const wchar_t* kCaption = L"Select Directory";

EditDesc FieldDesc(const DirectoryEditDesc& desc) {
  EditDesc field;
  field.Place = desc.Place;
  // A place 200 wide leaves the field 179, and the constructor puts the button at Left + 179.
  field.Place.Width -= kButtonWidth;
  field.TextFont = desc.TextFont;
  field.Color = desc.Color;
  field.Name = desc.Name;
  return field;
}

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The failure value has every bit set, so without the first test a missing path would pass as a
  // directory.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring CurrentDriveRoot() {
  wchar_t root[MAX_PATH] = {};
  GetFullPathNameW(L"\\", MAX_PATH, root, nullptr);
  return root;
}

// COM for the length of one dialog, as the shell's dialog needs it.
class ComScope {
 public:
  // S_FALSE, for a thread already initialized, counts as success and needs its own CoUninitialize;
  // a failed call must not be balanced.
  ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() { if (initialized_) CoUninitialize(); }

 private:
  bool initialized_;
};

struct ItemListFree {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM start) {
  if (msg == BFFM_INITIALIZED) {
    SetWindowTextW(dialog, kCaption);
    // TRUE says that the parameter is a path string, not an item list.
    SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
  }
  return 0;
}

}  // namespace

DirectoryEdit::DirectoryEdit(HWND parent, const DirectoryEditDesc& desc)
    : Edit(parent, FieldDesc(desc)), initialDir_(desc.InitialDir) {
  const Bounds place{desc.Place.Left + desc.Place.Width - kButtonWidth, desc.Place.Top, kButtonWidth,
                     desc.Place.Height};
  button_ = CreatePart(L"BUTTON", 0, L"...", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_PUSHBUTTON,
                       place, parent);
}

std::wstring DirectoryEdit::StartDirectory() const {
  const std::wstring text = Text();
  const std::wstring directory = text.empty() ? initialDir_ : text;
  return IsDirectory(directory) ? directory : CurrentDriveRoot();
}

void DirectoryEdit::Browse() {
  // Declared first, so the item list is freed before COM is released.
  const ComScope com;
  const std::wstring start = StartDirectory();
  wchar_t name[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = GetAncestor(Handle(), GA_ROOT);
  info.pszDisplayName = name;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  const std::unique_ptr<ITEMIDLIST, ItemListFree> chosen(SHBrowseForFolderW(&info));
  SetFocus(Handle());
  wchar_t path[MAX_PATH] = {};
  // A cancelled dialog gives null; the text and the remembered directory then stay as they were.
  if (!chosen || !SHGetPathFromIDListW(chosen.get(), path)) return;
  SetText(path);
  initialDir_ = path;
}

bool DirectoryEdit::OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_COMMAND && reinterpret_cast<HWND>(lp) == button_ && HIWORD(wp) == BN_CLICKED) {
    Fire([this] { Browse(); });
    result = 0;
    return true;
  }
  return Edit::OnNotify(msg, wp, lp, result);
}

}  // namespace ui
