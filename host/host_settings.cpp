/*
 * Stores a mailbox directory under a per-user registry key, creating the key if needed and leaving
 * an existing DWORD `port` as it is. The result is true only when each value it set out to write
 * was stored.
 */
#include "host/host_settings.h"

#include <windows.h>

#include <vector>

namespace host {

bool PointSettingsAtMailbox(const std::wstring& directory) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Velt-soft\\ansver", 0, nullptr, 0,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  DWORD type = 0, size = 0;
  bool ok = true;
  // A `port` of another type counts as missing and is overwritten.
  if (RegQueryValueExW(key, L"port", nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    const DWORD port = 4;
    ok = RegSetValueExW(key, L"port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port),
                        sizeof port) == ERROR_SUCCESS;
  }
  // Without a buffer the call only measures. The -1 makes the count include the terminating null,
  // which REG_SZ data has to carry.
  const int n = WideCharToMultiByte(1251, 0, directory.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::vector<char> bytes(static_cast<size_t>(n));
  WideCharToMultiByte(1251, 0, directory.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  ok = ok && RegSetValueExA(key, "mail", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

}  // namespace host
