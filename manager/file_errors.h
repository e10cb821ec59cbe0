// Why a file operation failed, in the user's words.
#pragma once

#include <windows.h>

#include <string>

namespace manager {

// For a GetLastError code: "нет доступа", "на диске нет места"...
std::wstring FailureReason(DWORD error);
// The system's own text for a GetLastError code, in the user's language, without its line end.
std::wstring SystemErrorText(DWORD error);

}  // namespace manager
