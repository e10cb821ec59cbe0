// The settings window through the shipped DLL: its real controls on the prefix's real registry.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/window_search.h"
#include "tests/win/child_windows.h"
#include "tests/win/iat_patch.h"
#include "tests/win/plugin.h"
#include "tests/win/registry_fixture.h"
#include "tests/win/tooltips.h"

namespace {

using test::SettingsKey;

// The window's controls, found by class and position on the panel that fills it.
class SetAnsControls {
 public:
  // Takes the form's first direct TPanel child. The accessors search it again on each call, so no
  // control handle is kept here.
  explicit SetAnsControls(HWND form) : panel_(FindWindowExW(form, nullptr, L"TPanel", nullptr)) {}

  HWND At(const wchar_t* className, int left, int top) const {
    return test::ChildAt(panel_, className, left, top);
  }
  HWND Edit6() const { return At(L"Edit", 8, 57); }
  HWND Edit1() const { return At(L"Edit", 8, 97); }
  HWND Edit2() const { return At(L"Edit", 8, 137); }
  HWND edit3() const { return At(L"Edit", 8, 184); }
  HWND Edit5() const { return At(L"Edit", 8, 225); }
  HWND Edit4() const { return At(L"Edit", 8, 263); }
  HWND Port() const { return At(L"Edit", 135, 57); }
  // The arrows are found as the window right after the port field in Z order, so this relies on
  // the two staying neighbours.
  HWND PortArrows() const { return GetWindow(Port(), GW_HWNDNEXT); }
  // Slider1 is the recording level, stored as ans_mik, and Slider2 the playback level, stored as
  // ans_wav.
  HWND Slider1() const { return At(TRACKBAR_CLASSW, 128, 96); }
  HWND Slider2() const { return At(TRACKBAR_CLASSW, 152, 96); }
  HWND Exit() const { return At(L"Button", 205, 146); }
  HWND Save() const { return At(L"Button", 205, 124); }
  HWND Help() const { return At(L"Button", 205, 102); }
  HWND Browse() const { return At(L"Button", 212, 184); }

 private:
  HWND panel_;
};

// What the window shows.
struct Shown {
  std::wstring port, aon, init1, init2, mail, ansver1, ansver2;
  int portArrows = 0, recording = 0, playback = 0;
};

// Must run while the window exists, that is, inside the callback given to Open. The texts are
// copies and outlive the window.
Shown Read(const SetAnsControls& c) {
  Shown s;
  s.port = test::WindowText(c.Port());
  // The arrows hold a position of their own, read apart from the field's text so a test can see
  // whether the two agree.
  s.portArrows = static_cast<int>(SendMessageW(c.PortArrows(), UDM_GETPOS32, 0, 0));
  s.aon = test::WindowText(c.Edit6());
  s.init1 = test::WindowText(c.Edit1());
  s.init2 = test::WindowText(c.Edit2());
  s.mail = test::WindowText(c.edit3());
  s.ansver1 = test::WindowText(c.Edit5());
  s.ansver2 = test::WindowText(c.Edit4());
  s.recording = static_cast<int>(SendMessageW(c.Slider1(), TBM_GETPOS, 0, 0));
  s.playback = static_cast<int>(SendMessageW(c.Slider2(), TBM_GETPOS, 0, 0));
  return s;
}

// Sends one WM_CHAR per character, so the edit treats each as a key typed by the user, with its
// length limit and read-only state in force.
void Type(HWND edit, const std::wstring& text) {
  for (wchar_t ch : text) SendMessageW(edit, WM_CHAR, ch, 1);
}

// WM_SETTEXT replaces the whole text and is not held to the edit's limit on typed input.
void Replace(HWND edit, const std::wstring& text) {
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Paste(HWND edit, const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(edit));
  EmptyClipboard();
  // Clipboard memory must be movable, and the text needs its zero: "привет" takes (6 + 1) * 2 = 14
  // bytes.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(data);
  // Once this succeeds the system owns the memory, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
  const int end = GetWindowTextLengthW(edit);
  // An empty selection at the end makes the paste append to the text instead of replacing part of
  // it.
  SendMessageW(edit, EM_SETSEL, end, end);
  SendMessageW(edit, WM_PASTE, 0, 0);
}

// The message is sent, not posted, so the button's handler, with any message box it runs, has
// finished when this returns.
void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// Moves a slider as the user does: the trackbar notifies its parent of the new position.
void Slide(HWND slider, int position) {
  // TBM_SETPOS moves the thumb without telling the parent, so the scroll message after it is sent
  // by hand, with the position in the high word.
  SendMessageW(slider, TBM_SETPOS, TRUE, position);
  SendMessageW(GetParent(slider), WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
               reinterpret_cast<LPARAM>(slider));
}

// Returns the raw bytes with the terminator; compare them with Sz, which adds the same zero. A
// missing value or another type gives a text that no expected value equals, so the failure names
// the cause.
std::string Bytes(const char* name) {
  const auto v = SettingsKey::Get(name);
  if (!v || v->type != REG_SZ) return "<missing or not REG_SZ>";
  return v->bytes;
}

std::string Sz(const std::string& text) { return text + '\0'; }

// The plug-in and the host window are made before SetUp and destroyed after TearDown, anew for
// each test. A test acts on the window inside Open's callback and checks the registry once Open
// has returned, when the modal loop is over.
class SetAns : public ::testing::Test {
 protected:
  // Clearing before the test drops what an interrupted run left; clearing after it leaves nothing
  // for the next one.
  void SetUp() override { SettingsKey::Remove(); }
  void TearDown() override { SettingsKey::Remove(); }

