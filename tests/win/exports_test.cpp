// The exports as the host uses them: each opens its modal window over the host's window and
// returns once the window is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window_search.h"
#include "tests/win/iat_patch.h"
#include "tests/win/plugin.h"

namespace {

// What one export must put on the screen. The class name also serves to find the window, both
// during the call and when checking that it is gone.
struct FormExpectation {
  const char* exportName;
  const wchar_t* formClass;
  const wchar_t* caption;
  int clientWidth;
  int clientHeight;
};

const FormExpectation kManager{"vivadid", L"TVoce_mail", L"Менеджер голосовой почты", 547, 208};
const FormExpectation kSettings{"set_ansver", L"TSet_ans", L"Set_ans", 242, 292};

// What a check inside the modal loop saw of the window and of the host.
struct Seen {
  // The defaults are failing answers: if the check inside the loop never ran, the window would
  // count as hidden and both other windows as still enabled.
  bool visible = false;
  HWND owner = nullptr;
  LONG style = 0;
  LONG exStyle = 0;
  RECT client{};
  RECT window{};
  std::wstring caption;
  bool hostEnabled = true;
  bool otherEnabled = true;
};

// Opens the export's window over `host`, looks at it, then ends it with the system's close command.
Seen OpenAndClose(const test::Plugin& plugin, HWND host, const FormExpectation& form, HWND other) {
  Seen seen;
  // The callback runs while the modal loop is going, the only time when the disabled state of the
  // other windows can be seen. Everything is copied into `seen`, because the window no longer
  // exists once the call returns.
  const bool kept = plugin.Call(form.exportName, host, form.formClass, [&](HWND w) {
    seen.visible = IsWindowVisible(w);
    seen.owner = GetWindow(w, GW_OWNER);
    seen.style = GetWindowLongW(w, GWL_STYLE);
    seen.exStyle = GetWindowLongW(w, GWL_EXSTYLE);
    GetClientRect(w, &seen.client);
    GetWindowRect(w, &seen.window);
    seen.caption = test::WindowText(w);
    seen.hostEnabled = IsWindowEnabled(host);
    seen.otherEnabled = IsWindowEnabled(other);
    // Posted, not sent, so that the close is handled from the message queue after this check has
    // returned, and not in the middle of it.
    PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  EXPECT_TRUE(kept) << form.exportName << " did not keep the register convention";
  return seen;
}

void ExpectModalOverHost(const Seen& seen, HWND host, const FormExpectation& form) {
  SCOPED_TRACE(form.exportName);
  EXPECT_TRUE(seen.visible);
  EXPECT_EQ(seen.owner, host);
  EXPECT_TRUE(seen.style & WS_POPUP);
  // WS_CAPTION is itself WS_BORDER and WS_DLGFRAME together; the test is for any of the bits, so a
  // single frame style is enough to fail.
  EXPECT_FALSE(seen.style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_DLGFRAME));
  EXPECT_FALSE(seen.exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE));
  // GetClientRect puts the left and top at 0, so right and bottom are the width and the height.
  EXPECT_EQ(seen.client.right, form.clientWidth);
  EXPECT_EQ(seen.client.bottom, form.clientHeight);
  // Without a frame the window is as large as its client area, so centring uses the client size.
  // On a screen of 1024 by 768 the manager's 547 by 208 gives left 238 (477 / 2, rounded down) and
  // top 280.
  EXPECT_EQ(seen.window.left, (GetSystemMetrics(SM_CXSCREEN) - form.clientWidth) / 2);
  EXPECT_EQ(seen.window.top, (GetSystemMetrics(SM_CYSCREEN) - form.clientHeight) / 2);
  EXPECT_EQ(seen.caption, form.caption);
  EXPECT_FALSE(seen.hostEnabled) << "the host stays usable while the window is modal";
  EXPECT_FALSE(seen.otherEnabled) << "the thread's other windows stay usable";
}

TEST(Exports, EachOpensAModalBorderlessWindowOverTheHostAndLeavesNothingBehind) {
  test::Plugin plugin;
  ASSERT_NE(plugin.Module(), nullptr);
  test::HostWindow host;
  test::HostWindow other;
  // The manager comes twice with the settings between, in one load of the DLL, so anything the
  // first call leaves behind meets a second opening of the same window.
  for (const FormExpectation* form : {&kManager, &kSettings, &kManager}) {
    const Seen seen = OpenAndClose(plugin, host.Get(), *form, other.Get());
    ExpectModalOverHost(seen, host.Get(), *form);
    EXPECT_EQ(host::FindThreadWindow(form->formClass), nullptr) << "window left after the call";
    EXPECT_TRUE(IsWindowEnabled(host.Get()));
    EXPECT_TRUE(IsWindowEnabled(other.Get()));
  }
}

// All three calls share one loaded DLL. The second changes the owner and keeps the form, the third
// keeps the owner and changes the form, so an owner remembered from an earlier call would show up
// as the wrong window.
TEST(Exports, EachCallTakesTheOwnerOfThatCall) {
  test::Plugin plugin;
  test::HostWindow first;
  test::HostWindow second;
  EXPECT_EQ(OpenAndClose(plugin, first.Get(), kSettings, second.Get()).owner, first.Get());
  EXPECT_EQ(OpenAndClose(plugin, second.Get(), kSettings, first.Get()).owner, second.Get());
  EXPECT_EQ(OpenAndClose(plugin, second.Get(), kManager, first.Get()).owner, second.Get());
}

TEST(Exports, AQuitRequestEndsTheModalLoopAndReachesTheHost) {
  test::Plugin plugin;
  test::HostWindow host;
  plugin.Call("vivadid", host.Get(), L"TVoce_mail", [](HWND) { PostQuitMessage(3); });
  EXPECT_EQ(host::FindThreadWindow(L"TVoce_mail"), nullptr);
  MSG msg;
  // WM_QUIT has to be in the queue again after the modal loop has ended on it, with its exit code,
  // or the host's own loop would run on. Taking it out here also keeps it from ending the message
  // loops of later tests.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit request was lost";
  EXPECT_EQ(msg.wParam, 3u);
}

// The DLL's calls that decide where the activation goes when its window closes, in their order.
std::vector<std::string>* g_closing = nullptr;
// These are globals because the replacements below must have the exact Windows signatures, which
// leave no room for a context argument.
HWND g_host = nullptr;
decltype(&EnableWindow) g_realEnable = nullptr;
decltype(&ShowWindow) g_realShow = nullptr;
decltype(&SetActiveWindow) g_realActivate = nullptr;

// Only the enabling of the host is written down, not the disabling when the form opens. The call
// is forwarded in either case, so the DLL behaves as usual.
BOOL WINAPI RecordEnable(HWND w, BOOL enable) {
  if (w == g_host && enable) g_closing->push_back("enable host");
  return g_realEnable(w, enable);
}
BOOL WINAPI RecordShow(HWND w, int command) {
  // The form is known by its owner, since its handle does not exist before the export is called.
  if (command == SW_HIDE && GetWindow(w, GW_OWNER) == g_host) g_closing->push_back("hide form");
  return g_realShow(w, command);
}
HWND WINAPI RecordActivate(HWND w) {
  if (w == g_host) g_closing->push_back("activate host");
  return g_realActivate(w);
}

// A window that hides while it is active hands the activation on, and a disabled window cannot be
// given it. The host therefore has to be enabled first, or another window could come to the front.
TEST(Exports, ClosingEnablesTheHostBeforeTheWindowHidesThenActivatesTheHost) {
  test::Plugin plugin;
  test::HostWindow host;
  const test::ImportPatch enable(plugin.Module(), "USER32.dll", "EnableWindow",
                                 reinterpret_cast<const void*>(&RecordEnable));
  const test::ImportPatch show(plugin.Module(), "USER32.dll", "ShowWindow",
                               reinterpret_cast<const void*>(&RecordShow));
  const test::ImportPatch activate(plugin.Module(), "USER32.dll", "SetActiveWindow",
                                   reinterpret_cast<const void*>(&RecordActivate));
  ASSERT_TRUE(enable.Applied() && show.Applied() && activate.Applied());
  // These must be set before the first call into the plug-in, because the replacements already in
  // place forward through them.
  g_realEnable = enable.Original<decltype(&EnableWindow)>();
  g_realShow = show.Original<decltype(&ShowWindow)>();
  g_realActivate = activate.Original<decltype(&SetActiveWindow)>();
  g_host = host.Get();
  for (const FormExpectation* form : {&kManager, &kSettings}) {
    SCOPED_TRACE(form->exportName);
    std::vector<std::string> closing;
    g_closing = &closing;
    plugin.Call(form->exportName, host.Get(), form->formClass,
                [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); });
    // The comparison below takes the first three entries by iterator, so there must be that many.
    // Calls that follow them are allowed and not compared.
    ASSERT_GE(closing.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(closing.begin(), closing.begin() + 3),
              (std::vector<std::string>{"enable host", "hide form", "activate host"}));
    EXPECT_EQ(GetActiveWindow(), host.Get());
  }
  // The last list went away with its pass of the loop, so the pointer must not go on naming it.
  g_closing = nullptr;
}

}  // namespace
