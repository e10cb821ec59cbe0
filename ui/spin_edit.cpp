/*
 * Joins an edit field to a pair of arrows, with the field's text as the only store of the number.
 * Value parses the text anew at each call; SetValue clamps, writes the text and moves the arrows'
 * position to match. OnNotify sends an arrow step and a loss of focus through these two, so the
 * range is enforced there and not during typing.
 */
#include "ui/spin_edit.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace ui {

namespace {

EditDesc FieldDesc(const SpinEditDesc& desc) {
  EditDesc field;
  field.Place = desc.Place;
  field.TextFont = desc.TextFont;
  field.MaxLength = desc.MaxLength;
  field.Name = desc.Name;
  return field;
}

}  // namespace

// Empty text, a lone sign or a blank anywhere gives no number. The size is checked before the sign
// is applied, so the limits are -2147483647 and 2147483647.
std::optional<int> ReadNumber(const std::wstring& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == L'-';
  if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) i = 1;
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
    // The check after each digit keeps value small enough that the next multiplication cannot
    // overflow, however long the text is.
    value = value * 10 + (text[i] - L'0');
    if (value > 0x7FFFFFFFLL) return std::nullopt;  // not a 32-bit number
  }
  return static_cast<int>(negative ? -value : value);
}

SpinEdit::SpinEdit(HWND parent, const SpinEditDesc& desc)
    : Edit(parent, FieldDesc(desc)), min_(desc.MinValue), max_(desc.MaxValue) {
  EnsureCommonControls();
  arrows_ = CreatePart(UPDOWN_CLASSW, 0, desc.Name.c_str(),
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                           UDS_NOTHOUSANDS | UDS_HOTTRACK,
                       {0, 0, 0, 0}, parent);
  // The arrows take their place at the field's right and the field shrinks by their width.
  SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
  SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
  SetValue(min_);
}

int SpinEdit::Clamp(int value) const { return std::clamp(value, min_, max_); }

int SpinEdit::Value() const { return ReadNumber(Text()).value_or(min_); }

void SpinEdit::SetValue(int value) {
  value = Clamp(value);
  SetText(std::to_wstring(value));
  SendMessageW(arrows_, UDM_SETPOS32, 0, value);
}

bool SpinEdit::OnNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->hwndFrom == arrows_ &&
      reinterpret_cast<const NMHDR*>(lp)->code == UDN_DELTAPOS) {
    // The arrows step from the number the text reads, not from their own position.
    SetValue(Value() + reinterpret_cast<const NMUPDOWN*>(lp)->iDelta);
    result = TRUE;  // the arrows change nothing themselves
    return true;
  }
  if (msg == WM_COMMAND && reinterpret_cast<HWND>(lp) == Handle() && HIWORD(wp) == EN_KILLFOCUS) {
    const std::optional<int> number = ReadNumber(Text());
    // A number within the range stays as typed, so "007" is not rewritten. In a range of 0 to 100,
    // empty text becomes 0 and 150 becomes 100.
    if (!number || *number != Clamp(*number)) SetValue(Value());
    result = 0;
    return true;
  }
  if (msg == WM_VSCROLL && reinterpret_cast<HWND>(lp) == arrows_) {
    result = 0;
    return true;
  }
  return Edit::OnNotify(msg, wp, lp, result);
}

}  // namespace ui
