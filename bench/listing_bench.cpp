// Opening the manager on 10 000 messages beside a bare walk of the same directory
// (FindFirstFileW/FindNextFileW) and beside putting the same 10 000 sorted rows into a bare list
// view (redraw suspended while filling), in the same run under the same Wine: on the messages just
// written (as after copying a mailbox in), and on the same files an hour old, as a mailbox's are;
// then a message file added while the window is open, timed to its row. Prints three lines:
// listing files=just_written n=... ms=... walk_ms=... ratio_to_walk=... listview_ms=... ratio=...
// listing files=hour_old n=... ms=... walk_ms=... ratio_to_walk=... listview_ms=... ratio=...
// new_message n=... ms=...
// recording_found n=... newest_ms=... oldest_ms=...
// The last is a message being recorded whose row comes last, timed from the window on the screen
// to its row's recording icon, as the newest file and as the oldest (asked after every other).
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

// Every message's last-write time an hour back.
void AgeMailbox(const std::wstring& dir) {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const uint64_t ago = ((uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime) - 36'000'000'000ull;
  const FILETIME anHourAgo{DWORD(ago), DWORD(ago >> 32)};
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*.wav").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    HANDLE f = CreateFileW((dir + L"\\" + data.cFileName).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                           0, nullptr);
    SetFileTime(f, nullptr, nullptr, &anHourAgo);
    CloseHandle(f);
  } while (FindNextFileW(find, &data));
  FindClose(find);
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
  // With a file to add once the window shows: its path, when it was written, when its row came.
  std::wstring added;
  double written = 0;
  double listed = 0;
  // With a message being recorded in the last row: when its row showed so.
  bool recording = false;
  double found = 0;
  HWND form = nullptr;
};
Opening* g_opening = nullptr;

HWND ListOf(HWND form) {
  return FindWindowExW(FindWindowExW(form, nullptr, L"TPanel", nullptr), nullptr, L"SysListView32", nullptr);
}

void CALLBACK WatchForRecordingIcon(HWND, UINT, UINT_PTR id, DWORD) {
  HWND list = ListOf(g_opening->form);
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) - 1;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  const bool found = item.iImage == 3;
  if (!found && Now() - g_opening->shown < 5000) return;
  if (found) g_opening->found = Now();
  KillTimer(nullptr, id);
  PostMessageW(g_opening->form, WM_CLOSE, 0, 0);
}

void CALLBACK WatchForRow(HWND, UINT, UINT_PTR id, DWORD) {
  HWND list = ListOf(g_opening->form);
  const bool listed = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > kMessages;
  // A window that does not follow the mailbox never lists it: given up after 5 s.
  if (!listed && Now() - g_opening->written < 5000) return;
  if (listed) g_opening->listed = Now();
  KillTimer(nullptr, id);
  PostMessageW(g_opening->form, WM_CLOSE, 0, 0);
}

void CALLBACK WatchForWindow(HWND, UINT, UINT_PTR id, DWORD) {
  HWND form = FindWindowW(L"TVoce_mail", nullptr);
  if (!form || !IsWindowVisible(form)) return;
  g_opening->shown = Now();
  g_opening->form = form;
  KillTimer(nullptr, id);
  if (g_opening->recording) {
    SetTimer(nullptr, 0, 1, WatchForRecordingIcon);
    return;
  }
  if (g_opening->added.empty()) {
    PostMessageW(form, WM_CLOSE, 0, 0);
    return;
  }
  HANDLE f = CreateFileW(g_opening->added.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  const char bytes[200] = {};
  DWORD n = 0;
  WriteFile(f, bytes, sizeof bytes, &n, nullptr);
  CloseHandle(f);
  g_opening->written = Now();
  SetTimer(nullptr, 0, 1, WatchForRow);
}

// From the call to the window on the screen with its list filled; with a file to add, then from
// the file written to its row in the list; with a recording, then to its row's icon.
Opening OpenManager(FARPROC vivadid, HWND host, const std::wstring& added = {}, bool recording = false) {
  Opening opening;
  opening.added = added;
  opening.recording = recording;
  g_opening = &opening;
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, WatchForWindow);
  opening.start = Now();
  host::CallExport(vivadid, host);
  KillTimer(nullptr, timer);
  g_opening = nullptr;
  return opening;
}

// The directory's files as a bare walk finds them, with their names, sizes and times.
double Walk(const std::wstring& dir) {
  const double start = Now();
  std::vector<WIN32_FIND_DATAW> found;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*.wav").c_str(), &data);
  do found.push_back(data);
  while (FindNextFileW(find, &data));
  FindClose(find);
  return Now() - start;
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

// The best of three openings, walks and fills, as one line.
void ListingOf(FARPROC vivadid, HWND host, const std::wstring& mailbox, const Rows& rows, const char* files) {
  double opening = 1e300, walk = 1e300, bare = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    const Opening o = OpenManager(vivadid, host);
    opening = std::min(opening, o.shown - o.start);
    walk = std::min(walk, Walk(mailbox));
    bare = std::min(bare, FillBareListView(rows, host));
  }
  std::printf("listing files=%s n=%d ms=%.0f walk_ms=%.0f ratio_to_walk=%.2f listview_ms=%.0f ratio=%.2f\n", files,
              kMessages, opening, walk, opening / walk, bare, opening / bare);
}

// The best of three openings from the window on the screen to the recording icon of a message
// being recorded in the last row: written now, or with its time set back before every other
// message's (as NTFS can show a long recording); -1 when it never showed.
double RecordingFound(FARPROC vivadid, HWND host, const std::wstring& path, bool setBack) {
  HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (setBack) {
    const FILETIME longAgo{0, 0x01d00000};  // in 2014
    SetFileTime(writer, nullptr, nullptr, &longAgo);
  }
  double found = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    const Opening o = OpenManager(vivadid, host, {}, true);
    if (o.found > 0) found = std::min(found, o.found - o.shown);
  }
  CloseHandle(writer);
  DeleteFileW(path.c_str());
  return found < 1e300 ? found : -1;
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
  ListingOf(vivadid, host, mailbox, rows, "just_written");
  AgeMailbox(mailbox);
  ListingOf(vivadid, host, mailbox, rows, "hour_old");
  double added = 1e300;
  const std::wstring recorded = mailbox + L"\\20261225_1200_4950000000.wav";
  for (int run = 0; run < kRuns; ++run) {
    const Opening o = OpenManager(vivadid, host, recorded);
    if (o.listed > 0) added = std::min(added, o.listed - o.written);
    DeleteFileW(recorded.c_str());
  }
  if (added < 1e300)
    std::printf("new_message n=%d ms=%.0f\n", kMessages, added);
  else
    std::printf("new_message n=%d ms=never (not listed within 5 s)\n", kMessages);
  const std::wstring recording = mailbox + L"\\zzzz_recording.wav";
  const double newest = RecordingFound(vivadid, host, recording, false);
  const double oldest = RecordingFound(vivadid, host, recording, true);
  std::printf("recording_found n=%d newest_ms=%.0f oldest_ms=%.0f\n", kMessages, newest, oldest);
  FreeLibrary(dll);
  DestroyWindow(host);
  RemoveMailbox(mailbox);
  return 0;
}
