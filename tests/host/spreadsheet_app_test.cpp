// The host's interactive spreadsheet: cells set and read back within the
// bounds, the used extent, one application at a time, the menu buttons a
// session presses, the session's cell checks, and the sweep's user who
// closes a spreadsheet it did not expect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/sheet.h"

namespace spreadsheet_app_test {

std::vector<std::string> pressed;

void saveButton(int application) {
  char text[32];
  ASSERT_EQ(XS_ask_value(2, 0, static_cast<int>(sizeof text), text), 0);
  pressed.push_back(std::to_string(application) + ":" + text);
}

class SpreadsheetApp : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    pressed.clear();
  }
  void TearDown() override { host::resetSession(); }
  // A running application titled " Offsets " with a menu of one button.
  int start() {
    EXPECT_EQ(XS_init_module(), 0);
    const int app = XS_start_application("", 1);
    EXPECT_GT(app, 0);
    EXPECT_EQ(XS_set_title(" Offsets "), 0);
    EXPECT_EQ(XS_set_sheet_number(1, 0), 0);
    EXPECT_EQ(XS_set_sheet_name(1, "Sheet_A"), 0);
    int menu = 0;
    EXPECT_EQ(XS_create_menu("Tools", &menu), 0);
    EXPECT_EQ(XS_add_menu_button(menu, "Save", saveButton), 0);
    return app;
  }
};

TEST_F(SpreadsheetApp, CellsReadBackAsTextsAndNumbersWithinTheExtent) {
  start();
  int first_row = 7, first_column = 7, last_row = 7, last_column = 7;
  ASSERT_EQ(XS_ask_extent(&first_row, &first_column, &last_row, &last_column), 0);
  EXPECT_EQ(std::vector<int>({first_row, first_column, last_row, last_column}), std::vector<int>({0, 0, -1, -1}));
  ASSERT_EQ(XS_set_value(1, 0, "Radial Section"), 0);
  ASSERT_EQ(XS_set_value(2, 0, " 12.5 "), 0);
  ASSERT_EQ(XS_set_number(3, 4, 0.1), 0);
  ASSERT_EQ(XS_set_value(4, 2, "x"), 0);
  ASSERT_EQ(XS_set_value(4, 2, ""), 0);  // emptied
  ASSERT_EQ(XS_ask_extent(&first_row, &first_column, &last_row, &last_column), 0);
  EXPECT_EQ(std::vector<int>({first_row, first_column, last_row, last_column}), std::vector<int>({1, 0, 3, 4}));
  char text[6];
  ASSERT_EQ(XS_ask_value(1, 0, static_cast<int>(sizeof text), text), 0);
  EXPECT_STREQ(text, "Radia");  // cut to the buffer
  ASSERT_EQ(XS_ask_value(3, 4, static_cast<int>(sizeof text), text), 0);
  EXPECT_STREQ(text, "0.1");
  double value = -1;
  int number = -1;
  ASSERT_EQ(XS_ask_number(2, 0, &value, &number), 0);
  EXPECT_EQ(number, 1);
  EXPECT_DOUBLE_EQ(value, 12.5);
  ASSERT_EQ(XS_ask_number(1, 0, &value, &number), 0);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(XS_set_value(-1, 0, "a"), SS_ERR_CELL_INDEX);
  EXPECT_EQ(XS_ask_number(SS_MAX_ROWS, 0, &value, &number), SS_ERR_CELL_INDEX);
  EXPECT_EQ(XS_set_sheet_name(2, "none"), SS_ERR_SHEET_INDEX);
}

TEST_F(SpreadsheetApp, OneApplicationRunsAtATimeAndUnavailableGivesNone) {
  const int app = start();
  EXPECT_EQ(XS_start_application("", 1), 0);
  EXPECT_EQ(XS_end_application(app + 1), SS_ERR_NOT_OPEN);
  EXPECT_EQ(XS_end_application(app), 0);
  EXPECT_EQ(XS_set_value(1, 1, "a"), SS_ERR_NOT_OPEN);
  EXPECT_EQ(XS_dispatcher(app), SS_ERR_NOT_OPEN);
  host::session().outputs["XS_start_application"] = false;
  EXPECT_EQ(XS_start_application("", 1), 0);
  host::armFault({"XS_start_application", 4711, 1});
  host::session().outputs.erase("XS_start_application");
  EXPECT_THROW((void)XS_start_application("", 1), Corvane::Error::Exception);
}

TEST_F(SpreadsheetApp, TheUserTypesChecksAndPressesInOrderThenCloses) {
  const int app = start();
  ASSERT_EQ(XS_set_number(2, 0, 5), 0);
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"spreadsheet": "Offsets", "actions": [
      {"expect": {"R2C0": 5, "R9C9": ""}},
      {"press": "Save"},
      {"set": {"R2C0": "abc", "R3C1": 2}},
      {"press": "Save"},
      {"set": {"R3C1": null}}]}])"));
  ASSERT_EQ(XS_dispatcher(app), 0);
  EXPECT_TRUE(host::user().done());
  const std::string id = std::to_string(app);
  EXPECT_EQ(pressed, (std::vector<std::string>{id + ":5", id + ":abc"}));
  int first_row = 0, first_column = 0, last_row = 0, last_column = 0;
  ASSERT_EQ(XS_ask_extent(&first_row, &first_column, &last_row, &last_column), 0);
  EXPECT_EQ(last_row, 2);
  // A cell check that fails, or a button the menu lacks, is the script's
  // error; the spreadsheet is recorded as closed.
  for (const char* wrong : {R"([{"spreadsheet": "Offsets", "actions": [{"expect": {"R2C0": 6}}]}])",
                            R"([{"spreadsheet": "Offsets", "actions": [{"press": "Load"}]}])",
                            R"([{"spreadsheet": "Offsets", "actions": [{"set": {"B2": 1}}]}])",
                            R"([{"spreadsheet": "Other"}])"}) {
    SCOPED_TRACE(wrong);
    host::user().clear();
    host::user().addAll(nlohmann::ordered_json::parse(wrong));
    EXPECT_THROW((void)XS_dispatcher(app), host::ScriptError);
  }
  host::user().clear();
  // The sweep's user closes a spreadsheet it did not expect.
  host::user().sweep = true;
  ASSERT_EQ(XS_dispatcher(app), 0);
  EXPECT_EQ(pressed.size(), 2u);
  int closed = 0;
  for (const auto& e : host::session().transcript) closed += e.contains("spreadsheet_closed") ? 1 : 0;
  EXPECT_EQ(closed, 5);  // the played one, the three wrong actions and the sweep's
}

}  // namespace spreadsheet_app_test
