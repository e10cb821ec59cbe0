// The settings store on the real registry: the two load groups with their failure rules, and the
// save path, including writes that fail.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_store.h"
#include "tests/win/iat_patch.h"
#include "tests/win/registry_fixture.h"

namespace {

using settings::HeldSettings;
using settings::Held;
using test::SettingsKey;

// Held values unlike the initial ones, so a test sees which ones a load replaced.
HeldSettings Marked() {
  HeldSettings h;
  h.port = 2;
  h.aon = "held-aon";
  h.init1 = "held-init1";
  h.init2 = "held-init2";
  h.mail = "held-mail";
  h.ansver1 = "held-1";
  h.ansver2 = "held-2";
  return h;
}

// Compares the seven fields that Marked sets, one by one, so a test can check the whole held state
// at once and one field changed by mistake is enough to fail it.
bool SameHeld(const HeldSettings& a, const HeldSettings& b) {
  return a.port == b.port && a.aon == b.aon && a.init1 == b.init1 && a.init2 == b.init2 &&
         a.mail == b.mail && a.ansver1 == b.ansver1 && a.ansver2 == b.ansver2;
}

// Held() hands out a reference to state that outlives a single test, and the registry key does
// too. Both are therefore set before a test and reset after it: no key and the marked values at
// the start, no key and the initial values at the end.
class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsKey::Remove();
    Held() = Marked();
  }
  void TearDown() override {
    SettingsKey::Remove();
    Held() = HeldSettings{};
  }

  // Fills the first load group only. The two levels are left out, so a test that wants them puts
  // them itself. Each text differs from both the marked and the initial one, so a loaded value
  // can't be mistaken for a kept one.
  static void PutAll() {
    SettingsKey::PutDword("port", 3);
    SettingsKey::PutString("aon", "AON");
    SettingsKey::PutString("init1", "I1");
    SettingsKey::PutString("init2", "I2");
    SettingsKey::PutString("mail", "D:\\Mail");
    SettingsKey::PutString("ansver1", "c:\\one.wav");
    SettingsKey::PutString("ansver2", "c:\\two.wav");
  }
};

TEST_F(SettingsStore, StartsWithTheInitialValues) {
  // A fresh object is used because SetUp has already replaced what Held() refers to with the
  // marked values.
  const HeldSettings initial;
  EXPECT_EQ(initial.port, 4);
  EXPECT_EQ(initial.aon, "CALL");
  EXPECT_EQ(initial.init1, "ATZ");
  EXPECT_EQ(initial.init2, "ATH1");
  EXPECT_EQ(initial.mail, "C:");
  EXPECT_EQ(initial.ansver1, "");
  EXPECT_EQ(initial.ansver2, "");
}

TEST_F(SettingsStore, MissingKeyChangesNothingAndReturnsNoLevel) {
  const settings::LoadedLevels levels = settings::LoadSettings();
  EXPECT_TRUE(SameHeld(Held(), Marked()));
  // The levels are optionals, so a level that was not found is told apart from a stored level of
  // 0.
  EXPECT_FALSE(levels.playback);
  EXPECT_FALSE(levels.recording);
  EXPECT_FALSE(SettingsKey::Exists()) << "a load must not create the key";
}

TEST_F(SettingsStore, LoadsEveryValueAndBothLevels) {
  PutAll();
  SettingsKey::PutDword("ans_wav", 12);
  SettingsKey::PutDword("ans_mik", 30);
  const settings::LoadedLevels levels = settings::LoadSettings();
  EXPECT_EQ(Held().port, 3);
  EXPECT_EQ(Held().aon, "AON");
  EXPECT_EQ(Held().init1, "I1");
  EXPECT_EQ(Held().init2, "I2");
  EXPECT_EQ(Held().mail, "D:\\Mail");
  EXPECT_EQ(Held().ansver1, "c:\\one.wav");
  EXPECT_EQ(Held().ansver2, "c:\\two.wav");
  EXPECT_EQ(levels.playback, 12);
  EXPECT_EQ(levels.recording, 30);
}

