// For tests that load and free the plug-in themselves, as a host that loads it for each call does:
// a scratch mailbox holding one file that is no message (a.wav), the settings pointed at it, and a
// host window; the fixture itself keeps no load of the plug-in.
#pragma once

#include <gtest/gtest.h>

#include "tests/win/plugin.h"
#include "tests/win/scratch_dir.h"

namespace test {

class OwnLoadTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ScratchDir mailbox_{L"velt_own_load"};
  HostWindow host_;
};

}  // namespace test
