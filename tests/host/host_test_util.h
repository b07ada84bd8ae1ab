// The fixture of the host's service tests: each test starts a session of
// its own with a new work part, and leaves nothing behind.
#pragma once

#include <gtest/gtest.h>

#include "host/internal/session.h"
#include "host/part.h"

namespace hosttest {

class FreshPartTest : public ::testing::Test {
 protected:
  void SetUp() override { start(PART_UNITS_MM); }
  void TearDown() override { host::resetSession(); }
  // Starts a new session whose work part has the given units.
  virtual void start(int units) {
    host::resetSession();
    part = host::newPart("front", units);
  }
  tag_t part = NULL_TAG;
};

}  // namespace hosttest
