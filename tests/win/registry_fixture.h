// The settings key as the host and the tests see it: raw values with their types, written and read
// straight through the registry API.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace test {

struct RawValue {
  DWORD type = REG_NONE;
  std::string bytes;
  friend bool operator==(const RawValue&, const RawValue&) = default;
};

class SettingsKey {
 public:
  static constexpr const char* kPath = "SOFTWARE\\Velt-soft\\ansver";

  // Removes the key and its parent, so each test starts without settings.
  static void Remove();
  static bool Exists();

  static void Put(const char* name, DWORD type, const std::string& bytes);
  static void PutDword(const char* name, DWORD value);
  static void PutString(const char* name, const std::string& text);  // with its zero byte
  static std::optional<RawValue> Get(const char* name);
  static std::optional<DWORD> GetDword(const char* name);
};

}  // namespace test
