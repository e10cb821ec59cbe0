// How the manager plays messages, kept for the user as DWORD values in the settings key beside
// the host's (which the host does not read).
#pragma once

#include <cstdint>
#include <optional>

namespace settings {

inline constexpr const char* kPlaySpeed = "play_speed";  // percent
inline constexpr const char* kPlayLevel = "play_level";  // 0 or 1
inline constexpr const char* kPlaySkip = "play_skip";    // 0 or 1

// Nothing when the value or the key is missing or not a DWORD.
std::optional<uint32_t> ReadListeningValue(const char* name);
// A value that cannot be written stays as it was: the choice still holds while the window is open.
void WriteListeningValue(const char* name, uint32_t value);

}  // namespace settings
