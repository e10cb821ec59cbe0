#include "ui/control.h"

#include <commctrl.h>

#include <stdexcept>

#include "ui/application.h"
#include "ui/module.h"

namespace ui {

namespace {

constexpr const wchar_t* kControlProperty = L"Velt.Control";

// The child window a notification comes from, or 0 when it names none.
HWND NotifyingChild(UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<HWND>(lp);
    case WM_NOTIFY:
      return lp ? reinterpret_cast<const NMHDR*>(lp)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

Control::~Control() = default;

RECT Control::Place() const {
  RECT r{};
  GetWindowRect(Handle(), &r);
  MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Control::OnNotify(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

Control* Control::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // With our procedure in front, the user data is ours; behind another subclass (a tooltip's),
  // the property tells.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &Control::Procedure)
    return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return static_cast<Control*>(GetPropW(hwnd, kControlProperty));
}

void Control::Create(const wchar_t* className, DWORD exStyle, const wchar_t* text, DWORD style,
                     Bounds b, HWND parent) {
  window_.Reset(Bind(CreateWindowExW(exStyle, className, text, style, b.Left, b.Top, b.Width,
                                     b.Height, parent, nullptr, ThisModule(), nullptr)));
  Restack(window_.Get());
}

HWND Control::CreatePart(const wchar_t* className, DWORD exStyle, const wchar_t* text, DWORD style,
                         Bounds b, HWND parent) {
  part_.Reset(Bind(CreateWindowExW(exStyle, className, text, style, b.Left, b.Top, b.Width,
                                   b.Height, parent, nullptr, ThisModule(), nullptr)));
  Restack(part_.Get());
  return part_.Get();
}

HWND Control::Bind(HWND hwnd) {
  if (!hwnd) throw std::runtime_error("CreateWindowEx failed");
  if (font_) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  SetPropW(hwnd, kControlProperty, this);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::Procedure));
  return hwnd;
}

void Restack(HWND hwnd) {
  // The windowed siblings lie above the graphic ones, so the lowest windowed one is found from the
  // top, past the few windowed ones: each step asks the window manager, and a window holds many
  // more graphic controls than windowed ones.
  HWND after = HWND_TOP;
  for (HWND w = GetWindow(hwnd, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == hwnd) continue;
    const Control* c = Control::FromHandle(w);
    if (c && c->IsGraphic()) break;
    after = w;
  }
  SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::SetFont(const FontDesc& desc) {
  font_ = MakeFont(desc);
  for (HWND w : {window_.Get(), part_.Get()})
    if (w) SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), TRUE);
}

LRESULT Control::OwnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Default(hwnd, msg, wp, lp);
}

LRESULT Control::Default(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) const {
  // Our procedure went in front of the class's at creation, before anyone else's.
  const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  return CallWindowProcW(classProc, hwnd, msg, wp, lp);
}

LRESULT CALLBACK Control::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, kControlProperty);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return self->Default(hwnd, msg, wp, lp);
  }
  LRESULT result = 0;
  bool handled = false;
  Guarded([&] {
    result = self->OwnMessage(hwnd, msg, wp, lp);
    handled = true;
  });
  return handled ? result : 0;
}

bool ReflectToControl(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  Control* control = Control::FromHandle(NotifyingChild(msg, wp, lp));
  return control && control->OnNotify(msg, wp, lp, result);
}

void Fire(const std::function<void()>& handler) {
  if (handler) Guarded(handler);
}

// Only the classes comctl32 5.8 (Windows XP without a manifest) knows: the standard ones are
// user32's there.
void EnsureCommonControls() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
}

}  // namespace ui
