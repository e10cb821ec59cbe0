/*
 * Wraps the platform's edit control, adding letter case, colours, a hand cursor and an accessible
 * name. OwnMessage sees the field's own messages first and converts typed, assigned and pasted
 * text before the default handling stores it. OnNotify answers the colour requests that the
 * control sends to its parent.
 */
#include "ui/edit.h"

#include <vector>

namespace ui {

namespace {

// The clipboard's text, if it holds any.
std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied while the memory is locked; the handle stays the clipboard's, so it is not freed
      // here.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

Edit::Edit(HWND parent, const EditDesc& desc)
    : desc_(desc), background_(CreateSolidBrush(desc.Color)) {
  SetFont(desc.TextFont);
  // The field converts letters itself: the platform's case styles leave assigned text as it is.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL |
                      (desc.ReadOnly ? ES_READONLY : 0);
  Create(L"EDIT", WS_EX_CLIENTEDGE, L"", style, desc.Place, parent);
  // This limits what the user enters; text assigned through SetText may be longer.
  if (desc.MaxLength > 0) SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(desc.MaxLength), 0);
}

std::wstring Edit::Text() const {
  // One more than the length, for the ending zero: 5 characters need a buffer of 6.
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1);
  GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()));
  return text.data();
}

void Edit::SetText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

std::wstring Edit::Converted(std::wstring text) const {
  if (text.empty()) return text;
  const DWORD n = static_cast<DWORD>(text.size());
  if (desc_.Case == CharCase::Upper) CharUpperBuffW(text.data(), n);
  if (desc_.Case == CharCase::Lower) CharLowerBuffW(text.data(), n);
  return text;
}

bool Edit::OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // A read-only edit asks for the colours of a static.
  if ((msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) || reinterpret_cast<HWND>(lp) != Handle())
    return false;
  const HDC dc = reinterpret_cast<HDC>(wp);
  SetBkColor(dc, desc_.Color);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // The system does not delete the returned brush; background_ keeps it alive for later paints.
  result = reinterpret_cast<LRESULT>(background_.Get());
  return true;
}

LRESULT Edit::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd != Handle()) return Default(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CHAR: {
      const std::wstring typed = Converted(std::wstring(1, static_cast<wchar_t>(wp)));
      return Default(hwnd, msg, typed[0], lp);
    }
    case WM_SETTEXT:
    case EM_REPLACESEL: {
      if (!lp || desc_.Case == CharCase::Normal) break;
      // The converted copy must live until Default returns, as the message carries only a pointer
      // to it.
      const std::wstring text = Converted(reinterpret_cast<const wchar_t*>(lp));
      return Default(hwnd, msg, wp, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_PASTE:
      if (desc_.Case == CharCase::Normal || desc_.ReadOnly) break;
      // Sent to the same window, so the EM_REPLACESEL case above does the conversion; TRUE lets
      // the user undo the paste.
      SendMessageW(hwnd, EM_REPLACESEL, TRUE,
                   reinterpret_cast<LPARAM>(ClipboardText(hwnd).c_str()));
      return 0;
    case WM_SETCURSOR:
      // Over the border or outside the client area the platform chooses the cursor.
      if (desc_.HandCursor && LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_GETOBJECT:
      // The system's object would name the field by its text.
      if (desc_.Name.empty()) break;
      if (const LRESULT object = AnswerGetObject(hwnd, wp, lp)) return object;
      break;
    case WM_LBUTTONDBLCLK: {
      // The control handles the click first, so the handler finds the selection that the double
      // click made.
      const LRESULT result = Default(hwnd, msg, wp, lp);
      Fire(OnDblClick);
      return result;
    }
    default:
      break;
  }
  return Default(hwnd, msg, wp, lp);
}

}  // namespace ui
