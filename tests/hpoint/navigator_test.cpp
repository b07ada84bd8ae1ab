// Tests of the H-point design tool's navigator: when the root's eight actions
// are offered, the action handler (alone and in runs, through the scripted
// user's navigator picks), legs, display parameters, export and import of
// parameter files, and where the wizard stands after an import.
#include "hpoint/zr_hpdwiz_navigator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/filesystem.h"
#include "host/groups.h"
#include "host/hpd.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace navigator_test {

using Corvane::ZR_HPDWIZ_app;
using json = nlohmann::ordered_json;
using Params = std::vector<std::pair<std::string, std::string>>;

// Labels of the root's eight actions in their default state, indexed by action number. Actions 2
// and 3 may instead read "3D Model Display" or "Centerline Display", depending on hpd1's display
// parameters.
const char* const kRootLabels[8] = {
    "Export to Spreadsheet",    "Import from Spreadsheet",  "2D Model Display",
    "Normal Display",           "Display Current Result",   "Break Export Association",
    "Break Import Association", "Update Import Association",
};

// One root action as the navigator received it.
struct RootAction {
  // Label as the navigator received it, copied before rootActions frees the original.
  std::string label;
  // True when the action carries WIZ_3MB_ENABLED, that is, when the navigator lets it be picked.
  bool active;
  // group and step are the wizard position the action jumps to; action is its number, matching the
  // index into kRootLabels.
  int group, step, action;
};

// Each test gets a fresh session holding a part and an initialised tool tree; tests that need hpd1
// write it with writeInstance before touching it.
class HpdNavigator : public ::testing::Test {
 protected:
  // Millimetre part; tests that loop over cases call start again themselves.
  void SetUp() override { start(0); }
  // The tree is deleted before the scripted-user check, so a failing check still leaves no tree
  // behind.
  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    // Every queued answer must have been consumed; a leftover means a dialog or message the test
    // expected never appeared.
    EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext();
  }

  // A fresh session with a part (0 millimetre, 1 inch) and the tool's tree
  // initialised for a new design named hpd1.
  void start(int units) {
    // start runs again in case loops, so the previous tree is deleted before the session is reset
    // and a new part made.
    if (app) OM_delete_object(app);
    host::resetSession();
    host::newPart("seat_a", units);
    KBL_init_part(host::session().model.workPart);
    app = ZR_HPDWIZ_build_tree();
    // Starts a new design with no existing feature; helpers below hard-code the name hpd1, hence
    // the assertion.
    app->InitRun(0, NULL_TAG);
    ASSERT_EQ(ruleName(), "hpd1");
  }

  std::string ruleName() {
    // Starts empty, so a name that is never written comes back as "" rather than garbage.
    char name[133] = "";
    app->askRuleName(name);
    return name;
  }

  // Writes the tool's instance hpd1 directly: a driver with a left leg
  // unless the parameters say otherwise.
  static void writeInstance(Params params = {}) {
    // Defaults: algorithm version 2, seating position 0 and the left shoe on, which is what the
    // comment above calls a driver with a left leg.
    Params all = {{"Algorithm_version", "2"}, {"seating_position", "0"}, {"position_left_shoe?", "TRUE"}};
    // Overrides replace a default of the same name in place and unknown names are appended; for
    // example {"seating_position","1"} turns "0" into "1", and {"input_sgrp_x","3012.5"} becomes
    // the fourth entry.
    for (const auto& p : params) {
      bool replaced = false;
      for (auto& q : all)
        if (q.first == p.first) q.second = p.second, replaced = true;
      if (!replaced) all.push_back(p);
    }
    // The c_str pointers stay valid because `all` is not changed after this point and outlives the
    // create call.
    std::vector<const char*> names, values;
    for (const auto& p : all) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    // A failed ASSERT here only leaves this helper; the calling test keeps running with no
    // instance.
    ASSERT_EQ(ZR_RL_create_child_rule(host::session().model.workPart, "root:", "hpd1",
                                      "%kz_zr_H_point_design_tool", static_cast<int>(all.size()), names.data(),
                                      values.data()),
              0);
  }
  // Creates or overwrites one parameter of hpd1; string values are passed as literals with their
  // quotes, such as "\"out.csv\"".
  static void setParameter(const char* name, const char* type, const char* value) {
    ASSERT_EQ(ZR_RL_create_rule("root:hpd1:", name, type, value), 0);
  }
  // The literal of a parameter of hpd1, "<none>" when it has none.
  static std::string parameter(const char* name) {
    const host::RuleInstance* inst = host::findRule(host::session().model.workPart, "hpd1");
    if (!inst) return "<none>";
    const std::string* value = host::ruleValue(*inst, name);
    return value ? *value : "<none>";
  }

  // The root node's actions, read and released again.
  std::vector<RootAction> rootActions(WIZ_wiznav_root_node_s* out = nullptr) {
    // createRootNode allocates the actions array, each label and each client block; all of them
    // are freed below.
    WIZ_wiznav_root_node_s root;
    app->createRootNode(&root);
    std::vector<RootAction> actions;
    for (int i = 0; i < root.numActions; ++i) {
      const WIZ_wiznav_3mb_action_s& a = root.actions[i];
      // The client pointer carries the navigator's data for this action: target group and step,
      // action number and the root/kind markers.
      const auto* data = static_cast<const ZR_HPDWIZ_nav_action_data*>(a.client);
      actions.push_back({a.label, (a.flags & WIZ_3MB_ENABLED) != 0, data->group, data->step, data->action});
      // Every root action must carry these fixed field values and the shared navigator callback.
      EXPECT_EQ(a.type, 1) << i;
      EXPECT_EQ(a.byteFlag2, 1) << i;
      EXPECT_EQ(a.callback, &ZR_HPDWIZ_navigator_cb) << i;
      EXPECT_EQ(data->root, 1) << i;
      EXPECT_EQ(data->kind, 0) << i;
    }
    // The copy keeps pointers that are freed just below, so callers may read the name, bitmap,
    // flags and counts but not out->actions.
    if (out) *out = root;
    for (int i = 0; i < root.numActions; ++i) {
      SM_free(root.actions[i].client);
      // Labels are freed through a const_cast, since the struct declares them const.
      SM_free(const_cast<char*>(root.actions[i].label));
    }
    SM_free(root.actions);
    return actions;
  }
  // One character per action in order; for example "11101000" means actions 0, 1, 2 and 4 are
  // enabled.
  static std::string activeMask(const std::vector<RootAction>& actions) {
    std::string mask;
    for (const RootAction& a : actions) mask += a.active ? '1' : '0';
    return mask;
  }

  // The current step as (group index, step index), or (-1, -1) when the wizard has no current
  // step.
  std::pair<int, int> position() {
    Corvane::WIZARD_step* step = app->getCurrentStep();
    if (!step) return {-1, -1};
    return {step->askGroup()->askIndex(), step->askIndex()};
  }

  // The display objects of one of hpd1's legs.
  static std::vector<tag_t> legObjects(int leg) {
    int count = 0;
    tag_t* objects = nullptr;
    bool isLeg = false;
    // Only the object list is used; the isLeg output is ignored. A count of 0 yields an empty
    // vector.
    ZR_HPD_ask_leg_geometry("hpd1", leg, &count, &objects, &isLeg);
    std::vector<tag_t> tags(objects, objects + count);
    SM_free(objects);
    return tags;
  }
  // Returns the object's blank_status: 1 after ShowLeg(leg, 1) and 0 after ShowLeg(leg, 0) in the
  // leg tests.
  static int blankOf(tag_t object) {
    HK_OBJ_disp_props_s properties;
    EXPECT_EQ(HK_OBJ_ask_display_properties(object, &properties), 0);
    return properties.blank_status;
  }
  std::pair<int, bool> legStatus(int leg) {
    // Sentinels that differ from the expected results, so an output AskLegStatus never sets shows
    // up as a mismatch.
    int blank = -1;
    bool exists = true;
    app->AskLegStatus(leg, &blank, &exists);
    return {blank, exists};
  }

  // Builds a path inside the host's temporary directory; the directory string is freed once it has
  // been copied.
  static std::string tempFile(const char* name) {
    char* dir = nullptr;
    EXPECT_EQ(0, CFI_ask_temporary_directory(&dir));
    std::string path = std::string(dir) + "/" + name;
    SM_free(dir);
    return path;
  }
  static std::string writeFile(const char* name, const std::string& text) {
    std::string path = tempFile(name);
    // The temporary stream closes at the end of the statement, so the text is flushed before
    // Import reads the file.
    std::ofstream(path) << text;
    return path;
  }
  // A missing file gives an empty string, so a search for any row then fails.
  static std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Group values as the steps see them.
  double occParam(int index) {
    // Doubles start at 0.0 and options at -1; a -1 can never pass an option check, while 0.0 only
    // guards values expected to be nonzero.
    double v = 0.0;
    app->askOccGroup()->askParam(index, &v);
    return v;
  }
  int occOption(int index) {
    int v = -1;
    app->askOccGroup()->askOption(index, &v);
    return v;
  }
  double shoeParam(int group, int index) {
    double v = 0.0;
    // Shoe and SgRP group numbers are the wizard group indices the other tests use as positions,
    // such as 7 for the left shoe.
    app->askShoeGroup(group)->askParam(index, &v);
    return v;
  }
  int shoeOption(int group, int index) {
    int v = -1;
    app->askShoeGroup(group)->askOption(index, &v);
    return v;
  }
  double sgrpParam(int group, int index) {
    double v = 0.0;
    app->askSgrpGroup(group)->askParam(index, &v);
    return v;
  }
  double target(int index) {
    double v = 0.0;
    app->askTargetGroup()->askTargetValue(index, &v);
    return v;
  }
  double legLength(int index) {
    double v = 0.0;
    app->askInitGroup()->askLegLength(index, &v);
    return v;
  }
  int seatPosition() {
    int v = -1;
    app->askInitGroup()->askSeatPosition(&v);
    return v;
  }

  // Messages shown (title and lines), in order.
  static std::vector<std::pair<std::string, std::vector<std::string>>> messages() {
    // Only transcript entries with a "message" key count, each paired with its "lines".
    std::vector<std::pair<std::string, std::vector<std::string>>> all;
    for (const auto& e : host::session().transcript)
      if (e.contains("message")) all.push_back({e["message"], e["lines"].get<std::vector<std::string>>()});
    return all;
  }
  static bool listed(const std::string& line) {
    // Whole-line match against the listing window; a partial line does not count.
    for (const std::string& l : host::session().listing)
      if (l == line) return true;
    return false;
  }
  static int refreshes() {
    int n = 0;
    // Counts transcript entries that carry a "refresh" key.
    for (const auto& e : host::session().transcript)
      if (e.contains("refresh")) ++n;
    return n;
  }

  // Owned by the fixture; start and TearDown delete it.
  ZR_HPDWIZ_app* app = nullptr;
};

