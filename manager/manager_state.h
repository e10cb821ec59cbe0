// The manager's values that outlive one opening of its window: one instance for the library, as
// the host loads it once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace manager {

struct ManagerState {
  // The mailbox directory as the settings named it when a window was last created.
  std::wstring Mailbox = L"c:";
  // The wave-out volume at the window's last activation, restored when it closes; none until a
  // read succeeds, so a device whose volume cannot be read is never set to a made-up level.
  std::optional<uint32_t> SavedVolume;
  // The message file, with its listened mark, that selecting opened last; whole, however long.
  std::wstring CurrentMessage;
  // A window drag in progress, and where it began, in the coordinates of Panel1.
  bool Dragging = false;
  POINT DragStart{};
  // Playing in order: the row it starts next, and whether the message it started last is still
  // playing (the progress timer clears this at the message's end).
  int OrderPosition = 0;
  bool Playing = false;
};

ManagerState& Shared();

}  // namespace manager