// Once the port has been read, a missing string is no failure: it loads as the empty string and
// replaces the marked text, and the group goes on.
TEST_F(SettingsStore, PortAloneEmptiesTheStrings) {
  SettingsKey::PutDword("port", 3);
  settings::LoadSettings();
  HeldSettings expected;
  expected.port = 3;
  // Only four strings need clearing here, as ansver1 and ansver2 are already empty in a fresh
  // HeldSettings.
  expected.aon = expected.init1 = expected.init2 = expected.mail = "";
  EXPECT_TRUE(SameHeld(Held(), expected));
}

TEST_F(SettingsStore, PortIsHeldInEightBits) {
  // 260 is 0x104, and its low eight bits are 4. The marked port is 2, so a 4 also shows that the
  // load did replace it.
  SettingsKey::PutDword("port", 260);
  settings::LoadSettings();
  EXPECT_EQ(Held().port, 4);
}

// The port opens the first group, so a port of the wrong type leaves all seven held values alone,
// even though the strings in the registry are good. The levels are a group of their own and still
// load.
TEST_F(SettingsStore, PortNotADwordSkipsTheStringsButNotTheLevels) {
  PutAll();
  // Replaces the number PutAll wrote. The text "3" is not converted to a port.
  SettingsKey::PutString("port", "3");
  SettingsKey::PutDword("ans_wav", 5);
  SettingsKey::PutDword("ans_mik", 6);
  const settings::LoadedLevels levels = settings::LoadSettings();
  EXPECT_TRUE(SameHeld(Held(), Marked()));
  EXPECT_EQ(levels.playback, 5);
  EXPECT_EQ(levels.recording, 6);
}

// Values read before the failure stay loaded and are not rolled back: port, aon and init1 are new
// here. From init2 on the marked values stay, also for mail and the two after it, whose registry
// values are fine.
TEST_F(SettingsStore, AStringOfAnotherTypeEndsTheGroupThere) {
  PutAll();
  SettingsKey::PutDword("init2", 7);
  settings::LoadSettings();
  HeldSettings expected = Marked();
  expected.port = 3;
  expected.aon = "AON";
  expected.init1 = "I1";
  EXPECT_TRUE(SameHeld(Held(), expected));
}