// ---------------------------------------------------------------------------
// Root node

TEST_F(HpdNavigator, RootNodeBeforeTheFirstUpdateOffersEightInactiveActions) {
  // No instance exists yet, so every action reports inactive even though a step is current.
  app->setCurrentStepAt(2, 0);
  WIZ_wiznav_root_node_s root;
  std::vector<RootAction> actions = rootActions(&root);
  EXPECT_STREQ(root.name, "H-Point Design Tool");
  EXPECT_STREQ(root.bitmap, "hpd_sc.bmp");
  EXPECT_EQ(root.flags, 0);
  EXPECT_EQ(root.numActions, 8);
  EXPECT_EQ(root.numShownActions, 8);
  // Asserted before the loop indexes into the vector.
  ASSERT_EQ(actions.size(), 8u);
  EXPECT_EQ(activeMask(actions), "00000000");
  // Every action except action 2 targets the current step (2, 0).
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actions[i].label, kRootLabels[i]);
    EXPECT_EQ(actions[i].action, i);
    // "2D Model Display" goes on in the report group.
    EXPECT_EQ(std::make_pair(actions[i].group, actions[i].step),
              i == 2 ? std::make_pair(9, 0) : std::make_pair(2, 0));
  }
}

// Each case builds hpd1 from scratch and reads the mask, the labels of actions 2 and 3, and action
// 2's target with the current step at (4, 1).
TEST_F(HpdNavigator, RootActionsFollowTheInstanceItsSheetsAndThePackagingRun) {
  struct Case {
    const char* id;
    Params params;
    // A quoted literal such as "\"out.csv\""; "\"\"" counts as no association, as the empty-names
    // case shows.
    const char* exportSheet;  // null: no association
    const char* importSheet;
    bool fromPackaging;
    const char* mask;
    const char* label2;
    const char* label3;
    // 9 sends action 2 to the report group's step 0; 4 means it stays on the current step (4, 1).
    int target2;  // group of action 2
  } cases[] = {
      {"3D, no sheets", {{"Display_Mode", "0"}, {"Reference_Set", "1"}}, nullptr, nullptr, false, "11111000",
       "2D Model Display", "Normal Display", 9},
      {"3D, centerline offered", {{"Display_Mode", "0"}, {"Reference_Set", "0"}}, nullptr, nullptr, false,
       "11111000", "2D Model Display", "Centerline Display", 9},
      {"no display parameters", {}, nullptr, nullptr, false, "11111000", "2D Model Display", "Normal Display", 9},
      {"2D model", {{"Display_Mode", "1"}, {"Reference_Set", "1"}}, nullptr, nullptr, false, "11101000",
       "3D Model Display", "Normal Display", 4},
      {"export sheet", {}, "\"out.csv\"", nullptr, false, "11111100", "2D Model Display", "Normal Display", 9},
      {"import sheet", {}, nullptr, "\"in.csv\"", false, "11111011", "2D Model Display", "Normal Display", 9},
      {"empty sheet names", {}, "\"\"", "\"\"", false, "11111000", "2D Model Display", "Normal Display", 9},
      {"both sheets", {}, "\"out.csv\"", "\"in.csv\"", false, "11111111", "2D Model Display", "Normal Display",
       9},
      {"packaging run", {}, "\"out.csv\"", "\"in.csv\"", true, "10111100", "2D Model Display", "Normal Display",
       9},
  };
  // start resets everything, so parameters from an earlier case cannot change a later mask.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    writeInstance(c.params);
    if (c.exportSheet) setParameter("ExportAssociatedSheetName", "String", c.exportSheet);
    if (c.importSheet) setParameter("ImportAssociatedSheetName", "String", c.importSheet);
    // Set per case because only the packaging run turns it on; there both sheets are set, yet
    // actions 1, 6 and 7 go inactive ("10111100").
    app->setFromSAE(c.fromPackaging);
    // Chosen apart from (9, 0) so the two kinds of target can be told apart.
    app->setCurrentStepAt(4, 1);
    std::vector<RootAction> actions = rootActions();
    ASSERT_EQ(actions.size(), 8u);
    EXPECT_EQ(activeMask(actions), c.mask);
    EXPECT_EQ(actions[2].label, c.label2);
    EXPECT_EQ(actions[3].label, c.label3);
    EXPECT_EQ(actions[2].group, c.target2);
    EXPECT_EQ(actions[2].step, c.target2 == 9 ? 0 : 1);
    // All actions other than 2 jump to the current step.
    for (int i : {0, 1, 3, 4, 5, 6, 7})
      EXPECT_EQ(std::make_pair(actions[i].group, actions[i].step), std::make_pair(4, 1)) << i;
  }
}

