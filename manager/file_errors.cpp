#include "manager/file_errors.h"

namespace manager {

std::wstring FailureReason(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return L"нет доступа";
    case ERROR_WRITE_PROTECT: return L"диск защищён от записи";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return L"на диске нет места";
    case ERROR_FILE_NOT_FOUND: return L"файл не найден";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return L"папка не найдена";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return L"файл занят другой программой";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return L"такой файл уже есть";
    // An unlisted code keeps its number, so 5000 gives "ошибка Windows 5000".
    default: return L"ошибка Windows " + std::to_wstring(error);
  }
}

std::wstring SystemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring said = n && text ? std::wstring(text, n) : L"ошибка Windows " + std::to_wstring(error);
  LocalFree(text);
  while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' ')) said.pop_back();
  return said;
}

}  // namespace manager