  // Opens the window over the host and runs `during` on its controls; `during` must end it.
  void Open(const std::function<void(const SetAnsControls&)>& during) {
    // A failed assertion here leaves just this function; the calling test goes on.
    ASSERT_NE(plugin_.Module(), nullptr);
    plugin_.Call("set_ansver", host_.Get(), L"TSet_ans",
                 [&](HWND form) { during(SetAnsControls(form)); });
  }
  Shown OpenAndRead() {
    Shown shown;
    // Capturing by reference works because the callback runs before Open returns. It leaves
    // through Exit, so reading the window does not save.
    Open([&](const SetAnsControls& c) {
      shown = Read(c);
      Click(c.Exit());
    });
    return shown;
  }

  test::Plugin plugin_;
  test::HostWindow host_;
};

TEST_F(SetAns, WithoutSettingsShowsTheInitialValues) {
  const Shown s = OpenAndRead();
  EXPECT_EQ(s.port, L"4");
  EXPECT_EQ(s.portArrows, 4);
  EXPECT_EQ(s.aon, L"CALL");
  EXPECT_EQ(s.init1, L"ATZ");
  EXPECT_EQ(s.init2, L"ATH1");
  EXPECT_EQ(s.mail, L"C:");
  EXPECT_EQ(s.ansver1, L"");
  EXPECT_EQ(s.ansver2, L"");
  EXPECT_EQ(s.recording, 0);
  EXPECT_EQ(s.playback, 0);
  EXPECT_FALSE(SettingsKey::Exists()) << "opening wrote settings";
}

// Ports are shown within 1 to 4 and levels within 0 to 32: port 9 becomes 4, level 40 becomes 32,
// and 0xFFFFFFFF shows as 0, the low end, as -1 would.
TEST_F(SetAns, ShowsStoredValuesWithinTheControlsRangesAndSavesWhatItShows) {
  struct Case {
    DWORD port, playback, recording;
    const wchar_t* shownPort;
    int shownPlayback, shownRecording;
  };
  for (const Case& k : {Case{0, 40, 7, L"1", 32, 7}, Case{9, 0, 33, L"4", 0, 32},
                        Case{2, 32, 0xFFFFFFFF, L"2", 32, 0}}) {
    SCOPED_TRACE(k.port);
    // Save in the round before wrote to the key, so each case starts again from its three values
    // alone.
    SettingsKey::Remove();
    SettingsKey::PutDword("port", k.port);
    SettingsKey::PutDword("ans_wav", k.playback);
    SettingsKey::PutDword("ans_mik", k.recording);
    Open([&](const SetAnsControls& c) {
      const Shown s = Read(c);
      EXPECT_EQ(s.port, k.shownPort);
      EXPECT_EQ(s.playback, k.shownPlayback);
      EXPECT_EQ(s.recording, k.shownRecording);
      Click(c.Save());
    });
    // The stored number is now the one shown: a port of 0 was shown as "1" and is saved as 1.
    EXPECT_EQ(SettingsKey::GetDword("port"), DWORD(_wtoi(k.shownPort)));
    EXPECT_EQ(SettingsKey::GetDword("ans_wav"), DWORD(k.shownPlayback));
    EXPECT_EQ(SettingsKey::GetDword("ans_mik"), DWORD(k.shownRecording));
  }
}

TEST_F(SetAns, EachLevelThatWasReadSetsItsSliderAlone) {
  struct Case {
    const char* stored;  // the one level in the key
    int shownPlayback, shownRecording;
  };
  // The recording level counts only after the playback level.
  for (const Case& k : {Case{"ans_wav", 20, 0}, Case{"ans_mik", 0, 0}}) {
    SCOPED_TRACE(k.stored);
    // With the key removed, the other level is missing, not left over from the case before.
    SettingsKey::Remove();
    SettingsKey::PutDword(k.stored, 20);
    const Shown s = OpenAndRead();
    EXPECT_EQ(s.playback, k.shownPlayback);
    EXPECT_EQ(s.recording, k.shownRecording);
  }
}

// Text enters the modem fields in three ways here, assigned from the registry, typed and pasted,
// and capitals are expected for each. The directory field beside them must keep its letters as
// they are.
TEST_F(SetAns, ModemFieldsHoldCapitalsAndSaveThemAsCp1251) {
  SettingsKey::PutDword("port", 3);
  SettingsKey::PutString("aon", "call\xe0\xff");  // "callая" as the host stores it
  SettingsKey::PutString("mail", "D:\\\xcf\xee\xf7\xf2\xe0");  // "D:\Почта", kept as stored
  Open([](const SetAnsControls& c) {
    EXPECT_EQ(test::WindowText(c.Edit6()), L"CALLАЯ") << "assigned text is converted";
    EXPECT_EQ(test::WindowText(c.edit3()), L"D:\\Почта");
    Replace(c.Edit1(), L"");
    Type(c.Edit1(), L"atz ёж");
    EXPECT_EQ(test::WindowText(c.Edit1()), L"ATZ ЁЖ");
    // The Latin part is assigned in small letters and the Cyrillic part pasted behind it, so one
    // saved value covers both.
    Replace(c.Edit2(), L"ath1 ");
    Paste(c.Edit2(), L"привет");
    Click(c.Save());
  });
  // Bytes E0 FF (ая) were stored and C0 DF (АЯ) come back, so the conversion covers Cyrillic
  // letters as well as Latin ones.
  EXPECT_EQ(Bytes("aon"), Sz("CALL\xc0\xdf"));
  // Ё is A8 in this code page, outside the run C0 to DF that holds А to Я, so it checks a letter
  // that a plain shift by 0x20 would get wrong.
  EXPECT_EQ(Bytes("init1"), Sz("ATZ \xa8\xc6"));
  EXPECT_EQ(Bytes("init2"), Sz("ATH1 \xcf\xd0\xc8\xc2\xc5\xd2"));
  EXPECT_EQ(Bytes("mail"), Sz("D:\\\xcf\xee\xf7\xf2\xe0"));
}

TEST_F(SetAns, PortFieldKeepsItsRangeExceptForADigitSavedBeforeLeavingIt) {
  struct Case {
    const wchar_t* typed;
    enum { Save, LeaveThenSave, ArrowUp, ArrowDown } then;
    DWORD saved;
  };
  // Saving at once keeps a typed 9 or 0, while an empty field or "-" is saved as 1. Leaving the
  // field first brings 9 to 4 and 0 to 1. The arrows stay within 1 to 4: 2 goes up to 3, 4 stays
  // at 4, 9 goes down to 4, and "x" goes up to 2.
  const Case cases[] = {
      {L"9", Case::Save, 9},       {L"0", Case::Save, 0},          {L"", Case::Save, 1},
      {L"-", Case::Save, 1},       {L"9", Case::LeaveThenSave, 4}, {L"0", Case::LeaveThenSave, 1},
      {L"", Case::LeaveThenSave, 1}, {L"2", Case::ArrowUp, 3},      {L"4", Case::ArrowUp, 4},
      {L"9", Case::ArrowDown, 4},  {L"1", Case::ArrowDown, 1},     {L"x", Case::ArrowUp, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "typed '" << k.typed << "', then " << int(k.then));
    Open([&](const SetAnsControls& c) {
      // The field needs the focus first, so that moving it to Edit6 later really is leaving the
      // port field.
      SetFocus(c.Port());
      // The key is not cleared between cases, so the window opens with the port the case before
      // saved; the field is emptied before typing.
      Replace(c.Port(), L"");
      Type(c.Port(), k.typed);
      if (k.then == Case::LeaveThenSave) SetFocus(c.Edit6());
      if (k.then == Case::ArrowUp || k.then == Case::ArrowDown) {
        const WPARAM key = k.then == Case::ArrowUp ? VK_UP : VK_DOWN;
        SendMessageW(c.Port(), WM_KEYDOWN, key, 1);
        SendMessageW(c.Port(), WM_KEYUP, key, 0xC0000001);
        // Checked before saving: the arrows' own position must already equal the number that is
        // saved below.
        EXPECT_EQ(SendMessageW(c.PortArrows(), UDM_GETPOS32, 0, 0), LRESULT(k.saved));
      }
      Click(c.Save());
    });
    EXPECT_EQ(SettingsKey::GetDword("port"), k.saved);
  }
}

TEST_F(SetAns, TypedTextIsLimitedToOneCharacterInThePortField) {
  Open([](const SetAnsControls& c) {
    // Without settings the field opens with "4", which would already fill the one character
    // allowed. Emptied, it takes the 2 and refuses the 3.
    Replace(c.Port(), L"");
    Type(c.Port(), L"23");
    EXPECT_EQ(test::WindowText(c.Port()), L"2");
    Click(c.Exit());
  });
}

TEST_F(SetAns, ExitAfterChangesLeavesTheRegistryAsItWas) {
  SettingsKey::PutDword("port", 2);
  SettingsKey::PutString("aon", "AON");
  SettingsKey::PutDword("ans_wav", 5);
  SettingsKey::PutDword("ans_mik", 6);
  // init1 was not stored, so its entry is an empty optional; the comparison thus also catches a
  // value that Exit would newly create. Types and bytes are compared, not just numbers.
  const auto before = std::vector{SettingsKey::Get("port"), SettingsKey::Get("aon"),
                                  SettingsKey::Get("init1"), SettingsKey::Get("ans_wav"),
                                  SettingsKey::Get("ans_mik")};
  Open([](const SetAnsControls& c) {
    Type(c.Edit6(), L"x");
    Replace(c.Port(), L"3");
    Slide(c.Slider1(), 20);
    Slide(c.Slider2(), 21);
    Click(c.Exit());
  });
  const auto after = std::vector{SettingsKey::Get("port"), SettingsKey::Get("aon"),
                                 SettingsKey::Get("init1"), SettingsKey::Get("ans_wav"),
                                 SettingsKey::Get("ans_mik")};
  EXPECT_EQ(before, after);
  // The second opening uses the same loaded plug-in, so it shows that the discarded entries do not
  // linger in the plug-in's memory either.
  const Shown s = OpenAndRead();
  EXPECT_EQ(s.port, L"2");
  EXPECT_EQ(s.aon, L"AON");
  EXPECT_EQ(s.playback, 5);
  EXPECT_EQ(s.recording, 6);
}

// The two sliders get different numbers, 11 and 22, so swapped levels would show. The modem fields
// are entered in small letters and come back in capitals, while the directory keeps its case.
TEST_F(SetAns, SaveThenReopenShowsTheSavedValuesAndTheLevels) {
  Open([](const SetAnsControls& c) {
    Replace(c.Edit6(), L"aon");
    Replace(c.Edit1(), L"at&f");
    Replace(c.Edit2(), L"ata");
    Replace(c.edit3(), L"C:\\Почта");
    Replace(c.Port(), L"2");
    Slide(c.Slider1(), 11);
    Slide(c.Slider2(), 22);
    Click(c.Save());
  });
  EXPECT_EQ(SettingsKey::GetDword("ans_wav"), 22u);
  EXPECT_EQ(SettingsKey::GetDword("ans_mik"), 11u);
  const Shown s = OpenAndRead();
  EXPECT_EQ(s.aon, L"AON");
  EXPECT_EQ(s.init1, L"AT&F");
  EXPECT_EQ(s.init2, L"ATA");
  EXPECT_EQ(s.mail, L"C:\\Почта");
  EXPECT_EQ(s.port, L"2");
  EXPECT_EQ(s.recording, 11);
  EXPECT_EQ(s.playback, 22);
}

// The message box a failed save shows, read and closed from a timer while it runs.
struct BoxSeen {
  std::wstring text;
  bool closed = false;
};
// A thread timer passes no pointer of the caller's, so the callback finds its result here. It is
// set for the length of one test, and while it is null the callback does nothing.
BoxSeen* g_box = nullptr;

// Runs from the message box's own loop, which dispatches the thread's timers while the click on
// Save is still waiting.
void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = host::FindThreadWindow(L"#32770");
  // With no box yet the timer is left running, so the next tick looks again.
  if (!box || !g_box) return;
  KillTimer(nullptr, id);
  g_box->text = test::WindowText(GetDlgItem(box, 0xFFFF));
  g_box->closed = true;
  // Posted, so the callback returns first and the box then ends through its own loop, as if OK had
  // been pressed.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST_F(SetAns, AFailedSaveShowsTheErrorAndKeepsTheWindowOpenWithWhatWasEntered) {
  // Under a volatile parent the settings key, which is not volatile, cannot be created.
  HKEY parent = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Velt-soft", 0, nullptr,
                            REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &parent, nullptr),
            ERROR_SUCCESS);
  // A volatile key outlives its handle, so the parent is still there when Save tries to create the
  // key below it. SetUp removed any earlier parent, on which the volatile option would have had no
  // effect.
  RegCloseKey(parent);
  BoxSeen seen;
  g_box = &seen;
  bool stillOpen = false;
  std::wstring keptText;
  Open([&](const SetAnsControls& c) {
    Replace(c.Edit6(), L"NEW");
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseMessageBox);
    Click(c.Save());
    // Ends the timer if no box came; otherwise the callback has already stopped it.
    KillTimer(nullptr, timer);
    // Walks up from the edit through its panel to the top-level window, whose visibility tells
    // whether the failed save closed it.
    HWND form = GetAncestor(c.Edit6(), GA_ROOT);
    stillOpen = IsWindowVisible(form) != FALSE;
    keptText = test::WindowText(c.Edit6());
    Click(c.Exit());
  });
  g_box = nullptr;
  EXPECT_TRUE(seen.closed) << "no message box";
  // The port is the value named, so the error comes from that write, and no settings key is left
  // behind.
  EXPECT_EQ(seen.text, L"Failed to set data for 'port'");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(keptText, L"NEW");
  EXPECT_FALSE(SettingsKey::Exists());
}

