/*
 * Maps a Windows error code to a short Russian phrase for the user; codes that come to the same
 * thing for them share one text.
 */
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

}  // namespace manager
