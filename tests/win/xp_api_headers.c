/* The Windows headers of every system DLL the plug-in may import; cmake/xp_api_names.cmake lists the
   functions they declare when built for Windows XP SP3. */
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>
#include <ole2.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <winver.h>