// WinHelpA as the DLL calls it, recorded instead of opening a help window.
struct HelpCall {
  int calls = 0;
  std::string file;
  UINT command = 0;
  ULONG_PTR data = 0;
};
HelpCall* g_help = nullptr;

// The file name is copied, as the pointer need not outlast the call. g_help must be set before a
// click on Help can get here.
BOOL WINAPI RecordWinHelp(HWND, LPCSTR file, UINT command, ULONG_PTR data) {
  ++g_help->calls;
  g_help->file = file ? file : "";
  g_help->command = command;
  g_help->data = data;
  return TRUE;
}

// Cuts before the last backslash, so "C:\a\host.exe" gives "C:\a"; a path without one comes back
// whole.
std::wstring Directory(std::wstring path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

// The host program's path as the DLL asks for it, when a test puts the host elsewhere.
const wchar_t* g_hostPath = nullptr;
// Must be filled from the patch before the plug-in asks for a path, since HostModuleName forwards
// through it.
decltype(&GetModuleFileNameW) g_realModuleName = nullptr;

// A null module means the host program, and just that question gets the test's path; with a module
// given, or no path set, the real function answers.
DWORD WINAPI HostModuleName(HMODULE module, LPWSTR path, DWORD size) {
  if (module || !g_hostPath) return g_realModuleName(module, path, size);
  wcsncpy(path, g_hostPath, size);
  return static_cast<DWORD>(wcslen(g_hostPath));
}

std::string Ansi(const std::wstring& text) {
  // The length of -1 makes the count include the terminating zero, so "ab" gives 3; the last
  // resize drops it again.
  const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
  bytes.resize(size_t(n) - 1);
  return bytes;
}

// Without the fixture: the DLL must not be loaded yet when the test loads its copy.
TEST(SetAnsHelp, OpensTheHostsHelpFileAtContext10AndTheWindowStaysOpen) {
  // There is no fixture here to clear the key, so the test does it before opening the window.
  SettingsKey::Remove();
  test::HostWindow host;
  // The DLL loaded from a folder of its own, so its directory is not the host's; one per process,
  // since the suite's shards share the host's folder.
  const std::wstring hostDir = Directory(ModulePath(nullptr));
  const std::wstring ownDir = hostDir + L"\\set_ans_help_test_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(ownDir.c_str(), nullptr);
  const std::wstring copy = ownDir + L"\\Velt_ans.dll";
  ASSERT_TRUE(CopyFileW((hostDir + L"\\Velt_ans.dll").c_str(), copy.c_str(), FALSE));
  HMODULE own = LoadLibraryW(copy.c_str());
  ASSERT_NE(own, nullptr);
  {
    test::Plugin plugin;  // finds the module already loaded under its name
    // Makes sure the exports called below belong to the copy in its own folder and not to the DLL
    // beside the test.
    ASSERT_EQ(plugin.Module(), own);
    test::ImportPatch patch(plugin.Module(), "USER32.dll", "WinHelpA",
                            reinterpret_cast<const void*>(&RecordWinHelp));
    ASSERT_TRUE(patch.Applied());
    test::ImportPatch moduleName(plugin.Module(), "KERNEL32.dll", "GetModuleFileNameW",
                                 reinterpret_cast<const void*>(&HostModuleName));
    ASSERT_TRUE(moduleName.Applied());
    g_realModuleName = moduleName.Original<decltype(&GetModuleFileNameW)>();
    // The help file name goes to WinHelpA in the ANSI code page, also for a Cyrillic folder.
    const std::wstring cyrillicHost = L"C:\\Программы\\Телефон\\host.exe";
    // The list needs one element type, hence the cast on nullptr. The null round uses the test
    // program's real path, the other one the Cyrillic path.
    for (const wchar_t* hostPath : {static_cast<const wchar_t*>(nullptr), cyrillicHost.c_str()}) {
      SCOPED_TRACE(hostPath ? "Cyrillic host folder" : "the test's folder");
      g_hostPath = hostPath;
      HelpCall help;
      g_help = &help;
      bool stillOpen = false;
      plugin.Call("set_ansver", host.Get(), L"TSet_ans", [&](HWND form) {
        const SetAnsControls c(form);
        Click(c.Help());
        // The second click shows that the window still takes input after the first help call.
        Click(c.Help());
        stillOpen = IsWindowVisible(form) != FALSE;
        Click(c.Exit());
      });
      g_help = nullptr;
      g_hostPath = nullptr;
      EXPECT_EQ(help.calls, 2);
      // The expected folder is the host's, never the copy's: had the plug-in looked beside itself,
      // the path would hold ownDir and the comparison would fail.
      const std::wstring dir = hostPath ? Directory(hostPath) : hostDir;
      EXPECT_EQ(help.file, Ansi(dir + L"\\mivex32.HLP"));
      EXPECT_EQ(help.command, UINT(HELP_CONTEXT));
      EXPECT_EQ(help.data, 10u);
      EXPECT_TRUE(stillOpen);
    }
  }
  // The patches and the Plugin ended with the block above, while the module was still loaded. The
  // file can be deleted only once the DLL is unloaded.
  FreeLibrary(own);
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(ownDir.c_str());
}

// GetOpenFileNameW recorded: the file it started from, and a choice of the test's.
struct OpenCall {
  std::vector<std::wstring> startedFrom;
  std::wstring choice;  // empty: the user cancels
};
OpenCall* g_open = nullptr;

BOOL WINAPI ChooseFile(OPENFILENAMEW* info) {
  // Recorded before the buffer is overwritten with the choice, as the same buffer carries the
  // starting name in and the result out.
  g_open->startedFrom.push_back(info->lpstrFile);
  if (g_open->choice.empty()) return FALSE;
  wcsncpy(info->lpstrFile, g_open->choice.c_str(), info->nMaxFile);
  return TRUE;
}

// Sends the sequence Windows produces for a double click: the second press arrives as
// WM_LBUTTONDBLCLK, not as another WM_LBUTTONDOWN.
void DoubleClick(HWND edit) {
  SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
  SendMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

TEST_F(SetAns, PhraseFieldsAreChosenByFileDialogAndHoldSmallLetters) {
  OpenCall open;
  g_open = &open;
  test::ImportPatch patch(plugin_.Module(), "COMDLG32.dll", "GetOpenFileNameW",
                          reinterpret_cast<const void*>(&ChooseFile));
  ASSERT_TRUE(patch.Applied());
  SettingsKey::PutDword("port", 1);
  SettingsKey::PutString("ansver2", "C:\\OLD.WAV");
  Open([&](const SetAnsControls& c) {
    EXPECT_EQ(test::WindowText(c.Edit4()), L"c:\\old.wav");
    Type(c.Edit5(), L"x");
    EXPECT_EQ(test::WindowText(c.Edit5()), L"") << "phrase fields are read-only";
    open.choice = L"C:\\Фразы\\Привет.WAV";
    DoubleClick(c.Edit5());
    EXPECT_EQ(test::WindowText(c.Edit5()), L"c:\\фразы\\привет.wav");
    // An empty choice makes ChooseFile return FALSE, which the plug-in sees as a cancelled dialog.
    open.choice.clear();
    DoubleClick(c.Edit4());
    EXPECT_EQ(test::WindowText(c.Edit4()), L"c:\\old.wav") << "a cancelled dialog changes nothing";
    Click(c.Save());
  });
  g_open = nullptr;
  ASSERT_EQ(open.startedFrom.size(), 2u);
  // The first dialog starts with no name, although the other phrase field already holds one. The
  // second gets the chosen name with its capitals, while the field shows it in small letters.
  EXPECT_EQ(open.startedFrom[0], L"");
  EXPECT_EQ(open.startedFrom[1], L"C:\\Фразы\\Привет.WAV") << "starts from the file chosen last";
  EXPECT_EQ(Bytes("ansver1"), Sz("c:\\\xf4\xf0\xe0\xe7\xfb\\\xef\xf0\xe8\xe2\xe5\xf2.wav"));
  EXPECT_EQ(Bytes("ansver2"), Sz("c:\\old.wav"));
}

// SHBrowseForFolderW stood in for: it runs the caller's callback on a window of its own, as the
// dialog does, records the caption and start directory it is given, and returns the test's choice.
struct BrowseCall {
  std::wstring caption;
  std::wstring start;
  std::wstring choice;  // empty: the user cancels
};
BrowseCall* g_browse = nullptr;

// The caption can be caught here because the caller's callback sets it with WM_SETTEXT. A nonzero
// wp marks the selection as a path string and not an item list, so lp can be read as text.
LRESULT CALLBACK FakeBrowseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == BFFM_SETSELECTIONW && wp) g_browse->start = reinterpret_cast<const wchar_t*>(lp);
  if (msg == WM_SETTEXT) g_browse->caption = reinterpret_cast<const wchar_t*>(lp);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LPITEMIDLIST WINAPI ChooseFolder(BROWSEINFOW* info) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = FakeBrowseProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"FakeBrowse";
  // From the second call on this fails because the class already exists, and the first
  // registration goes on serving.
  RegisterClassW(&wc);
  HWND dialog = CreateWindowExW(0, L"FakeBrowse", L"", WS_POPUP, 0, 0, 10, 10, info->hwndOwner,
                                nullptr, wc.hInstance, nullptr);
  // The real dialog sends this message once it is ready, and it is the moment when the caller's
  // callback sets the caption and the start directory.
  if (info->lpfn) info->lpfn(dialog, BFFM_INITIALIZED, 0, info->lParam);
  DestroyWindow(dialog);
  // The item list is allocated for the caller, as the real function does; null stands for a
  // cancelled dialog.
  return g_browse->choice.empty() ? nullptr : ILCreateFromPathW(g_browse->choice.c_str());
}

