// The listing window written in pieces of text, and the rule language's
// external functions: bound by name, called with the instance whose rule is
// made, in the engine's create mode only while it creates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/model.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"

namespace listing_and_external_functions_test {

// "Heading" stays open until " \n" ends it as "Heading "; "a\n\nb" then ends "a" and an empty line
// and leaves "b" open, so write_line("c") finishes "bc" and write_line("") adds one empty line.
TEST(ListingWindow, PiecesOfTextMakeLinesAtTheirLineFeeds) {
  host::resetSession();
  EXPECT_FALSE(LW_ask_window_open());
  LW_open_window();
  EXPECT_TRUE(LW_ask_window_open());
  LW_write_text("Heading");
  LW_write_text(" \n");
  LW_write_text("a\n\nb");
  LW_write_line("c");
  LW_write_line("");
  EXPECT_EQ(host::session().listing, (std::vector<std::string>{"Heading ", "a", "", "bc", ""}));
  std::vector<std::string> recorded;
  // Each finished line also goes to the transcript once, in order, so the "listing" entries must
  // equal the window's lines.
  for (const auto& e : host::session().transcript)
    if (e.contains("listing")) recorded.push_back(e["listing"].get<std::string>());
  EXPECT_EQ(recorded, host::session().listing);
  host::resetSession();
}

// Closing ends the unfinished "open" as a line of its own; a line written afterwards opens the
// window again and is appended after the kept lines.
TEST(ListingWindow, ClosingEndsAnOpenLineAndKeepsWhatItShowed) {
  host::resetSession();
  LW_open_window();
  LW_write_text("open");
  LW_close_window();
  EXPECT_FALSE(LW_ask_window_open());
  LW_write_line("next");
  EXPECT_TRUE(LW_ask_window_open());
  EXPECT_EQ(host::session().listing, (std::vector<std::string>{"open", "next"}));
  std::vector<std::string> recorded;
  for (const auto& e : host::session().transcript)
    if (e.contains("listing")) recorded.push_back(e["listing"].get<std::string>());
  EXPECT_EQ(recorded, host::session().listing);
  host::resetSession();
}

// What the bound function saw, per call.
struct Call {
  tag_t instance;
  bool creating;
};
// A function-local static, since recordCall is handed over as a plain function pointer and can
// keep no state of its own.
std::vector<Call>& calls() {
  static std::vector<Call> c;
  return c;
}
// The returned 17 becomes the rule's value, as the ZR_RL_ask_integer check on root:owner:r: shows.
int recordCall(tag_t instance, void* argument, int status[3]) {
  calls().push_back({instance, KBL_is_create_mode()});
  EXPECT_EQ(argument, nullptr);
  status[2] = 42;
  return 17;
}

TEST(ExternalFunctions, CalledWithTheRuleOwnerWhileCreating) {
  host::resetSession();
  calls().clear();
  // Static, so the name is registered only once per process even if the test runs again; a second
  // registration would be refused, as the case-changed name below shows.
  static const bool bound = KBL_register_external_function("HOSTTEST_record_call", recordCall) == 0;
  ASSERT_TRUE(bound);
  // A name the rule language knows already is refused.
  EXPECT_EQ(KBL_register_external_function("hosttest_RECORD_call", recordCall), 620008);
  // A function the rule language already has built in is refused with the same code.
  EXPECT_EQ(KBL_register_external_function("kz_zr_2dmanikin_query_segment_length", recordCall), 620008);

  tag_t part = host::newPart("p", PART_UNITS_MM);
  KBL_init_part(part);
  const char* names[] = {"a"};
  const char* values[] = {"1"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "owner", "%test", 1, names, values), 0);
  tag_t owner = NULL_TAG;
  ASSERT_EQ(KBL_ask_tag_from_name("root:owner:", &owner), 0);

  EXPECT_FALSE(KBL_is_create_mode());
  ASSERT_EQ(ZR_RL_create_rule("root:owner:", "r", "Integer", "HOSTTEST_record_call()"), 0);
  // A rule made directly at root is called with NULL_TAG as its instance.
  ASSERT_EQ(ZR_RL_create_rule("root:", "partRule", "Integer", "HOSTTEST_record_call()"), 0);
  EXPECT_FALSE(KBL_is_create_mode());
  ASSERT_EQ(calls().size(), 2u);
  EXPECT_EQ(calls()[0].instance, owner);
  EXPECT_TRUE(calls()[0].creating);
  EXPECT_EQ(calls()[1].instance, NULL_TAG);
  int value = 0;
  EXPECT_EQ(ZR_RL_ask_integer("root:owner:r:", &value), 0);
  EXPECT_EQ(value, 17);

  char* chain = nullptr;
  EXPECT_EQ(KBL_ask_instance_namechain(owner, &chain), 0);
  EXPECT_STREQ(chain, "root:owner:");
  SM_free(chain);
  // The part itself has no name chain: the call gives 620002 and leaves chain null.
  EXPECT_EQ(KBL_ask_instance_namechain(part, &chain), 620002);
  EXPECT_EQ(chain, nullptr);
  host::resetSession();
}

}  // namespace listing_and_external_functions_test
