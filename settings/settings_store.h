// The auto-answer settings: seven values held for the whole library and one registry key of the
// current user, which the host reads to drive the modem.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace settings {

// Strings are byte strings in the ANSI code page 1251, exactly as the host stores them.
struct HeldSettings {
  uint8_t port = 4;
  std::string aon = "CALL";
  std::string init1 = "ATZ";
  std::string init2 = "ATH1";
  std::string mail = "C:";
  std::string ansver1;
  std::string ansver2;
};

// The held values, one instance for the library, with their initial values until the first load.
HeldSettings& Held();

// The two levels a load found, each only if it was read.
struct LoadedLevels {
  std::optional<int32_t> playback;   // ans_wav
  std::optional<int32_t> recording;  // ans_mik
};

struct SaveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the key into the held values; never fails, and reports which levels it read.
LoadedLevels LoadSettings();
// Writes the held values and the two levels; throws SaveError naming the first value it could not write.
void SaveSettings(int32_t playbackLevel, int32_t recordingLevel);

// The key under HKEY_CURRENT_USER (the registry functions take the path without a leading separator).
constexpr const char* kSettingsKeyPath = "SOFTWARE\\Velt-soft\\ansver";

}  // namespace settings
