/*
 * Works on one key under HKEY_CURRENT_USER, opening and closing it within each call so that no
 * handle is kept. The writers go through Put, which creates the key if it is missing; the readers
 * just open it, so looking never creates it. A missing key or value reads as an empty optional.
 */
#include "tests/win/registry_fixture.h"

#include <shlwapi.h>

#include <stdexcept>

namespace test {

namespace {

HKEY Create() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey::kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("cannot create the settings key");
  return key;
}

}  // namespace

void SettingsKey::Remove() {
  // The key with everything under it (RegDeleteTree is Vista's; the build targets XP's headers).
  SHDeleteKeyA(HKEY_CURRENT_USER, "SOFTWARE\\Velt-soft");
}

bool SettingsKey::Exists() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void SettingsKey::Put(const char* name, DWORD type, const std::string& bytes) {
  HKEY key = Create();
  RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                 static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

void SettingsKey::PutDword(const char* name, DWORD value) {
  Put(name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

void SettingsKey::PutString(const char* name, const std::string& text) {
  // The extra byte is the terminator behind c_str(), so "AON" is stored as four bytes.
  Put(name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

std::optional<RawValue> SettingsKey::Get(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  RawValue value;
  DWORD size = 0;
  std::optional<RawValue> result;
  // The first query asks for the type and size alone; the second fills the buffer, which is then
  // cut to the size reported.
  if (RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.bytes.resize(size);
    RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    value.bytes.resize(size);
    result = value;
  }
  RegCloseKey(key);
  return result;
}

std::optional<DWORD> SettingsKey::GetDword(const char* name) {
  const std::optional<RawValue> v = Get(name);
  // Another type or length counts as no value, so the copy below reads exactly four bytes.
  if (!v || v->type != REG_DWORD || v->bytes.size() != sizeof(DWORD)) return std::nullopt;
  DWORD d;
  memcpy(&d, v->bytes.data(), sizeof d);
  return d;
}

}  // namespace test
