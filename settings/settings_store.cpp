#include "settings/settings_store.h"

#include <windows.h>

#include <array>
#include <utility>

#include "settings/registry_key.h"

namespace settings {

namespace {

// The six strings in the order they are read and written, after `port`.
std::array<std::pair<const char*, std::string*>, 6> StringValues(HeldSettings& held) {
  return {{{"aon", &held.aon},
           {"init1", &held.init1},
           {"init2", &held.init2},
           {"mail", &held.mail},
           {"ansver1", &held.ansver1},
           {"ansver2", &held.ansver2}}};
}

// First group: port, then the strings; each stored as soon as read, the first failure ends it.
void LoadHeldValues(const RegistryKey& key, HeldSettings& held) {
  const std::optional<DWORD> port = key.ReadDword("port");
  if (!port) return;
  held.port = static_cast<uint8_t>(*port);
  for (auto [name, value] : StringValues(held)) {
    std::string read;
    if (key.ReadString(name, read) != RegistryKey::StringRead::Ok) return;
    *value = std::move(read);
  }
}

// Second group: the recording level is read only after the playback level.
LoadedLevels LoadLevels(const RegistryKey& key) {
  LoadedLevels levels;
  const std::optional<DWORD> playback = key.ReadDword("ans_wav");
  if (!playback) return levels;
  levels.playback = static_cast<int32_t>(*playback);
  if (const std::optional<DWORD> recording = key.ReadDword("ans_mik"))
    levels.recording = static_cast<int32_t>(*recording);
  return levels;
}

[[noreturn]] void FailWrite(const char* name) {
  throw SaveError(std::string("Failed to set data for '") + name + "'");
}

}  // namespace

HeldSettings& Held() {
  static HeldSettings held;
  return held;
}

LoadedLevels LoadSettings() {
  const RegistryKey key = RegistryKey::OpenForRead(HKEY_CURRENT_USER, kSettingsKeyPath);
  LoadHeldValues(key, Held());
  return LoadLevels(key);
}

void SaveSettings(int32_t playbackLevel, int32_t recordingLevel) {
  const RegistryKey key = RegistryKey::OpenOrCreate(HKEY_CURRENT_USER, kSettingsKeyPath);
  HeldSettings& held = Held();
  if (!key.WriteDword("port", held.port)) FailWrite("port");
  for (auto [name, value] : StringValues(held))
    if (!key.WriteString(name, *value)) FailWrite(name);
  if (!key.WriteDword("ans_wav", static_cast<DWORD>(playbackLevel))) FailWrite("ans_wav");
  if (!key.WriteDword("ans_mik", static_cast<DWORD>(recordingLevel))) FailWrite("ans_mik");
}

}  // namespace settings
