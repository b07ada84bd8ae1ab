// The toolkit's multi-line text item under the scripted user: set as a
// whole box of lines by name, checked by `expect`, recorded as a list, and
// answers that are no list of lines refused naming the item.
#include <gtest/gtest.h>

#include "host/internal/session.h"
#include "host/internal/ui.h"

namespace ui_multi_text_test {

using json = nlohmann::ordered_json;

class MultiText : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    items[0].kind = MT_TOGGLE;
    items[0].label = "Job Header";
    items[1].kind = MT_MULTI_TEXT;
    items[1].label = "Comments";
    items[1].lines = {"kept"};
    dialog.title = "Report";
    dialog.items = items;
    dialog.count = 2;
  }
  MT_item_s items[2];
  MT_dialog_s dialog;
};

TEST_F(MultiText, ItIsSetAsAWholeBoxAndRecordedAsItsLines) {
  host::user().add({{"dialog", "Report"},
                    {"expect", {{"Comments", json::array({"kept"})}}},
                    {"set", {{"Comments", json::array({"First", "", "  Third  "})}}},
                    {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  EXPECT_EQ(items[1].lines, (std::vector<std::string>{"First", "", "  Third  "}));
  const json& shown = host::session().transcript.back();
  EXPECT_EQ(shown["items"][1]["kind"], "multi_text");
  EXPECT_EQ(shown["items"][1]["name"], "Comments");
  EXPECT_EQ(shown["items"][1]["value"], json::array({"kept"}));
  // The next showing records what the user left; an empty box is an empty list.
  host::user().add({{"dialog", "Report"},
                    {"expect", {{"Comments", json::array({"First", "", "  Third  "})}}},
                    {"set", {{"Comments", json::array()}}},
                    {"do", "ok"}});
  EXPECT_EQ(mtRunDialog(&dialog), MT_FINISH);
  EXPECT_TRUE(items[1].lines.empty());
  host::user().add({{"dialog", "Report"}, {"do", "cancel"}});
  mtRunDialog(&dialog);
  EXPECT_EQ(host::session().transcript.back()["items"][1]["value"], nlohmann::json::array());
}

TEST_F(MultiText, AnAnswerThatIsNoListOfLinesIsRefused) {
  const std::string message =
      "dialog \"Report\": multi-line text \"Comments\" takes a list of lines, each a text without line feeds";
  const struct {
    const char* id;
    json value;
  } cases[] = {
      {"a text", "First"},
      {"a number in the list", json::array({"First", 2})},
      {"a line feed in a line", json::array({"First\nSecond"})},
      {"a list of lists", json::array({json::array({"First"})})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    host::user().clear();
    host::user().add({{"dialog", "Report"}, {"set", {{"Comments", c.value}}}, {"do", "ok"}});
    try {
      mtRunDialog(&dialog);
      ADD_FAILURE() << "accepted";
    } catch (const host::ScriptError& e) {
      EXPECT_EQ(e.what(), message);
    }
    EXPECT_EQ(items[1].lines, std::vector<std::string>{"kept"}) << "the box keeps its lines";
  }
}

}  // namespace ui_multi_text_test
