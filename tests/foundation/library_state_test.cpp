// The library's load-state resets: what a module keeps between runs goes
// back to how a fresh load has it, for every module that registered.
#include <gtest/gtest.h>

#include "foundation/zr_library_state.h"
#include "occupant_checks/zr_2dmwiz_requirement_server.h"

namespace library_state_test {

int keptValue = 7;
const tessun::LibraryStateReset keptValueReset([] { keptValue = 0; });

TEST(LibraryState, OneCallPutsBackWhatEveryModuleKeeps) {
  keptValue = 7;
  ZR_2DMWIZ_requirement_server().filled = true;
  ZR_2DMWIZ_requirement_server().password = "kept";
  ZR_reset_library_state();
  EXPECT_EQ(keptValue, 0);
  EXPECT_FALSE(ZR_2DMWIZ_requirement_server().filled);
  EXPECT_TRUE(ZR_2DMWIZ_requirement_server().password.empty());
}

}  // namespace library_state_test
