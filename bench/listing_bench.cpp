// Opening the manager on 10 000 messages beside the cost of putting the same 10 000 sorted rows
// into a bare list view (redraw suspended while filling), in the same run under the same Wine.
// Prints one line: listing n=... ms=... listview_ms=... ratio=...
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/call_export.h"
#include "host/host_settings.h"

namespace {

constexpr int kMessages = 10000;
constexpr int kRuns = 3;

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

std::wstring MakeMailbox() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"velt_listing_bench";
  CreateDirectoryW(dir.c_str(), nullptr);
  for (int i = 0; i < kMessages; ++i) {
    wchar_t name[64];
    swprintf(name, 64, L"\\%s2026%04d_%04d_495%07d.wav", i % 3 ? L"" : L"~", 1000 + i % 1231, i % 2400,
             (i * 7919) % 10000000);
    HANDLE f = CreateFileW((dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size{};
    size.QuadPart = i % 10 ? 20000 : 50;
    SetFilePointerEx(f, size, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
    CloseHandle(f);
  }
  return dir;
}

void RemoveMailbox(const std::wstring& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*.wav").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do DeleteFileW((dir + L"\\" + data.cFileName).c_str());
    while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(dir.c_str());
}

struct Opening {
  double start = 0;
  double shown = 0;
};
Opening* g_opening = nullptr;

void CALLBACK WatchForWindow(HWND, UINT, UINT_PTR id, DWORD) {
  HWND form = FindWindowW(L"TVoce_mail", nullptr);
  if (!form || !IsWindowVisible(form)) return;
  g_opening->shown = Now();
  KillTimer(nullptr, id);
  PostMessageW(form, WM_CLOSE, 0, 0);
}

// From the call to the window on the screen with its list filled.
double OpenManager(FARPROC vivadid, HWND host) {
  Opening opening;
  g_opening = &opening;
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, WatchForWindow);
  opening.start = Now();
  host::CallExport(vivadid, host);
  KillTimer(nullptr, timer);
  g_opening = nullptr;
  return opening.shown - opening.start;
}

struct Rows {
  std::vector<std::wstring> number, date, time, name;
};

Rows SortedRows(const std::wstring& dir) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*.wav").c_str(), &data);
  do names.push_back(data.cFileName);
  while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  Rows rows;
  for (size_t i = 0; i < names.size(); ++i) {
    rows.number.push_back(std::to_wstring(i + 1));
    rows.date.push_back(L"21.12.2026");
    rows.time.push_back(L"9:15:00");
    rows.name.push_back(names[i]);
  }
  return rows;
}

// The same rows into a list view of the same kind, redraw suspended.
double FillBareListView(const Rows& rows, HWND parent) {
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                              16, 24, 361, 137, parent, nullptr, nullptr, nullptr);
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const wchar_t* titles[] = {L"1", L"2", L"3", L"4"};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(titles[c]);
    column.cx = 60;
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  const double start = Now();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (size_t i = 0; i < rows.name.size(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<wchar_t*>(rows.number[i].c_str());
    const auto row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    const std::wstring* subs[] = {&rows.date[i], &rows.time[i], &rows.name[i]};
    for (int s = 0; s < 3; ++s) {
      LVITEMW sub{};
      sub.iSubItem = s + 1;
      sub.pszText = const_cast<wchar_t*>(subs[s]->c_str());
      SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  UpdateWindow(list);
  const double elapsed = Now() - start;
  DestroyWindow(list);
  return elapsed;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  const std::wstring mailbox = MakeMailbox();
  HWND host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 300,
                              nullptr, nullptr, nullptr, nullptr);
  HMODULE dll = LoadLibraryW(L"Velt_ans.dll");
  FARPROC vivadid = dll ? GetProcAddress(dll, "vivadid") : nullptr;
  if (!vivadid || !host::PointSettingsAtMailbox(mailbox)) {
    std::fprintf(stderr, "listing_bench: cannot load the plug-in or write the settings\n");
    RemoveMailbox(mailbox);
    return 1;
  }
  const Rows rows = SortedRows(mailbox);
  double opening = 1e300, bare = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    opening = std::min(opening, OpenManager(vivadid, host));
    bare = std::min(bare, FillBareListView(rows, host));
  }
  std::printf("listing n=%d ms=%.0f listview_ms=%.0f ratio=%.2f\n", kMessages, opening, bare,
              opening / bare);
  FreeLibrary(dll);
  DestroyWindow(host);
  RemoveMailbox(mailbox);
  return 0;
}
