/*
 * Each call opens the settings key afresh and closes it before returning, so no handle outlives a
 * single read or write.
 */
#include "settings/manager_values.h"

#include "settings/registry_key.h"
#include "settings/settings_store.h"

namespace settings {

std::optional<uint32_t> ReadManagerValue(const char* name) {
  return RegistryKey::OpenForRead(HKEY_CURRENT_USER, kSettingsKeyPath).ReadDword(name);
}

void WriteManagerValue(const char* name, uint32_t value) {
  RegistryKey::OpenOrCreate(HKEY_CURRENT_USER, kSettingsKeyPath).WriteDword(name, value);
}

}  // namespace settings
