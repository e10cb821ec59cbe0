/*
 * Removes the settings key before and after each test, so a mailbox path set for one does not
 * carry into the next.
 */
#include "tests/win/own_load_fixture.h"

#include <windows.h>

#include "host/host_settings.h"
#include "tests/win/registry_fixture.h"

namespace test {

void OwnLoadTest::SetUp() {
  SettingsKey::Remove();
  ASSERT_TRUE(host::PointSettingsAtMailbox(mailbox_.Path()));
  const HANDLE file = CreateFileW((mailbox_.Path() + L"\\a.wav").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // Ten bytes: the text without its terminating null.
  WriteFile(file, "no message", 10, &written, nullptr);
  // Opened with share mode 0, a.wav cannot be opened again until this close.
  CloseHandle(file);
}

void OwnLoadTest::TearDown() { SettingsKey::Remove(); }

}  // namespace test