std::wstring CurrentDriveRoot() {
  wchar_t root[MAX_PATH] = {};
  // A lone backslash resolves to the root of the current drive, for example "C:\" while the
  // current directory is on C.
  GetFullPathNameW(L"\\", MAX_PATH, root, nullptr);
  return root;
}

TEST_F(SetAns, DirectoryFieldBrowsesFromItsDirectoryOrTheLastChoice) {
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  BrowseCall browse;
  g_browse = &browse;
  test::ImportPatch patch(plugin_.Module(), "SHELL32.dll", "SHBrowseForFolderW",
                          reinterpret_cast<const void*>(&ChooseFolder));
  ASSERT_TRUE(patch.Applied());
  std::vector<std::wstring> starts;
  std::wstring shownAfterChoice, shownAfterCancel;
  Open([&](const SetAnsControls& c) {
    const auto browseFrom = [&](const std::wstring& text, const std::wstring& choice) {
      Replace(c.edit3(), text);
      browse.choice = choice;
      Click(c.Browse());
      starts.push_back(browse.start);
    };
    browseFrom(L"", L"");                                 // empty: the initial directory
    browseFrom(windows, L"");                             // an existing directory
    browseFrom(L"C:\\no such directory", L"");            // missing: the current drive's root
    browseFrom(L"C:\\", windows);                         // a choice replaces the text...
    shownAfterChoice = test::WindowText(c.edit3());
    browseFrom(L"", L"");                                 // ...and becomes the initial directory
    shownAfterCancel = test::WindowText(c.edit3());
    Click(c.Exit());
  });
  g_browse = nullptr;
  EXPECT_EQ(browse.caption, L"Select Directory");
  // One entry for each browseFrom call, in order. The last one is the Windows directory because
  // the choice made in the fourth call replaced the initial "c:\".
  const std::vector<std::wstring> expected{L"c:\\", windows, CurrentDriveRoot(), L"C:\\", windows};
  EXPECT_EQ(starts, expected);
  // Compared without regard to case, since the path has been through an item list and may come
  // back in other letters.
  EXPECT_EQ(_wcsicmp(shownAfterChoice.c_str(), windows), 0) << shownAfterChoice.c_str();
  EXPECT_EQ(shownAfterCancel, L"");
}

