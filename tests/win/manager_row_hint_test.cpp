// A row's hint through the shipped DLL: the mouse resting on a row shows the list's own tooltip
// with the message's whole name and what its header says, for each format the tests can write and
// for empty, unreadable and vanished files; listing reads no message file on the window's thread,
// the hint reads one once.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/native/audio/wav_fixture.h"
#include "tests/win/iat_patch.h"
#include "tests/win/mailbox_fixture.h"
#include "tests/win/platform_coded.h"

namespace {

using test::Click;
using test::ManagerWindow;
using namespace audio::testing;

struct TipSearch {
  HWND list, tip = nullptr;
};

BOOL CALLBACK FindRowTip(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<TipSearch*>(lp);
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  for (int i = 0; SendMessageW(w, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info)); ++i)
    if (info.hwnd == s->list && !(info.uFlags & TTF_IDISHWND)) s->tip = w;
  return s->tip ? FALSE : TRUE;
}

// The tooltip whose tool is a part of the list (not the whole window, as the controls' hints are).
HWND RowTip(HWND list) {
  TipSearch search{list};
  EnumThreadWindows(GetCurrentThreadId(), &FindRowTip, reinterpret_cast<LPARAM>(&search));
  return search.tip;
}

std::wstring TipText(HWND tip) {
  wchar_t text[1024] = {};
  SendMessageW(tip, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return text;
}

// Rests the mouse on a row (scrolled into view) and waits for the hint to show a text other than
// `before`; its text, or empty when none showed within 3 s.
std::wstring HintOf(const ManagerWindow& w, int row, const std::wstring& before = {}) {
  const HWND list = w.List();
  ListView_EnsureVisible(list, row, FALSE);
  RECT r{};
  ListView_GetItemRect(list, row, &r, LVIR_BOUNDS);
  POINT at{r.left + 200, (r.top + r.bottom) / 2};
  POINT screen = at;
  ClientToScreen(list, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  const HWND tip = RowTip(list);
  for (DWORD waited = 0; waited < 3000; waited += 20) {
    test::PumpMessages(20);
    if (tip && IsWindowVisible(tip) && TipText(tip) != before && !TipText(tip).empty()) return TipText(tip);
  }
  return {};
}

// Counts the DLL's CreateFileW calls on files in one folder made on the window's thread (the
// thread that asks whether files are being recorded opens each once).
class FileOpens {
 public:
  FileOpens(HMODULE module, std::wstring folder)
      : folder_(std::move(folder)),
        window_(GetCurrentThreadId()),
        patch_(module, "KERNEL32.dll", "CreateFileW", reinterpret_cast<const void*>(&Open)) {
    active = this;
  }
  ~FileOpens() { active = nullptr; }
  bool Applied() const { return patch_.Applied(); }
  int Count() const { return count_; }

 private:
  static HANDLE WINAPI Open(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD how,
                            DWORD flags, HANDLE model) {
    FileOpens& me = *active;
    // Files in the folder; the folder itself is opened to watch it.
    if (GetCurrentThreadId() == me.window_ && name && _wcsnicmp(name, me.folder_.c_str(), me.folder_.size()) == 0 &&
        name[me.folder_.size()] == L'\\')
      ++me.count_;
    return me.patch_.Original<decltype(&CreateFileW)>()(name, access, share, security, how, flags, model);
  }

  static inline FileOpens* active = nullptr;
  std::wstring folder_;
  DWORD window_;
  int count_ = 0;
  test::ImportPatch patch_;
};

using ManagerRowHint = test::MailboxTest;

TEST_F(ManagerRowHint, EachRowsHintTellsItsWholeNameLengthRateFormatAndChannels) {
  const std::wstring longName = L"20261221_0915_4951234567_сообщение_из_офиса_на_Тверской.wav";
  struct Case {
    std::wstring file;
    Bytes bytes;
    std::wstring details;
  };
  const std::vector<Case> cases = {
      {L"01.wav", Riff({Chunk("fmt ", Pcm(1, 8000, 8)), Chunk("data", Samples(60000))}), L"0:07, 8000 Гц, PCM 8 бит, моно"},
      {L"02.wav", Riff({Chunk("fmt ", Pcm(2, 11025, 16)), Chunk("data", Samples(11025 * 4 * 2))}),
       L"0:02, 11025 Гц, PCM 16 бит, стерео"},
      {L"03.wav", Riff({Chunk("fmt ", Pcm(1, 8000, 24)), Chunk("data", Samples(24000))}), L"0:01, 8000 Гц, PCM 24 бит, моно"},
      {L"04.wav", Riff({Chunk("fmt ", Pcm(4, 8000, 32)), Chunk("data", Samples(8000 * 16 * 3))}),
       L"0:03, 8000 Гц, PCM 32 бит, 4 кан."},
      {L"05.wav", Riff({Chunk("fmt ", Fmt(3, 1, 8000, 32000, 32)), Chunk("fact", U32Payload(8000)), Chunk("data", Samples(32000))}),
       L"0:01, 8000 Гц, float 32 бит, моно"},
      {L"06.wav", Riff({Chunk("fmt ", MsAdpcmFmt(1, 1024, 2036)), Chunk("fact", U32Payload(8144)),
                        Chunk("data", Samples(4 * 1024))}),
       L"0:01, 8000 Гц, MS ADPCM, моно"},
      {L"07.wav", Riff({Chunk("fmt ", BlockFmt(0x11, 1, 256, 4, 505)), Chunk("data", Samples(256 * 32))}),
       L"0:02, 8000 Гц, IMA ADPCM, моно"},
      {L"08.wav", Riff({Chunk("fmt ", Fmt(6, 1, 8000, 8000, 8)), Chunk("data", Samples(16000))}), L"0:02, 8000 Гц, G.711 A-law, моно"},
      {L"09.wav", Riff({Chunk("fmt ", Fmt(7, 1, 8000, 8000, 8)), Chunk("data", Samples(8000 * 65))}),
       L"1:05, 8000 Гц, G.711 mu-law, моно"},
      {L"10.wav", Riff({Chunk("fmt ", BlockFmt(0x31, 1, 65, 0, 320)), Chunk("data", Samples(65 * 75))}),
       L"0:03, 8000 Гц, GSM 6.10, моно"},
      {L"11.wav", Riff({Chunk("fmt ", Extensible(1, 2, 8000, 16)), Chunk("data", Samples(32000))}),
       L"0:01, 8000 Гц, PCM 16 бит, стерео"},
      {L"12.wav", Bytes(60, 1), L"пустое сообщение"},
      {L"13.wav", Samples(500), L"формат не распознан"},
      {L"~" + longName, Riff({Chunk("fmt ", Pcm(1, 8000, 16)), Chunk("data", Samples(16000 * 61 * 60 + 400))}),
       L"1:01:00, 8000 Гц, PCM 16 бит, моно"},
  };
  for (const Case& c : cases) Write(c.file, c.bytes);
  Open([&](const ManagerWindow& w) {
    ASSERT_EQ(w.Rows().size(), cases.size());
    ASSERT_NE(RowTip(w.List()), nullptr);
    std::wstring shown;
    for (size_t row = 0; row < cases.size(); ++row) {
      const std::wstring name = row + 1 == cases.size() ? longName : cases[row].file;
      // The listened mark sorts first: the long name is row 0.
      const int listed = row + 1 == cases.size() ? 0 : int(row) + 1;
      SCOPED_TRACE(testing::Message() << "row " << row);
      shown = HintOf(w, listed, shown);
      EXPECT_EQ(shown, name + L"\r\n" + cases[row].details);
    }
    // A file gone since leaves the list, and its hint with it: the row is the next file's.
    ASSERT_TRUE(DeleteFileW((mailbox_ + L"\\01.wav").c_str()));
    for (int waited = 0; waited < 3000 && w.Rows().size() == cases.size(); waited += 20) test::PumpMessages(20);
    EXPECT_EQ(HintOf(w, 1, shown), L"02.wav\r\n" + cases[1].details);
    Click(w.Exit());
  });
}

// A coding that none of ours reads is named as the system's codecs name it, with the length its
// header tells; G.726, which none of Wine's codecs decodes, is not recognised.
TEST_F(ManagerRowHint, CodingsOfThePlatformsCodecsAreNamedAsTheSystemNamesThem) {
  const std::vector<test::PlatformCoded> coded = test::PlatformCodedMessages();
  for (size_t i = 0; i < coded.size(); ++i)
    Write(L"a" + std::to_wstring(i) + L".wav", test::ResourceBytes(coded[i].resource));
  Write(L"b.wav", test::ResourceBytes(L"G726_8K"));
  Open([&](const ManagerWindow& w) {
    std::wstring shown;
    for (size_t row = 0; row < coded.size(); ++row) {
      SCOPED_TRACE(coded[row].name);
      shown = HintOf(w, int(row), shown);
      EXPECT_EQ(shown, L"a" + std::to_wstring(row) + L".wav\r\n" + coded[row].hint);
    }
    EXPECT_EQ(HintOf(w, int(coded.size()), shown), std::wstring(L"b.wav\r\nформат не распознан"));
    Click(w.Exit());
  });
}

TEST_F(ManagerRowHint, ListingTenThousandMessagesOpensNoMessageFileOnTheWindowsThread) {
  const std::wstring folder = test::ManyMessages();
  ASSERT_FALSE(folder.empty()) << "VELT_MANY_MESSAGES names no folder: made by tests/win/many_messages.sh";
  FileOpens opens(plugin_.Module(), folder);
  ASSERT_TRUE(opens.Applied());
  OpenOn(folder, [&](const ManagerWindow& w) {
    EXPECT_EQ(w.Rows().size(), 10000u);
    EXPECT_EQ(opens.Count(), 0) << "listing";
    EXPECT_EQ(HintOf(w, 5), L"m10005.wav\r\n0:00, 8000 Гц, PCM 16 бит, моно");
    const std::wstring other = HintOf(w, 6, L"m10005.wav\r\n0:00, 8000 Гц, PCM 16 бит, моно");
    EXPECT_EQ(other, L"m10006.wav\r\n0:00, 8000 Гц, PCM 16 бит, моно");
    EXPECT_EQ(HintOf(w, 5, other), L"m10005.wav\r\n0:00, 8000 Гц, PCM 16 бит, моно");
    EXPECT_EQ(opens.Count(), 2) << "one read a row, kept";
    Click(w.Exit());
  });
}

}  // namespace