TEST_F(SettingsStore, StringForms) {
  struct Case {
    const char* what;
    DWORD type;
    std::string data;
    std::string loaded;
  };
  // The lengths are given because a string built from a plain literal would stop at its first zero
  // byte. "%TEMP%\mail" has 11 characters and its terminating zero makes 12; "ab", a zero, "cd"
  // and a zero make 6.
  const Case cases[] = {
      {"expandable text stays unexpanded", REG_EXPAND_SZ, std::string("%TEMP%\\mail\0", 12), "%TEMP%\\mail"},
      {"no terminating zero: all of the data", REG_SZ, "abc", "abc"},
      {"up to the first zero byte", REG_SZ, std::string("ab\0cd\0", 6), "ab"},
      {"empty data of any type is the empty string", REG_BINARY, "", ""},
      {"code page 1251 bytes as stored", REG_SZ, std::string("\xCF\xEE\xF7\xF2\xE0\0", 6), "\xCF\xEE\xF7\xF2\xE0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsKey::Remove();
    // Marked again for each row, since the row before has left ansver2 empty. Starting from
    // "held-2", an empty ansver2 proves that the group ran on to its last string after reading
    // mail.
    Held() = Marked();
    SettingsKey::PutDword("port", 1);
    SettingsKey::Put("mail", c.type, c.data);
    settings::LoadSettings();
    EXPECT_EQ(Held().mail, c.loaded);
    EXPECT_EQ(Held().ansver2, "") << "the strings after it were read";
  }
}

// The playback level is read first and its failure ends the group, so a good recording level is
// then not returned either. A failing recording level costs only itself.
TEST_F(SettingsStore, TheRecordingLevelNeedsThePlaybackLevel) {
  struct Case {
    const char* what;
    bool wav, wavDword, mik, mikDword;
    bool playback, recording;
  };
  const Case cases[] = {
      {"both", true, true, true, true, true, true},
      {"playback missing", false, false, true, true, false, false},
      {"playback not a number", true, false, true, true, false, false},
      {"recording missing", true, true, false, false, true, false},
      {"recording not a number", true, true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsKey::Remove();
    SettingsKey::PutDword("port", 1);
    // The wavDword flag counts only when wav is set: the value is then stored as the number 9 or
    // as the text "9", which has the wrong type for a level. The next line does the same for the
    // recording level.
    if (c.wav) c.wavDword ? SettingsKey::PutDword("ans_wav", 9) : SettingsKey::PutString("ans_wav", "9");
    if (c.mik) c.mikDword ? SettingsKey::PutDword("ans_mik", 8) : SettingsKey::PutString("ans_mik", "8");
    const settings::LoadedLevels levels = settings::LoadSettings();
    EXPECT_EQ(levels.playback.has_value(), c.playback);
    EXPECT_EQ(levels.recording.has_value(), c.recording);
  }
}

TEST_F(SettingsStore, SaveWritesAllNineValuesWithTheirTypes) {
  settings::LoadSettings();  // no key: the held values stand as they are
  Held().mail = "\xCF\xEE\xF7\xF2\xE0";
  // The two levels are passed in because they are not among the held values. The other seven come
  // from Held().
  settings::SaveSettings(17, 21);
  EXPECT_EQ(SettingsKey::GetDword("port"), 2u);
  const std::pair<const char*, std::string> strings[] = {
      {"aon", "held-aon"}, {"init1", "held-init1"}, {"init2", "held-init2"},
      {"mail", "\xCF\xEE\xF7\xF2\xE0"}, {"ansver1", "held-1"}, {"ansver2", "held-2"}};
  // Get returns the raw type and bytes, so the terminating zero must be part of the stored data.
  // The code page 1251 bytes of mail must arrive unchanged.
  for (const auto& [name, text] : strings)
    EXPECT_EQ(SettingsKey::Get(name), (test::RawValue{REG_SZ, text + '\0'})) << name;
  EXPECT_EQ(SettingsKey::GetDword("ans_wav"), 17u);
  EXPECT_EQ(SettingsKey::GetDword("ans_mik"), 21u);
}

// A save replaces the type along with the data, so a value that made a load fail does not block
// the save. The nine bytes expected for aon are the eight of "held-aon" and the terminating zero.
TEST_F(SettingsStore, SaveOverwritesAValueOfAnotherType) {
  SettingsKey::PutString("port", "3");
  SettingsKey::PutDword("aon", 1);
  settings::SaveSettings(0, 0);
  EXPECT_EQ(SettingsKey::GetDword("port"), 2u);
  EXPECT_EQ(SettingsKey::Get("aon"), (test::RawValue{REG_SZ, std::string("held-aon\0", 9)}));
}

// A load keeps only the text and not its registry type, so a round trip turns REG_EXPAND_SZ into
// REG_SZ. The variable is still unexpanded in what is written back.
TEST_F(SettingsStore, ExpandableTextIsSavedBackAsPlainText) {
  SettingsKey::PutDword("port", 3);
  SettingsKey::Put("mail", REG_EXPAND_SZ, std::string("%TEMP%\0", 7));
  settings::LoadSettings();
  settings::SaveSettings(0, 0);
  EXPECT_EQ(SettingsKey::Get("mail"), (test::RawValue{REG_SZ, std::string("%TEMP%\0", 7)}));
}

TEST_F(SettingsStore, SaveThatCannotCreateTheKeyNamesPortAndWritesNothing) {
  // A volatile parent refuses a lasting child key, as a key the user may not create would.
  HKEY parent = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Velt-soft", 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &parent, nullptr),
            ERROR_SUCCESS);
  // Closing the handle does not delete the key, so the volatile parent is still there when the
  // save runs.
  RegCloseKey(parent);
  try {
    settings::SaveSettings(1, 2);
    ADD_FAILURE() << "the save reported success";
  } catch (const settings::SaveError& e) {
    // What fails is creating the key, but the error names the port, the first value a save writes.
    EXPECT_STREQ(e.what(), "Failed to set data for 'port'");
  }
  EXPECT_FALSE(SettingsKey::Exists());
}

// Refuses the write of one value, as a registry that fails part of the way would.
const char* g_refused = nullptr;
// The function the patch replaced. It must be set before a registry write goes through the patched
// import, because RefusingSetValue passes on to it whatever it does not refuse.
decltype(&RegSetValueExA) g_realSetValue = nullptr;

LONG WINAPI RefusingSetValue(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                             DWORD size) {
  // The refused name must match exactly, case included. A call without a name, or with no refusal
  // set, goes through to the real function.
  if (name && g_refused && strcmp(name, g_refused) == 0) return ERROR_ACCESS_DENIED;
  return g_realSetValue(key, name, reserved, type, data, size);
}

TEST_F(SettingsStore, AWriteThatFailsEndsTheSaveAndKeepsWhatWasWritten) {
  test::ImportPatch patch(GetModuleHandleW(nullptr), "ADVAPI32.dll", "RegSetValueExA",
                          reinterpret_cast<const void*>(&RefusingSetValue));
  ASSERT_TRUE(patch.Applied());
  g_realSetValue = patch.Original<decltype(&RegSetValueExA)>();
  // One name from the middle of the save and its last one. With "mail" refused, the values up to
  // init2 are in the registry and nothing after them; with "ans_mik" refused, ansver1 is there as
  // well.
  for (const char* refused : {"mail", "ans_mik"}) {
    SCOPED_TRACE(refused);
    // Without a fresh key, values from the round before would pass for ones written in this round.
    SettingsKey::Remove();
    g_refused = refused;
    try {
      settings::SaveSettings(1, 2);
      ADD_FAILURE() << "the save reported success";
    } catch (const settings::SaveError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Failed to set data for '") + refused + "'");
    }
    EXPECT_EQ(SettingsKey::GetDword("port"), 2u);
    EXPECT_TRUE(SettingsKey::Get("init2"));
    // ansver1 is written after mail but before ans_mik, so its presence tells where the save
    // ended.
    EXPECT_EQ(SettingsKey::Get("ansver1").has_value(), std::string(refused) != "mail");
    EXPECT_FALSE(SettingsKey::Get(refused));
  }
  g_refused = nullptr;
}

// Reads of one value as a busy or changing registry answers them: the host writes a longer text
// right after the size was asked, or the read fails outright.
enum class ReadTrouble { None, GrowsAfterTheSize, Fails };
ReadTrouble g_trouble = ReadTrouble::None;
decltype(&RegQueryValueExA) g_realQuery = nullptr;

LONG WINAPI TroubledQuery(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                          LPDWORD size) {
  const bool watched = name && strcmp(name, "init1") == 0;
  if (watched && g_trouble == ReadTrouble::Fails) return ERROR_ACCESS_DENIED;
  const LONG status = g_realQuery(key, name, reserved, type, data, size);
  // A query without a data buffer asks only for the size. The real call has already answered with
  // the size of the old text, so the caller goes on with a size that is too small for the new one.
  if (watched && g_trouble == ReadTrouble::GrowsAfterTheSize && !data) {
    // Cleared first, so the value changes once and a repeated read finds it settled.
    g_trouble = ReadTrouble::None;
    SettingsKey::PutString("init1", "AT&F&C1&D2 written by the host meanwhile");
  }
  return status;
}

// A text that grew between the two queries must be loaded whole, neither cut to the old size nor
// skipped, and init2 must follow. A failed read keeps init1 and ends the group, so init2 stays
// marked while aon, read earlier, is new.
TEST_F(SettingsStore, AStringReadGetsTheWholeValueOrNothing) {
  test::ImportPatch patch(GetModuleHandleW(nullptr), "ADVAPI32.dll", "RegQueryValueExA",
                          reinterpret_cast<const void*>(&TroubledQuery));
  ASSERT_TRUE(patch.Applied());
  g_realQuery = patch.Original<decltype(&RegQueryValueExA)>();
  struct Case {
    ReadTrouble trouble;
    const char* init1;  // held after the load
    const char* init2;
  };
  for (const Case& k : {Case{ReadTrouble::GrowsAfterTheSize, "AT&F&C1&D2 written by the host meanwhile", "I2"},
                        Case{ReadTrouble::Fails, "held-init1", "held-init2"}}) {
    SCOPED_TRACE(static_cast<int>(k.trouble));
    Held() = Marked();
    // Also puts the short "I1" back after the first round has left the long text in the registry.
    PutAll();
    g_trouble = k.trouble;
    settings::LoadSettings();
    // Fails does not clear itself as GrowsAfterTheSize does, so it is switched off here.
    g_trouble = ReadTrouble::None;
    EXPECT_EQ(Held().aon, "AON");
    EXPECT_EQ(Held().init1, k.init1);
    EXPECT_EQ(Held().init2, k.init2) << "the group goes on only after a whole value";
  }
}

}  // namespace
