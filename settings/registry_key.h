// An open registry key, closed on every path.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

namespace settings {

class RegistryKey {
 public:
  // Opens an existing key for reading; an empty key when it cannot be opened.
  static RegistryKey OpenForRead(HKEY root, const char* path);
  // Opens the key for writing, creating it and any missing key above it.
  static RegistryKey OpenOrCreate(HKEY root, const char* path);

  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() { if (key_) RegCloseKey(key_); }

  bool IsOpen() const { return key_ != nullptr; }

  // A REG_DWORD value; nothing when missing or of another type.
  std::optional<DWORD> ReadDword(const char* name) const;

  enum class StringRead { Ok, WrongType, Failed };
  // A string value's bytes up to the first zero byte. Missing or empty values give "". On any
  // other result `out` is empty and must not be taken for the value.
  StringRead ReadString(const char* name, std::string& out) const;

  bool WriteDword(const char* name, DWORD value) const;
  bool WriteString(const char* name, const std::string& bytes) const;

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  HKEY key_ = nullptr;
};

}  // namespace settings