TEST_F(SetAns, OpensWithTheFocusInTheFirstFieldAndTabGoesThroughTheFieldsInTheirOrder) {
  std::vector<HWND> visited, expected;
  HWND focused = nullptr, first = nullptr;
  Open([&](const SetAnsControls& c) {
    // Read before anything else touches the window, so it is the focus the plug-in set on opening.
    focused = GetFocus();
    first = c.Edit6();
    // Filled inside the callback, as the controls exist only while the window is open. Afterwards
    // the handles are just compared as values.
    expected = {c.Edit5(), c.Edit4(), c.Edit2(), c.Edit1(), c.Port(),
                c.edit3(), c.Slider1(), c.Slider2(), c.Edit6()};
    HWND form = GetAncestor(c.Edit6(), GA_ROOT);
    HWND at = c.Edit6();
    // Each step starts from the control found by the one before. Edit6 is the start and also the
    // ninth stop, so the order must close into a ring.
    for (size_t i = 0; i < expected.size(); ++i) visited.push_back(at = GetNextDlgTabItem(form, at, FALSE));
    Click(c.Exit());
  });
  EXPECT_EQ(focused, first);
  EXPECT_EQ(visited, expected);
}

// Hints: real tooltips for the three buttons and the two sliders, and nothing else.
TEST_F(SetAns, HintsBelongToTheButtonsAndTheSliders) {
  std::vector<std::pair<HWND, std::wstring>> tools, expected;
  Open([&](const SetAnsControls& c) {
    tools = test::ThreadTooltips();
    expected = {{c.Exit(), L"Выйти"},
                {c.Save(), L"Запомнить"},
                {c.Help(), L"Помощь"},
                {c.Slider1(), L"Уровень записи \r\nпри автоответе"},
                {c.Slider2(), L"Уровень воспроизведения\r\nпри автоответе"}};
    Click(c.Exit());
  });
  // The order in which tooltips are found does not matter, so both lists are sorted by handle and
  // then text. Comparing whole lists also fails on an extra tooltip.
  std::sort(tools.begin(), tools.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tools, expected);
}

}  // namespace
