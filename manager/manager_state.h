// The manager's values that outlive one opening of its window: one instance for the library, as
// the host loads it once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace manager {

struct ManagerState {
  // The mailbox directory as the settings named it when a window was last created, resolved to a
  // full path then: listing enters it, so a relative name would mean another folder afterwards.
  std::wstring Mailbox = L"c:";
  // The wave-out volume at the window's last activation, restored when it closes; none until a
  // read succeeds, so a device whose volume cannot be read is never set to a made-up level.
  std::optional<uint32_t> SavedVolume;
  // The name of the message file that selecting or playing in order opened last; whole, however
  // long.
  std::wstring CurrentMessage;
  // A window drag in progress, and where it began, in the coordinates of Panel1.
  bool Dragging = false;
  POINT DragStart{};
};

ManagerState& Shared();

// A message file of the mailbox by its full path.
inline std::wstring MessagePath(const std::wstring& name) { return Shared().Mailbox + L"\\" + name; }

// A name or path as the file system compares it: without case, letter by letter in upper case (as
// CharUpperBuffW maps them, which Windows XP has too).
inline std::wstring FoldedName(std::wstring name) {
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

// Whether two names or paths name one file.
inline bool SameFileName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && FoldedName(a) == FoldedName(b);
}

}  // namespace manager
