// Calls a plug-in export the way the host program does: the window handle in EAX, nothing on the
// stack, and the callee expected to keep EBX, ESI, EDI and EBP.
#pragma once

#include <windows.h>

namespace host {

void CallExport(FARPROC fn, HWND hwnd);

// The same call, with known values in the callee-saved registers and a sentinel above the return
// address; true when all of them are as they were after the call.
bool CallExportCheckingConvention(FARPROC fn, HWND hwnd);

}  // namespace host
