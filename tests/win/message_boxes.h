// The message boxes a module shows, recorded by a stand-in for its MessageBoxW import. Like a real
// box, the stand-in runs the thread's messages for a while before it closes, so paints and timers
// that raise again while a box is up show here as further (nested) boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/iat_patch.h"

namespace test {

class MessageBoxes {
 public:
  struct Box {
    std::wstring text, caption;
    UINT type = 0;  // buttons and icon
  };

  // Boxes of `module` (the test program itself by default), each open for about `openMs`.
  explicit MessageBoxes(HMODULE module = GetModuleHandleW(nullptr), DWORD openMs = 150);
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
  ~MessageBoxes();

  bool Applied() const { return patch_.Applied(); }
  // What the boxes from now on answer, as the button the user pressed (IDOK until told).
  void Answer(int button) { answer_ = button; }
  const std::vector<std::wstring>& Texts() const { return texts_; }
  const std::vector<Box>& Boxes() const { return boxes_; }
  // The most boxes that were open at once.
  int Deepest() const { return deepest_; }

 private:
  static int WINAPI Show(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

  DWORD openMs_;
  int answer_ = IDOK;
  std::vector<std::wstring> texts_;
  std::vector<Box> boxes_;
  int open_ = 0;
  int deepest_ = 0;
  ImportPatch patch_;
};

}  // namespace test
