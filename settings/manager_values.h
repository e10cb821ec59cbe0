// The manager's own choices for the user, kept as DWORD values in the settings key beside the
// host's values (which the host does not read); writing one leaves the host's values as they are.
#pragma once

#include <cstdint>
#include <optional>

namespace settings {

inline constexpr const char* kListOrder = "list_order";  // manager/core/list_order.h
inline constexpr const char* kPlaySpeed = "play_speed";  // percent
inline constexpr const char* kPlayLevel = "play_level";  // 0 or 1
inline constexpr const char* kPlaySkip = "play_skip";    // 0 or 1

// Nothing when the value or the key is missing or not a DWORD.
std::optional<uint32_t> ReadManagerValue(const char* name);
// A value that cannot be written stays as it was and is not told: the choice still holds while the
// window is open, and it is only the user's convenience.
void WriteManagerValue(const char* name, uint32_t value);

}  // namespace settings
