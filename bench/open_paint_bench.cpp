// Times the manager window from a click on a message to its painted waveform, through the shipped
// DLL over a stand-in host window, beside a plain read of the same file into fresh memory in the
// same run, and prints one line. The message is a 10-minute 44.1 kHz stereo 16-bit one written
// here, or the file given as the first argument (named by the second).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/call_export.h"
#include "host/host_settings.h"
#include "host/window_search.h"
#include "manager/wav_file.h"

namespace {

constexpr uint32_t kSeconds = 600;
constexpr uint32_t kRate = 44100;
constexpr uint32_t kFrameBytes = 4;  // two 16-bit channels
constexpr uint32_t kDataBytes = kSeconds * kRate * kFrameBytes;
constexpr int kRepetitions = 5;

volatile uint32_t g_observed;  // keeps the optimiser from dropping the work

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A voice-like signal: a slow swell over a tone, so every pixel column has a stroke to draw.
bool WriteMessage(const std::wstring& path) {
  std::vector<uint8_t> head = {'R', 'I', 'F', 'F'};
  Put32(head, 4 + 24 + 8 + kDataBytes);
  for (char c : std::string("WAVEfmt ")) head.push_back(uint8_t(c));
  for (uint32_t v : {16u, 0x00020001u, kRate, kRate * kFrameBytes, 0x00100004u}) Put32(head, v);
  for (char c : std::string("data")) head.push_back(uint8_t(c));
  Put32(head, kDataBytes);
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(f, head.data(), DWORD(head.size()), &written, nullptr) != FALSE;
  std::vector<int16_t> block(kRate * 2);  // one second
  for (uint32_t s = 0; ok && s < kSeconds; ++s) {
    for (uint32_t i = 0; i < kRate; ++i) {
      const int swell = int((s * kRate + i) / 2000 % 200);
      block[2 * i] = int16_t((i * 37 % 1000 - 500) * swell / 8);
      block[2 * i + 1] = int16_t((i * 53 % 700 - 350) * (200 - swell) / 8);
    }
    ok = WriteFile(f, block.data(), DWORD(block.size() * 2), &written, nullptr) != FALSE;
  }
  return CloseHandle(f) && ok;
}

// The whole file in one read into a block taken for it.
void PlainRead(const std::wstring& path) {
  const std::unique_ptr<manager::FileSource> source = manager::FileSource::Open(path);
  const auto size = static_cast<size_t>(source->Size());
  const std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
  const size_t read = source->ReadAt(0, block.get(), size);
  g_observed = block[read - 1];
}

double Seconds(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Pixels of the display that are not its black background.
int LitPixels(HWND display) {
  RECT r{};
  GetClientRect(display, &r);
  HDC dc = GetDC(display);
  int lit = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) lit += (GetPixel(dc, x, y) & 0x00FF00) != 0;
  ReleaseDC(display, dc);
  return lit;
}

struct Run {
  std::wstring mailbox;
  double plain = 1e30;
  double openPaint = 1e30;
  int lit = 0;
  bool found = false;
};
Run g_run;

// A click on the first row as the list takes it, then the paint that the read asked for.
void ClickAndPaint(HWND list, HWND display) {
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  const LPARAM at = MAKELPARAM(row.left + 200, (row.top + row.bottom) / 2);
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  UpdateWindow(display);
}

void CALLBACK Measure(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const HWND form = FindWindowW(L"TVoce_mail", nullptr);
  const HWND list = form ? host::FindDescendant(form, L"SysListView32") : nullptr;
  const HWND display = form ? host::FindDescendant(form, L"TZoomDisplay") : nullptr;
  g_run.found = list && display;
  if (g_run.found) {
    ClickAndPaint(list, display);  // the first marks the message listened: ~a.wav from here on
    const std::wstring path = g_run.mailbox + L"\\~a.wav";
    for (int i = 0; i < kRepetitions; ++i) {  // taken in turns, so both see the same cache
      g_run.plain = std::min(g_run.plain, Seconds([&] { PlainRead(path); }));
      g_run.openPaint = std::min(g_run.openPaint, Seconds([&] { ClickAndPaint(list, display); }));
    }
    g_run.lit = LitPixels(display);
  }
  if (form) PostMessageW(form, WM_CLOSE, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  g_run.mailbox = std::wstring(temp) + L"velt_open_paint_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(g_run.mailbox.c_str(), nullptr);
  const std::wstring file = g_run.mailbox + L"\\a.wav";
  const bool given = argc > 2;
  const std::string source = given ? argv[1] : "";
  const bool written = given ? CopyFileA(source.c_str(), std::string(file.begin(), file.end()).c_str(), FALSE) != 0
                             : WriteMessage(file);
  if (!written || !host::PointSettingsAtMailbox(g_run.mailbox)) {
    std::fprintf(stderr, "open_paint: cannot set up the mailbox\n");
    return 1;
  }
  HMODULE dll = LoadLibraryW(L"Velt_ans.dll");
  FARPROC vivadid = dll ? GetProcAddress(dll, "vivadid") : nullptr;
  const HWND host = CreateWindowW(L"STATIC", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
  if (vivadid && host) {
    SetTimer(nullptr, 0, 200, Measure);
    host::CallExport(vivadid, host);
  }
  DestroyWindow(host);
  if (dll) FreeLibrary(dll);
  DeleteFileW(file.c_str());
  DeleteFileW((g_run.mailbox + L"\\~a.wav").c_str());
  RemoveDirectoryW(g_run.mailbox.c_str());
  if (!g_run.found || g_run.lit == 0) {
    std::fprintf(stderr, "open_paint: %s\n", g_run.found ? "no waveform was painted" : "no manager window");
    return 1;
  }
  std::printf("open_paint target=i686 message=%s ms=%.1f plain_read_ms=%.1f ratio=%.2f\n",
              given ? argv[2] : "pcm16_44k_stereo_10min", g_run.openPaint * 1e3, g_run.plain * 1e3,
              g_run.openPaint / g_run.plain);
  return 0;
}
