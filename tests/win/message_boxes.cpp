#include "tests/win/message_boxes.h"

#include <algorithm>

#include "tests/win/plugin.h"

namespace test {

namespace {

MessageBoxes* g_boxes = nullptr;

}  // namespace

MessageBoxes::MessageBoxes(HMODULE module, DWORD openMs)
    : openMs_(openMs),
      patch_(module, "USER32.dll", "MessageBoxW", reinterpret_cast<const void*>(&Show)) {
  g_boxes = this;
}

MessageBoxes::~MessageBoxes() { g_boxes = nullptr; }

int WINAPI MessageBoxes::Show(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxes& me = *g_boxes;
  me.texts_.push_back(text ? text : L"");
  me.boxes_.push_back({me.texts_.back(), caption ? caption : L"", type});
  // Deep nesting is the fault under test: stop well before the stack would.
  if (me.open_ >= 5) return me.answer_;
  me.deepest_ = std::max(me.deepest_, ++me.open_);
  PumpMessages(me.openMs_);
  --me.open_;
  return me.answer_;
}

}  // namespace test