// Direction 0 is export and 1 is import; an import name leaves direction 0 false, and an empty
// quoted name counts as none.
TEST_F(HpdNavigator, HasAssociatedSheetNeedsANonEmptyNameOfThatDirection) {
  EXPECT_FALSE(app->HasAssociatedSheet(0));  // no instance
  writeInstance();
  EXPECT_FALSE(app->HasAssociatedSheet(0));
  EXPECT_FALSE(app->HasAssociatedSheet(1));
  setParameter("ImportAssociatedSheetName", "String", "\"seat_a.csv\"");
  EXPECT_FALSE(app->HasAssociatedSheet(0));
  EXPECT_TRUE(app->HasAssociatedSheet(1));
  setParameter("ImportAssociatedSheetName", "String", "\"\"");
  EXPECT_FALSE(app->HasAssociatedSheet(1));
}

// ---------------------------------------------------------------------------
// Display parameters

TEST_F(HpdNavigator, DisplayModeReadsZeroAndOneWithoutInstanceOrParameters) {
  // Without hpd1, and when the parameters are missing, the reading is mode 0 and reference 1.
  struct Case {
    const char* id;
    bool instance;
    Params params;
    int mode, reference;
  } cases[] = {
      {"no instance", false, {}, 0, 1},
      {"no parameters", true, {}, 0, 1},
      {"two-dimensional, centerline", true, {{"Display_Mode", "1"}, {"Reference_Set", "0"}}, 1, 0},
      {"three-dimensional, normal", true, {{"Display_Mode", "0"}, {"Reference_Set", "1"}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    if (c.instance) writeInstance(c.params);
    // Started at -1 so an output AskDisplayMode does not set fails the check.
    int mode = -1, reference = -1;
    app->AskDisplayMode(&mode, &reference);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(reference, c.reference);
  }
}

// false flips Display_Mode and true flips Reference_Set, with one refresh per call: 0/1 becomes
// 1/1, then 1/0, then 0/0, then 0/1, for four refreshes in all.
TEST_F(HpdNavigator, ChangeDisplayModeTogglesOneParameterAndRefreshes) {
  writeInstance({{"Display_Mode", "0"}, {"Reference_Set", "1"}});
  app->ChangeDisplayMode(false);
  EXPECT_EQ(parameter("Display_Mode"), "1");
  EXPECT_EQ(parameter("Reference_Set"), "1");
  EXPECT_EQ(refreshes(), 1);
  app->ChangeDisplayMode(true);
  EXPECT_EQ(parameter("Display_Mode"), "1");
  EXPECT_EQ(parameter("Reference_Set"), "0");
  app->ChangeDisplayMode(false);
  app->ChangeDisplayMode(true);
  EXPECT_EQ(parameter("Display_Mode"), "0");
  EXPECT_EQ(parameter("Reference_Set"), "1");
  EXPECT_EQ(refreshes(), 4);
}

// A missing parameter is written from its default: Display_Mode reads 0 and becomes "1".
TEST_F(HpdNavigator, ChangeDisplayModeCreatesAMissingParameter) {
  writeInstance();
  app->ChangeDisplayMode(false);
  EXPECT_EQ(parameter("Display_Mode"), "1");
  app->ChangeDisplayMode(true);  // "Reference_Set" reads as 1 without the parameter
  EXPECT_EQ(parameter("Reference_Set"), "0");
}

// Without hpd1 nothing is written and no refresh is recorded.
TEST_F(HpdNavigator, ChangeDisplayModeDoesNothingWithoutInstance) {
  app->ChangeDisplayMode(false);
  app->ChangeDisplayMode(true);
  EXPECT_EQ(parameter("Display_Mode"), "<none>");
  EXPECT_EQ(refreshes(), 0);
}

// ---------------------------------------------------------------------------
// Legs

TEST_F(HpdNavigator, LegStatusTellsExistenceAndBlankStatusPerLeg) {
  // The default driver has right leg 0 and left leg 1, both shown; legs 2, 3, 4 and 7 read as (1,
  // false).
  writeInstance();  // right and left legs in three-dimensional display
  EXPECT_EQ(legStatus(0), std::make_pair(0, true));
  EXPECT_EQ(legStatus(1), std::make_pair(0, true));
  EXPECT_EQ(legStatus(2), std::make_pair(1, false));
  EXPECT_EQ(legStatus(3), std::make_pair(1, false));
  EXPECT_EQ(legStatus(4), std::make_pair(1, false));
  EXPECT_EQ(legStatus(7), std::make_pair(1, false));
}

// Without hpd1 every leg reads (1, false), and ShowLeg sets no blank status at all.
TEST_F(HpdNavigator, NoInstanceMeansNoLegsAndShowLegDoesNothing) {
  EXPECT_EQ(legStatus(0), std::make_pair(1, false));
  app->ShowLeg(0, 1);
  EXPECT_TRUE(host::session().blankStatus.empty());
}

// The left leg has three objects; blanking and showing it changes only those, and AskLegStatus
// follows.
TEST_F(HpdNavigator, ShowLegBlanksAndShowsEveryObjectOfThatLegOnly) {
  writeInstance();
  std::vector<tag_t> right = legObjects(0), left = legObjects(1);
  ASSERT_EQ(left.size(), 3u);
  app->ShowLeg(1, 1);
  for (tag_t t : left) EXPECT_EQ(blankOf(t), 1) << t;
  for (tag_t t : right) EXPECT_EQ(blankOf(t), 0) << t;
  EXPECT_EQ(legStatus(1), std::make_pair(1, true));
  app->ShowLeg(1, 0);
  for (tag_t t : left) EXPECT_EQ(blankOf(t), 0) << t;
  EXPECT_EQ(legStatus(1), std::make_pair(0, true));
}

// Only the first object decides the status: blanking right[1] keeps 0, blanking right[0] gives 1.
TEST_F(HpdNavigator, LegStatusIsTheFirstObjectsBlankStatus) {
  writeInstance();
  std::vector<tag_t> right = legObjects(0);
  ASSERT_EQ(right.size(), 3u);
  ASSERT_EQ(HK_OBJ_set_blank_status(right[1], 1), 0);
  EXPECT_EQ(legStatus(0).first, 0);
  ASSERT_EQ(HK_OBJ_set_blank_status(right[0], 1), 0);
  EXPECT_EQ(legStatus(0).first, 1);
}

TEST_F(HpdNavigator, ALegWithoutDisplayObjectsExistsAndReadsAsBlanked) {
  // The host output for the right leg's display geometry is set to an empty object before hpd1 is
  // written.
  host::session().outputs["%kz_zr_H_point_design_tool"]["HPD_geometry:Right_Leg:Display_Geometry"] = "{}";
  writeInstance();
  // With no objects the leg still exists, yet its status reads blanked (1).
  EXPECT_TRUE(legObjects(0).empty());
  EXPECT_EQ(legStatus(0), std::make_pair(1, true));
}

TEST_F(HpdNavigator, TwoDimensionalDisplayHasTheCentreLegs) {
  // In two-dimensional display right leg 0 does not exist, while legs 3 and 4 exist and are shown.
  writeInstance({{"Display_Mode", "1"}, {"add_2nd_right_leg?", "TRUE"}});
  EXPECT_EQ(legStatus(0), std::make_pair(1, false));
  EXPECT_EQ(legStatus(3), std::make_pair(0, true));
  EXPECT_EQ(legStatus(4), std::make_pair(0, true));
}

// ---------------------------------------------------------------------------
// Navigator actions without a running tool

TEST_F(HpdNavigator, AnActionWithoutARunningToolOnlyShowsTheJumpError) {
  // Called directly with no edit run active, so it shows one error, changes no parameter and
  // leaves the position unchanged.
  ZR_HPDWIZ_nav_action_data data{};
  data.group = 4;
  data.step = 1;
  data.root = 1;
  // Action 2 ("2D Model Display") aimed at (4, 1), while the current step is (1, 0).
  data.action = 2;
  app->setCurrentStepAt(1, 0);
  writeInstance({{"Display_Mode", "0"}});
  // The scripted user expects exactly this message and presses OK; TearDown fails if it never
  // appears.
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  ZR_HPDWIZ_navigator_cb(&data);
  auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Can Not Jump to Specified Step");
  EXPECT_EQ(shown[0].second, std::vector<std::string>{"Error occurred while jumping to selected step."});
  EXPECT_EQ(parameter("Display_Mode"), "0");
  EXPECT_EQ(position(), std::make_pair(1, 0));
}

// ---------------------------------------------------------------------------
// Export and import

// A driver's parameter file (version 2, position method 0, left shoe).
std::string driverFile(const char* method = "0") {
  // Rows are key,description,value. method fills PEDAL_LEG_MEGHOD; other tests read UPPER_LLT 450,
  // A40 24, PV 3, L8 2100, PW14 10, L98_L 2110, A48_L 58, L31 3010 and H30 280 back from the
  // groups.
  return std::string("UNIT,units,0\nVERSION,version,2\nSP,seat,0\nLLT,legs,2\nUPPER_LLT,upper,450\n"
                     "LOWER_LLT,lower,410\nA27,cushion,15\nA40,back,24\nL81,lumbar,20\nPV,plan view,3\n"
                     "PEDAL_LEG_MEGHOD,method,") +
         method +
         "\nREVERSE_ENG_OPTION,lock,1\nA46,ankle,95\nA47,pedal,60\nL8,heel x,2100\nW1,prp y,-370\n"
         "H8,heel z,300\nPW14,offset,10\nReference Option,clear,1\nLOCK_ON_SgRP_CURVE,along,1\n"
         "H30,seat,280\nLEFT_LEG,left,1\nL98_L,lx,2110\nFRP_LY,ly,-520\nH98_L,lz,305\nA48_L,la,58\n"
         "L31,sgrp x,3010\nW20,sgrp y,-375\nH70,sgrp z,610\n";
}

TEST_F(HpdNavigator, ExportWritesTheInstancesResult) {
  // Both overrides must show up as rows of the export: SP with 1 and L31 with 3012.5.
  writeInstance({{"seating_position", "1"}, {"input_sgrp_x", "3012.5"}});
  std::string file = tempFile("export.csv");
  EXPECT_EQ(app->Export(file.c_str()), 0);
  std::string text = readFile(file);
  EXPECT_NE(text.find("SP,Seating position (0 driver; 1 passenger),1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("L31,SgRP X,3012.5"), std::string::npos) << text;
}

TEST_F(HpdNavigator, ExportWithoutInstanceWritesNothing) {
  std::string file = tempFile("none.csv");
  // Removed first so a file left by an earlier run cannot make the check pass.
  std::remove(file.c_str());
  EXPECT_NE(app->Export(file.c_str()), 0);
  EXPECT_FALSE(std::ifstream(file).good());
}

// Groups 7 and 5 are preset so the import's effect on them can be seen: group 7's option turns off
// but its value stays, and group 5 is left as it was.
TEST_F(HpdNavigator, SetImportedValuesPutsADriversDesignIntoTheGroups) {
  HPD_apf_values_s r;
  ZR_HPD_init_values(&r);
  r.algorithm_version = 2;
  r.seating_position = 0;
  r.vehicle_class = 1;
  r.male_female_ratio = 2;
  r.leg_length_type = 2;
  r.upper_leg_length = 450.0;
  r.lower_leg_length = 410.0;
  r.back_angle = 24.0;
  r.lumbar_support = 20.0;
  r.cushion_angle = 15.0;
  r.pv_angle = 3.0;
  r.right_shoe.heel_point[0] = 2100.0;
  r.right_shoe.heel_point[2] = 300.0;
  r.right_shoe.shoe_angle = 60.0;
  r.right_shoe.ankle_angle = 95.0;
  r.prp_values[1] = -370.0;
  r.lateral_offset = 10.0;
  r.lock_type = 2;
  r.occ_position_method = 1;
  r.clear_interference = 1;
  r.use_adjust_variable = 1;
  r.variable_type = 3;
  r.adjust_variable = 812.5;
  r.position_left_shoe = false;
  r.sgrp[0] = 3010.0;
  r.sgrp[1] = -375.0;
  r.sgrp[2] = 610.0;
  r.seat_height = 280.0;
  r.move_along = 0;
  app->askShoeGroup(7)->setOption(2, 1);
  app->askShoeGroup(7)->setParam(2, 1234.0);
  app->askShoeGroup(5)->setParam(2, 777.0);
  app->SetImportedValues(&r);

  EXPECT_EQ(seatPosition(), 0);
  int v = -1;
  app->askInitGroup()->askVehicleClass(&v);
  EXPECT_EQ(v, 1);
  app->askInitGroup()->askMaleFemaleRatio(&v);
  EXPECT_EQ(v, 2);
  app->askInitGroup()->askLegType(&v);
  EXPECT_EQ(v, 2);
  EXPECT_DOUBLE_EQ(legLength(0), 450.0);
  EXPECT_DOUBLE_EQ(legLength(1), 410.0);
  // Targets 0 to 3 hold back angle, lumbar support, cushion angle and plan-view angle in that
  // order.
  const double targets[] = {24.0, 20.0, 15.0, 3.0};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(target(i), targets[i]) << i;

  // The heel point: x less the offset's share along the plan-view angle, y
  // from the pedal's W1 by the host, z as given.
  double y = 0.0;
  // Heel y is computed by the host from W1 -370, shoe angle 60 and plan-view angle 3.
  EXPECT_EQ(0, HK_ZR_HPD_ask_ahp_y_no_offset(-370.0, 60.0, 3.0, &y));
  // sin(3 degrees) * 10 is about 0.5234, so heel x is about 2099.4766.
  EXPECT_NEAR(occParam(4), 2100.0 - std::sin(3.0 * 0.01745329251994328) * 10.0, 1e-6);
  EXPECT_NEAR(occParam(3), y, 1e-6);
  EXPECT_NEAR(occParam(5), 300.0, 1e-6);
  EXPECT_NEAR(occParam(0), 60.0, 1e-6);
  EXPECT_NEAR(occParam(1), 3.0, 1e-6);
  EXPECT_NEAR(occParam(2), 95.0, 1e-6);
  EXPECT_NEAR(occParam(6), 10.0, 1e-6);
  // Option 4 carries the lock type 2; option 0 is the position method, the same option the
  // step-correction cases set.
  EXPECT_EQ(occOption(4), 2);
  EXPECT_EQ(occOption(0), 1);
  EXPECT_EQ(occOption(3), 1);
  EXPECT_EQ(occOption(5), 1);
  app->askOccGroup()->askVariableKind(&v);
  EXPECT_EQ(v, 3);
  char* adjust = nullptr;
  app->askOccGroup()->askAdjustVariable(&adjust);
  // The adjust variable is held as text, printed with six decimals.
  EXPECT_STREQ(adjust, "812.500000");

  // The left shoe is switched off and keeps its values; the passenger's
  // shoe is not touched.
  EXPECT_EQ(shoeOption(7, 2), 0);
  EXPECT_DOUBLE_EQ(shoeParam(7, 2), 1234.0);
  EXPECT_DOUBLE_EQ(shoeParam(5, 2), 777.0);
  // Groups 3 and 8 both receive SgRP x, y, z as params 1 to 3, seat height as param 4, and
  // move-along.
  for (int g : {3, 8}) {
    SCOPED_TRACE(g);
    EXPECT_DOUBLE_EQ(sgrpParam(g, 1), 3010.0);
    EXPECT_DOUBLE_EQ(sgrpParam(g, 2), -375.0);
    EXPECT_DOUBLE_EQ(sgrpParam(g, 3), 610.0);
    EXPECT_DOUBLE_EQ(sgrpParam(g, 4), 280.0);
    int along = -1;
    app->askSgrpGroup(g)->askMoveAlong(&along);
    EXPECT_EQ(along, 0);
  }
  ZR_HPD_free_values(&r);
}

// Version 2 passes the lock type through (0, 3). Version 1 keeps 2 but gives 1 for 7; version 0
// keeps 0 but gives 1 for -1.
TEST_F(HpdNavigator, OlderRecordsGiveTheLockTypeTheHostParses) {
  struct Case {
    int version, lockValue, expected;
  } cases[] = {{2, 0, 0}, {2, 3, 3}, {1, 2, 2}, {1, 7, 1}, {0, 0, 0}, {0, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", lock " << c.lockValue);
    HPD_apf_values_s r;
    ZR_HPD_init_values(&r);
    r.algorithm_version = c.version;
    r.lock_type = c.lockValue;
    // The same tree is reused across cases; only option 4 is compared, and each record is
    // initialised afresh.
    app->SetImportedValues(&r);
    EXPECT_EQ(occOption(4), c.expected);
    ZR_HPD_free_values(&r);
  }
}

TEST_F(HpdNavigator, SetImportedValuesPutsAPassengersShoesIntoTheirGroups) {
  // Each pass restarts, so the 999 preset and the accelerator value belong to that pass only.
  for (bool second : {true, false}) {
    SCOPED_TRACE(second ? "with a second right leg" : "without");
    start(0);
    HPD_apf_values_s r;
    ZR_HPD_init_values(&r);
    r.seating_position = 1;
    r.right_shoe.shoe_angle = 88.0;
    r.right_shoe.heel_point[0] = 2500.0;
    r.right_shoe.heel_point[1] = 370.0;
    r.right_shoe.heel_point[2] = 280.0;
    r.add_second_right_leg = second;
    r.second_right_shoe.shoe_angle = 85.0;
    r.second_right_shoe.heel_point[0] = 2450.0;
    r.second_right_shoe.heel_point[1] = 380.0;
    r.second_right_shoe.heel_point[2] = 275.0;
    r.position_left_shoe = true;
    r.copy_right_shoe_orientation = 1;
    r.left_shoe.shoe_angle = 80.0;
    r.left_shoe.heel_point[0] = 2490.0;
    r.left_shoe.heel_point[1] = 220.0;
    r.left_shoe.heel_point[2] = 281.0;
    // When no second right leg is added, param 2 of group 6 must keep this preset.
    app->askShoeGroup(6)->setParam(2, 999.0);
    const double accelerator = occParam(4);
    app->SetImportedValues(&r);

    EXPECT_EQ(seatPosition(), 1);
    const double right[] = {88.0, 2500.0, 370.0, 280.0};
    // Params 0, 2, 3 and 4 of a shoe group take the shoe angle and heel x, y and z.
    const int index[] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(shoeParam(5, index[i]), right[i]) << index[i];
    // Option 4 of group 6 follows add_second_right_leg.
    EXPECT_EQ(shoeOption(6, 4), second ? 1 : 0);
    const double secondValues[] = {85.0, 2450.0, 380.0, 275.0};
    if (second)
      for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(shoeParam(6, index[i]), secondValues[i]) << index[i];
    else
      EXPECT_DOUBLE_EQ(shoeParam(6, 2), 999.0);
    // The left shoe group ends with options 2 and 3 both on.
    EXPECT_EQ(shoeOption(7, 2), 1);
    EXPECT_EQ(shoeOption(7, 3), 1);
    const double left[] = {80.0, 2490.0, 220.0, 281.0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(shoeParam(7, index[i]), left[i]) << index[i];
    // A passenger import leaves the occupant group's heel x untouched.
    EXPECT_DOUBLE_EQ(occParam(4), accelerator);  // the driver's shoe stays
    ZR_HPD_free_values(&r);
  }
}

// With method "0" option 0 reads 0; the left shoe takes L98_L 2110 and A48_L 58, and no message is
// shown.
TEST_F(HpdNavigator, ImportPutsTheFileIntoTheGroups) {
  writeInstance();
  std::string file = writeFile("driver.csv", driverFile());
  EXPECT_EQ(app->Import(file.c_str()), 0);
  EXPECT_EQ(seatPosition(), 0);
  EXPECT_DOUBLE_EQ(legLength(0), 450.0);
  EXPECT_DOUBLE_EQ(legLength(1), 410.0);
  EXPECT_DOUBLE_EQ(target(0), 24.0);
  EXPECT_DOUBLE_EQ(target(3), 3.0);
  EXPECT_NEAR(occParam(4), 2100.0 - std::sin(3.0 * 0.01745329251994328) * 10.0, 1e-6);
  EXPECT_NEAR(occParam(6), 10.0, 1e-6);
  EXPECT_EQ(occOption(0), 0);
  EXPECT_EQ(occOption(3), 1);
  EXPECT_EQ(shoeOption(7, 2), 1);
  EXPECT_DOUBLE_EQ(shoeParam(7, 2), 2110.0);
  EXPECT_DOUBLE_EQ(shoeParam(7, 0), 58.0);
  EXPECT_DOUBLE_EQ(sgrpParam(8, 1), 3010.0);
  EXPECT_DOUBLE_EQ(sgrpParam(3, 4), 280.0);
  EXPECT_TRUE(messages().empty());
}

// Every failure returns nonzero and leaves leg length, heel x and SgRP x as they were; only the
// file lacking PV shows a message.
TEST_F(HpdNavigator, ImportStopsWithoutChangesOnABadNameAMissingInstanceOrAMissingKey) {
  struct Case {
    const char* id;
    bool instance;
    const char* file;  // written into the temporary folder unless null
    std::string text;
    std::vector<std::pair<std::string, std::vector<std::string>>> shown;
  } cases[] = {
      {"no such file", true, nullptr, "", {}},
      {"no instance", false, "driver.csv", driverFile(), {}},
      {"no plan-view angle", true, "nopv.csv", "UNIT,u,0\nSP,s,0\nLLT,l,0\nA27,c,1\nA40,b,2\nL81,l,3\n",
       {{"Read File", {"Required parameter PV is missing or no value is provided"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    if (c.instance) writeInstance();
    // A null file name means a path that was never written.
    std::string path = c.file ? writeFile(c.file, c.text) : tempFile("missing.csv");
    // Each expected message is answered with OK, so TearDown sees no answer left over.
    for (const auto& m : c.shown) host::user().add({{"message", m.first}, {"press", "OK"}});
    // Captured before the import so the comparison shows that nothing changed.
    const double upper = legLength(0), heel = occParam(4), sgrpX = sgrpParam(8, 1);
    EXPECT_NE(app->Import(path.c_str()), 0);
    EXPECT_EQ(messages(), c.shown);
    EXPECT_DOUBLE_EQ(legLength(0), upper);
    EXPECT_DOUBLE_EQ(occParam(4), heel);
    EXPECT_DOUBLE_EQ(sgrpParam(8, 1), sgrpX);
  }
}

// A method 1 file imported while on the pedal step (4, 0) moves the wizard to (4, 2).
TEST_F(HpdNavigator, ImportingOnThePedalStepWithMethodOneMovesToTheLockStep) {
  writeInstance();
  app->setCurrentStepAt(4, 0);
  std::string file = writeFile("reverse.csv", driverFile("1"));
  ASSERT_EQ(app->Import(file.c_str()), 0);
  app->AdjustStepAfterImport();
  EXPECT_EQ(position(), std::make_pair(4, 2));
}

// Passengers in group 4 go to (5, 0). Drivers with method 1 go to (4, 2); with method 0 they leave
// (4, 2) for (4, 0). A dropped left shoe falls back to (7, 0); groups 2, 6 and 8 stay.
TEST_F(HpdNavigator, AdjustStepAfterImportCorrectsOnlyTheShoeGroups) {
  struct Case {
    const char* id;
    int seat, method, left;
    std::pair<int, int> from, to;
  } cases[] = {
      {"passenger on the accelerator shoe", 1, 0, 0, {4, 1}, {5, 0}},
      {"passenger on the lock step", 1, 1, 0, {4, 2}, {5, 0}},
      {"driver by SgRP on the pedal step", 0, 1, 0, {4, 0}, {4, 2}},
      {"driver by SgRP on the heel step", 0, 1, 0, {4, 1}, {4, 2}},
      {"driver by SgRP on the lock step", 0, 1, 0, {4, 2}, {4, 2}},
      {"driver by targets on the lock step", 0, 0, 0, {4, 2}, {4, 0}},
      {"driver by targets on the heel step", 0, 0, 0, {4, 1}, {4, 1}},
      {"left shoe dropped on its heel step", 0, 0, 0, {7, 1}, {7, 0}},
      {"left shoe dropped on its floor step", 1, 0, 0, {7, 2}, {7, 0}},
      {"left shoe kept", 0, 0, 1, {7, 2}, {7, 2}},
      {"left shoe option step", 0, 0, 0, {7, 0}, {7, 0}},
      {"second right shoe", 1, 0, 0, {6, 2}, {6, 2}},
      {"targets", 1, 1, 0, {2, 0}, {2, 0}},
      {"SgRP", 0, 0, 0, {8, 0}, {8, 0}},
  };
  // The tree is not restarted between cases, so each case sets all three inputs and its starting
  // step itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    app->askInitGroup()->setSeatPosition(c.seat);
    app->askOccGroup()->setOption(0, c.method);
    app->askShoeGroup(7)->setOption(2, c.left);
    app->setCurrentStepAt(c.from.first, c.from.second);
    // Confirms the starting step was taken before the correction is judged.
    ASSERT_EQ(position(), c.from);
    app->AdjustStepAfterImport();
    EXPECT_EQ(position(), c.to);
  }
}

// ---------------------------------------------------------------------------
// Legs added and removed through the groups

TEST_F(HpdNavigator, ChangeLegStatusAddsAndRemovesTheLeftAndSecondRightLegs) {
  // true toggles the left leg (group 7 option 2, leg 1); false toggles the second right leg (group
  // 6 option 4, leg 2).
  struct Case {
    const char* id;
    int seat;
    bool left;
    int group, option, leg;
    const char* parameter;
  } cases[] = {
      {"left leg of a driver", 0, true, 7, 2, 1, "position_left_shoe?"},
      {"second right leg of a passenger", 1, false, 6, 4, 2, "add_2nd_right_leg?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    app->askInitGroup()->setSeatPosition(c.seat);
    // The shoe is switched off and the model updated, so the leg starts out absent.
    app->askShoeGroup(c.group)->setOption(c.option, 0);
    ASSERT_EQ(app->UpdateModel(), 0);
    ASSERT_FALSE(legStatus(c.leg).second);
    // Adding switches the shoe on and computes it (the model is written).
    app->ChangeLegStatus(c.left);
    EXPECT_EQ(shoeOption(c.group, c.option), 1);
    EXPECT_EQ(parameter(c.parameter), "TRUE");
    EXPECT_TRUE(legStatus(c.leg).second);
    // Removing switches it off and updates the model.
    app->ChangeLegStatus(c.left);
    EXPECT_EQ(shoeOption(c.group, c.option), 0);
    EXPECT_EQ(parameter(c.parameter), "FALSE");
    EXPECT_FALSE(legStatus(c.leg).second);
  }
}

// The plan-view angle is asserted 0 first, so the left heel y is simply the SgRP y less 148.5. The
// SgRP group is 3 when option 0 is nonzero and 8 otherwise.
TEST_F(HpdNavigator, AnAddedLeftLegStandsBesideTheDriversSgrp) {
  app->askShoeGroup(7)->setOption(2, 0);
  ASSERT_EQ(app->UpdateModel(), 0);
  app->ChangeLegStatus(true);
  ASSERT_DOUBLE_EQ(occParam(1), 0.0);  // plan-view angle
  EXPECT_NEAR(shoeParam(7, 3), sgrpParam(occOption(0) != 0 ? 3 : 8, 2) - 148.5, 1e-6);
}

// ---------------------------------------------------------------------------
// Navigator actions in a run

class HpdNavigatorRun : public HpdNavigator {
 protected:
  // Edits hpd1 with the answers given: the welcome step passes with Next,
  // the answers follow, and the run ends with Cancel on the step then shown.
  int edit(const std::vector<json>& answers) {
    // hpd1 must already exist; findRule's result is used without a null check.
    tag_t feature = host::findRule(host::session().model.workPart, "hpd1")->feature;
    // The queue runs Next on the welcome step, then the given answers, then Cancel on the step
    // shown at that point.
    host::user().add({{"dialog", "WelcomeStep"}, {"do", "next"}});
    for (const json& a : answers) host::user().add(a);
    host::user().add({{"dialog", "WelcomeStep"}, {"do", "cancel"}});
    int status[3] = {0, 0, 0};
    // Returns edit_ui's result, which each caller expects to be MT_CANCEL.
    return ZR_HPDWIZ_edit_ui(feature, nullptr, status);
  }
  // The navigator value is either a root action's label or an object naming a node and an action.
  static json pick(const json& navigator) { return {{"dialog", "WelcomeStep"}, {"navigator", navigator}}; }
  // The report lines of hpd1 written to the listing window since `from`.
  static std::vector<std::string> listingFrom(std::size_t from) {
    const auto& l = host::session().listing;
    // from is clamped to the listing's size, so a listing shorter than from yields no lines.
    return std::vector<std::string>(l.begin() + static_cast<long>(std::min(from, l.size())), l.end());
  }
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  // The result each showing of a step dialog ended with, in order.
  static std::vector<int> dialogResults() {
    std::vector<int> results;
    // Only entries carrying both "dialog" and "result" count, one per showing of a step dialog.
    for (const auto& e : host::session().transcript)
      if (e.contains("dialog") && e.contains("result")) results.push_back(e["result"].get<int>());
    return results;
  }
};

TEST_F(HpdNavigatorRun, DisplayCurrentResultListsTheInstanceAndShowsTheStepAgain) {
  writeInstance();
  EXPECT_EQ(edit({pick("Display Current Result")}), MT_CANCEL);
  EXPECT_TRUE(listed("H-Point Design Tool Result: hpd1"));
  // Next on the welcome step, then 0 where the pick ended the showing and the step is shown again,
  // then Cancel.
  EXPECT_EQ(dialogResults(), (std::vector<int>{MT_NEXT, 0, MT_CANCEL}));
}

TEST_F(HpdNavigatorRun, DisplayActionsToggleTheParametersAndTwoDimensionsGoesToTheReport) {
  writeInstance({{"Display_Mode", "0"}, {"Reference_Set", "1"}});
  std::size_t from = host::session().listing.size();
  // Each display pick is followed by a listing, so the toggled values can be read from the listing
  // window.
  EXPECT_EQ(edit({pick("Normal Display"), pick("Display Current Result"), pick("2D Model Display"),
                  pick("Display Current Result")}),
            MT_CANCEL);
  std::vector<std::string> lines = listingFrom(from);
  EXPECT_TRUE(has(lines, "Reference_Set = 0"));
  EXPECT_TRUE(has(lines, "Display_Mode = 1"));
  // After "2D Model Display" the report step is shown.
  std::vector<std::string> intros;
  for (const auto& e : host::session().transcript)
    if (e.contains("dialog") && e.contains("items") && !e["items"].empty() && e["items"][0].contains("text"))
      intros.push_back(e["items"][0]["text"]);
  ASSERT_EQ(intros.size(), 6u);
  // rfind(prefix, 0) == 0 is a prefix test; showing 4 is the report step reached through "2D Model
  // Display".
  EXPECT_EQ(intros[3].rfind("This step allows you to choose the seating position", 0), 0u) << intros[3];
  EXPECT_EQ(intros[4].rfind("This step allows you to display the current result", 0), 0u) << intros[4];
}

TEST_F(HpdNavigatorRun, BreakingAssociationsClearsTheSheetNames) {
  writeInstance();
  setParameter("ExportAssociatedSheetName", "String", "\"out.csv\"");
  setParameter("ImportAssociatedSheetName", "String", "\"in.csv\"");
  std::size_t from = host::session().listing.size();
  EXPECT_EQ(edit({pick("Break Export Association"), pick("Display Current Result"),
                  pick("Break Import Association"), pick("Display Current Result")}),
            MT_CANCEL);
  std::vector<std::string> lines = listingFrom(from);
  ASSERT_GE(lines.size(), 2u);
  std::size_t second = 0;
  // Starts at 1 and keeps the last header found, so with two listings this marks where the second
  // one begins.
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i] == "H-Point Design Tool Result: hpd1") second = i;
  ASSERT_GT(second, 0u);
  std::vector<std::string> first(lines.begin(), lines.begin() + static_cast<long>(second));
  std::vector<std::string> last(lines.begin() + static_cast<long>(second), lines.end());
  EXPECT_TRUE(has(first, "ExportAssociatedSheetName = \"\""));
  EXPECT_TRUE(has(first, "ImportAssociatedSheetName = \"in.csv\""));
  EXPECT_TRUE(has(last, "ImportAssociatedSheetName = \"\""));
  // A cancelled edit undoes what the actions changed.
  EXPECT_EQ(parameter("ExportAssociatedSheetName"), "\"out.csv\"");
}

TEST_F(HpdNavigatorRun, AnInactiveActionCannotBePicked) {
  writeInstance();
  // No Cancel is queued, because picking the inactive action raises ScriptError and the run never
  // returns normally.
  host::user().add({{"dialog", "WelcomeStep"}, {"do", "next"}});
  host::user().add(pick("Break Export Association"));
  tag_t feature = host::findRule(host::session().model.workPart, "hpd1")->feature;
  int status[3] = {0, 0, 0};
  try {
    ZR_HPDWIZ_edit_ui(feature, nullptr, status);
    ADD_FAILURE() << "the inactive action was carried out";
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(e.what(),
                 "dialog \"WelcomeStep\": navigator action \"Break Export Association\" of the root node is not "
                 "available");
  }
  // Drops the answers the aborted run left, so TearDown's check passes.
  host::user().clear();
}

TEST_F(HpdNavigatorRun, ExportToSpreadsheetRunsTheExportDialog) {
  writeInstance();
  std::string file = tempFile("run_export.csv");
  // Removed first so only this run's export can supply the UNIT row.
  std::remove(file.c_str());
  EXPECT_EQ(edit({pick("Export to Spreadsheet"),
                  {{"dialog", "Export to Spreadsheet"}, {"set", {{"Spreadsheet Name", file}}}, {"do", "ok"}}}),
            MT_CANCEL);
  EXPECT_NE(readFile(file).find("UNIT,"), std::string::npos);
}

TEST_F(HpdNavigatorRun, UpdateImportAssociationImportsTheAssociatedFile) {
  writeInstance();
  std::string file = writeFile("assoc.csv", driverFile());
  // The path is stored as a quoted string literal, as the parameter expects.
  setParameter("ImportAssociatedSheetName", "String", ("\"" + file + "\"").c_str());
  std::string exported = tempFile("after_import.csv");
  std::remove(exported.c_str());
  EXPECT_EQ(edit({pick("Update Import Association"), pick("Export to Spreadsheet"),
                  {{"dialog", "Export to Spreadsheet"}, {"set", {{"Spreadsheet Name", exported}}}, {"do", "ok"}}}),
            MT_CANCEL);
  std::string text = readFile(exported);
  // Exported values equal to the file's L31 and UPPER_LLT show that the association import reached
  // the groups.
  EXPECT_NE(text.find("L31,SgRP X,3010"), std::string::npos) << text;
  EXPECT_NE(text.find("UPPER_LLT,Upper leg length,450"), std::string::npos) << text;
}

TEST_F(HpdNavigatorRun, TogglingALegTwiceFromItsShoeNodeRestoresIt) {
  writeInstance();
  std::vector<tag_t> right = legObjects(0);
  ASSERT_FALSE(right.empty());
  // Two separate edits, each cancelled; the blank status set by Hide and Show remains after each
  // cancelled run.
  EXPECT_EQ(edit({pick({{"node", "Accelerator Shoe"}, {"action", "Hide"}})}), MT_CANCEL);
  for (tag_t t : right) EXPECT_EQ(blankOf(t), 1) << t;
  EXPECT_EQ(edit({pick({{"node", "Accelerator Shoe"}, {"action", "Show"}})}), MT_CANCEL);
  for (tag_t t : right) EXPECT_EQ(blankOf(t), 0) << t;
}

}  // namespace navigator_test
