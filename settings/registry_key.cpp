/*
 * Opens a registry key under an owning object and moves DWORD and string values through the ANSI
 * registry calls. A failed open yields an object with a null handle instead of an error; reads on
 * it find nothing and writes return false, so callers may chain straight from opening to use.
 */
#include "settings/registry_key.h"

#include <vector>

namespace settings {

RegistryKey RegistryKey::OpenForRead(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) key = nullptr;
  return RegistryKey(key);
}

RegistryKey RegistryKey::OpenOrCreate(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    key = nullptr;
  return RegistryKey(key);
}

std::optional<DWORD> RegistryKey::ReadDword(const char* name) const {
  if (!key_) return std::nullopt;
  DWORD type = 0, value = 0, size = sizeof value;
  // size goes in as the room available and comes back as the stored length, so a longer value
  // fails the call and a shorter one fails the size check.
  if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof value)
    return std::nullopt;
  return value;
}

RegistryKey::StringRead RegistryKey::ReadString(const char* name, std::string& out) const {
  out.clear();
  if (!key_) return StringRead::Ok;  // no key: every value reads as empty
  DWORD type = 0, size = 0;
  std::vector<char> data;
  LONG status = RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size);
  // The host may write the value between two calls: ask again with the size it has now, until the
  // whole of it arrives. Asked without expansion: REG_EXPAND_SZ text is taken as stored.
  while (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && data.size() < size)) {
    // For a stored length of 6 the first pass makes the buffer 6 bytes; if the value has grown to
    // 10 by then, ERROR_MORE_DATA brings back 10 and another pass.
    data.resize(size);
    status = RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
  }
  if (status == ERROR_FILE_NOT_FOUND) return StringRead::Ok;  // a missing value reads as empty
  if (status != ERROR_SUCCESS) return StringRead::Failed;
  if (size == 0) return StringRead::Ok;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return StringRead::WrongType;
  // The value may have shrunk between the calls, so the unused tail goes before the bytes are
  // copied.
  data.resize(size);
  std::string bytes(data.begin(), data.end());
  const size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  out = std::move(bytes);
  return StringRead::Ok;
}

bool RegistryKey::WriteDword(const char* name, DWORD value) const {
  return key_ && RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                sizeof value) == ERROR_SUCCESS;
}

bool RegistryKey::WriteString(const char* name, const std::string& bytes) const {
  // The extra byte stores the terminating zero: "ATZ" goes out as 4 bytes.
  return key_ && RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.c_str()),
                                static_cast<DWORD>(bytes.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace settings
