// The vehicle packaging wizard's application: its classes with their stored
// values, the tree of three groups, the load of the part's vehicle packaging
// instance, and the seat a run hands over.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zr_wiz_transaction.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/part.h"
#include "host/wizard.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saepgwiz_occ.h"
#include "packaging/zr_saepgwiz_report.h"
#include "packaging/zr_saepgwiz_seat.h"
#include "packaging/zr_saepgwiz_vehicle.h"
#include "tests/registration_table.h"
#include "tests/transcript_util.h"

namespace saepgwiz_app_test {

using Corvane::ZR_SAEPGWIZ_app;

class SaepgwizApp : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("vehicle", PART_UNITS_MM);
    KBL_init_part(part);
  }
  void TearDown() override {
    // Any test that deletes app itself must set it to nullptr or build a new one before it
    // returns; otherwise the object is deleted a second time here.
    if (app) OM_delete_object(app);
    host::resetSession();
  }
  // Builds parallel name and value arrays from the pairs and creates one child rule of ruleClass
  // under "Root:" in the part. Values are written as rule source, so text is quoted inside the
  // string, as in "\"V1\"", while numbers and brace lists such as "{0, 1}" are written bare.
  void addRule(const char* name, const char* ruleClass, std::initializer_list<std::pair<const char*, std::string>> p) {
    std::vector<const char*> names, values;
    for (const auto& q : p) {
      names.push_back(q.first);
      // The c_str pointers stay valid until the call below, because the initializer_list and its
      // strings live to the end of the caller's full expression.
      values.push_back(q.second.c_str());
    }
    // Because this ASSERT sits in a void helper, a non-zero return records a failure and leaves
    // only the helper. The calling test keeps running without the rule.
    ASSERT_EQ(ZR_RL_create_child_rule(part, "Root:", name, ruleClass, static_cast<int>(names.size()), names.data(),
                                      values.data()),
              0);
  }
  // Build and init are both needed to load state. Init fills the groups from the part's vehicle
  // instance or from the session defaults. Tests that check only titles and the tree call
  // ZR_SAEPGWIZ_build_app alone and skip this.
  ZR_SAEPGWIZ_app* start(int mode) {
    app = ZR_SAEPGWIZ_build_app(mode);
    ZR_SAEPGWIZ_init_app(app);
    return app;
  }
  Corvane::ZR_SAEPGWIZ_vehicle_group* vehicle() const {
    // The static_cast depends on the group at each index constant having the matching class. A
    // mismatched index gives undefined behaviour instead of a clean failure.
    return static_cast<Corvane::ZR_SAEPGWIZ_vehicle_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_VEHICLE_GROUP));
  }
  Corvane::ZR_SAEPGWIZ_occ_group* occupants() const {
    return static_cast<Corvane::ZR_SAEPGWIZ_occ_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_OCC_GROUP));
  }
  Corvane::ZR_SAEPGWIZ_report_group* report() const {
    return static_cast<Corvane::ZR_SAEPGWIZ_report_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_REPORT_GROUP));
  }
  std::string ruleName() const {
    // askRuleName writes into a caller buffer of ZR_SAEPGWIZ_TEXT_SIZE chars. The result is copied
    // out so it outlives the stack buffer.
    char name[ZR_SAEPGWIZ_TEXT_SIZE];
    app->askRuleName(name);
    return name;
  }

  tag_t part = NULL_TAG;
  ZR_SAEPGWIZ_app* app = nullptr;
};

// The expected parent class, class number and attribute descriptor strings for each class are
// compared as given. The three step classes declare no attributes of their own.
TEST(SaepgwizRegistration, EveryClassRegistersUnderTheSchemaWithItsNumberAndAttributes) {
  testutil::expectClasses(
      "Corvane::ZR_SAEPGWIZ",
      {
          {"Corvane::ZR_SAEPGWIZ_app",
           "Corvane::ZR_WIZ_app",
           0x80000014,
           {"rule_name:80000000:13:201:0", "SprshtName:80000001:13:201:0", "ShtInstRow:80000004:3:201:ffffffff",
            "ShtInstPos:80000005:3:201:ffffffff", "ShtInstances:80000006:13:201:ffffffff",
            "TavomanagerMode:80000002:3:1:0", "nShtInstance:80000003:3:1:0"}},
          {"Corvane::ZR_SAEPGWIZ_vehicle_group",
           "Corvane::ZR_WIZ_step_group",
           0x80000015,
           {"Class:80000007:3:1:0", "TransType:80000008:3:1:0", "Side:80000009:3:1:0", "RowNum:8000000a:3:1:0",
            "PosNum:8000000b:3:1:0"}},
          {"Corvane::ZR_SAEPGWIZ_occ_group",
           "Corvane::ZR_WIZ_step_group",
           0x80000016,
           {"OccInst:8000000f:13:201:0", "Row:8000000c:3:1:0", "Pos:8000000d:3:1:0", "IsEditOcc:8000000e:0:1:0"}},
          {"Corvane::ZR_SAEPGWIZ_report_group",
           "Corvane::ZR_WIZ_step_group",
           0x80000017,
           {"HeadStr:80000011:13:201:4", "Remarks:80000013:13:201:ffffffff", "nRemarks:80000012:3:1:0",
            "JobHead:80000010:0:1:0"}},
          {"Corvane::ZR_SAEPGWIZ_vehicle_step", "Corvane::ZR_WIZ_design_step", 0x80000018, {}},
          {"Corvane::ZR_SAEPGWIZ_occ_step", "Corvane::ZR_WIZ_design_step", 0x80000019, {}},
          {"Corvane::ZR_SAEPGWIZ_report_step", "Corvane::ZR_WIZ_design_step", 0x8000001a, {}},
      });
}

TEST_F(SaepgwizApp, TheTreeHasThreeGroupsOfOneStep) {
  const struct {
    const char* group;
    const char* icon;
    const char* banner;
    const char* step;
    const char* bitmap;
    const char* intro;
  } rows[] = {
      {"vehicle setting", "vehicle_class_sc.bmp", "vehicle_class_bc.bmp", "vehicle setting", "vehicle_class_sc.bmp",
       "This step allows you to define vehicle setting parameters."},
      {"Occupant List", "geometry_manikin_sc.bmp", "geometry_manikin_bc.bmp", "occupant list",
       "geometry_manikin_sc.bmp",
       "This step allows you to create or modify the occupants in each designated seating position."},
      {"Report", "report_sc.bmp", "sw_step_report.bmp", "report", "report_sc.bmp",
       "This step allows you to generate a report. "},
  };
  // Mode 0 on a part with no vehicle instance gives the "Create" title and a non-edit app.
  app = ZR_SAEPGWIZ_build_app(0);
  EXPECT_STREQ(app->askTitle(), "Create Vehicle Packaging");
  EXPECT_STREQ(app->askLabel(), "Vehicle Packaging");
  EXPECT_STREQ(app->askSmallBitmap(), "sphere_sc.bmp");
  EXPECT_STREQ(app->askBannerBitmap(), "wizard_vpack.bmp");
  EXPECT_FALSE(app->isEdit());
  ASSERT_EQ(app->askNumGroups(), ZR_SAEPGWIZ_GROUP_COUNT);
  for (int i = 0; i < ZR_SAEPGWIZ_GROUP_COUNT; ++i) {
    SCOPED_TRACE(rows[i].group);
    Corvane::WIZARD_step_group* g = app->getGroupAtIndex(i);
    EXPECT_STREQ(g->askLabel(), rows[i].group);
    EXPECT_STREQ(g->askIcon(), rows[i].icon);
    EXPECT_STREQ(g->askBannerIcon(), rows[i].banner);
    EXPECT_FALSE(g->askFlag());
    ASSERT_EQ(g->askNumSteps(), 1);
    Corvane::ZR_WIZ_design_step* s = app->askStepOfGroup(i);
    EXPECT_STREQ(s->askLabel(), rows[i].step);
    EXPECT_STREQ(s->askBitmap(), rows[i].bitmap);
    // Setting 0 is expected to be 1 only for the first group's step, the vehicle setting, and 0
    // for the other two.
    EXPECT_EQ(s->askSetting(0), i == 0 ? 1 : 0);
    EXPECT_FALSE(s->askResult());
    const char** intro = nullptr;
    int count = 0;
    s->askIntro(&intro, &count);
    // Each step's intro has exactly two lines, and the second is empty.
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(intro[0], rows[i].intro);
    EXPECT_STREQ(intro[1], "");
  }
  OM_delete_object(app);
  // An edit, or a part that holds a vehicle already, edits it.
  app = ZR_SAEPGWIZ_build_app(1);
  EXPECT_STREQ(app->askTitle(), "Edit Vehicle Packaging");
  EXPECT_TRUE(app->isEdit());
  OM_delete_object(app);
  addRule("packaging_guideline1", ZR_SAEPGWIZ_VEHICLE_CLASS, {{"vehicle_class", "1"}});
  app = ZR_SAEPGWIZ_build_app(0);
  EXPECT_STREQ(app->askTitle(), "Edit Vehicle Packaging");
  // The part's vehicle changes only the title. isEdit still follows the build mode, so mode 0
  // stays false even though the title says "Edit".
  EXPECT_FALSE(app->isEdit());
}

// Without a vehicle the run takes the general defaults and a new automatic
// name; with one it loads everything the instance holds.
TEST_F(SaepgwizApp, ARunStartsFromTheDefaultsOrFromThePartsVehicle) {
  // With no vehicle instance, these session values become the loaded defaults. After start(0) each
  // one is read back unchanged, for example rowCount 6 comes back as askRowNum 6.
  host::session().vehicle.vehicleClass = 1;
  host::session().vehicle.transmissionType = 1;
  host::session().vehicle.driverSide = 1;
  host::session().vehicle.rowCount = 6;
  host::session().vehicle.positionsPerRow = 2;
  start(0);
  // With no vehicle rule in the part, the run gets this automatic name.
  EXPECT_EQ(ruleName(), "kz_zr_sae_packaging_guideline1");
  EXPECT_EQ(vehicle()->askClass(), 1);
  EXPECT_EQ(vehicle()->askTransType(), 1);
  EXPECT_EQ(vehicle()->askDriverSide(), 1);
  EXPECT_EQ(vehicle()->askRowNum(), 6);
  EXPECT_EQ(vehicle()->askPosNum(), 2);
  OM_delete_object(app);
  app = nullptr;

  // Parameter names must match the rule class exactly as spelled here. Strings carry their own
  // quotes, and lists use brace syntax.
  addRule("guide", ZR_SAEPGWIZ_VEHICLE_CLASS,
          {{"vehicle_class", "1"}, {"transmission_type", "0"}, {"driver_side", "0"}, {"row_acount", "7"},
           {"pos_acount", "4"}, {"job_header?", "True"}, {"vehicle_code", "\"V1\""}, {"analyst", "\"Ann\""},
           {"department", "\"Body\""}, {"date", "\"today\""}, {"comments", "{\"one\", \"two\"}"},
           {"spreadsheet_path", "\"/data/seats.xls\""}, {"sht_instance_row", "{0, 1}"},
           {"sht_instance_pos", "{0, 2}"}, {"sht_instances", "{\"occ_a\", \"occ_b\"}"}, {"tavomanager_mode", "1"}});
  start(1);
  // A loaded run keeps the instance's own name, "guide", not an automatic one.
  EXPECT_EQ(ruleName(), "guide");
  EXPECT_EQ(vehicle()->askClass(), 1);
  EXPECT_EQ(vehicle()->askTransType(), 0);
  EXPECT_EQ(vehicle()->askDriverSide(), 0);
  EXPECT_EQ(vehicle()->askRowNum(), 7);
  EXPECT_EQ(vehicle()->askPosNum(), 4);
  bool on = false;
  // askJobHead fills four caller buffers in parameter order: vehicle_code, analyst, department,
  // date. So slot 0 gets "V1" and slot 3 gets "today", with the rule quotes stripped.
  char texts[4][ZR_SAEPGWIZ_TEXT_SIZE];
  char* header[4] = {texts[0], texts[1], texts[2], texts[3]};
  report()->askJobHead(&on, header);
  EXPECT_TRUE(on);
  EXPECT_STREQ(texts[0], "V1");
  EXPECT_STREQ(texts[3], "today");
  int count = 0;
  // Only the count is read here, with no buffer for the remark texts. It is 2 because the comments
  // list has two entries.
  report()->askRemarks(&count, nullptr);
  EXPECT_EQ(count, 2);
  char* path = app->askSprshtName();
  EXPECT_STREQ(path, "/data/seats.xls");
  // The returned path is freed with SM_free, so the caller owns the copy.
  SM_free(path);
  EXPECT_EQ(app->askTavomanagerMode(), 1);
  sht_instance_data_t sheet;
  app->askShtInstances(&sheet);
  // Each stored list gives one column, and index 1 is the second entry: row 1 from {0, 1},
  // position 2 from {0, 2}, and name "occ_b".
  ASSERT_EQ(sheet.count, 2);
  EXPECT_EQ(sheet.rows[1], 1);
  EXPECT_EQ(sheet.positions[1], 2);
  EXPECT_STREQ(sheet.names[1], "occ_b");
  // The arrays filled by askShtInstances are released only through this call.
  ZR_SAEPGWIZ_free_sht_instances(&sheet);
}

// Two vehicle packaging instances: nothing is loaded from either.
TEST_F(SaepgwizApp, TwoVehiclesLoadNothing) {
  addRule("guide_a", ZR_SAEPGWIZ_VEHICLE_CLASS, {{"vehicle_class", "1"}, {"row_acount", "7"}});
  addRule("guide_b", ZR_SAEPGWIZ_VEHICLE_CLASS, {{"vehicle_class", "1"}, {"row_acount", "6"}});
  start(1);
  // When the vehicle instance is ambiguous, the name stays empty and the row count stays 0 rather
  // than taking 7 or 6 from either rule.
  EXPECT_EQ(ruleName(), "");
  EXPECT_EQ(vehicle()->askRowNum(), 0);
}

// An edit hand-off names its occupant's feature; one whose occupant is gone
// says so and stops the hand-off, and nothing else is edited instead.
TEST_F(SaepgwizApp, AnEditHandOffNeedsItsOccupant) {
  addRule("occupant_packaging1", ZR_SAEPGWIZ_OCCUPANT_CLASS, {{"layout_row", "1"}, {"layout_pos", "2"}});
  start(0);
  // Sets the occupant group's row, position, edit flag and instance name directly, without running
  // the step.
  occupants()->setRowPos(1, 2);
  occupants()->setIsEditOcc(true);
  occupants()->setOccInst("occupant_packaging1");
  int row = -1, position = -1;
  bool edit = false;
  tag_t occupant = NULL_TAG;
  // On success the hand-off copies the group's row and position, its edit flag, and the feature
  // tag of the named occupant rule.
  ZR_SAEPGWIZ_ask_occupant_handoff(app, &row, &position, &edit, &occupant);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(position, 2);
  EXPECT_TRUE(edit);
  EXPECT_EQ(occupant, host::findRule(part, "occupant_packaging1")->feature);
  // A successful hand-off leaves a resume pending, and it records the selected seat as the same
  // row 1 and position 2.
  EXPECT_TRUE(ZR_SAEPGWIZ_take_resume());
  int seatRow = -1, seatPosition = -1;
  ZR_SAEPGWIZ_ask_selected_seat(&seatRow, &seatPosition);
  EXPECT_EQ(seatRow, 1);
  EXPECT_EQ(seatPosition, 2);

  // An unknown name and an empty name are both treated as an occupant that is gone.
  for (const char* gone : {"occupant_packaging9", ""}) {
    SCOPED_TRACE(gone);
    host::session().transcript.clear();
    // Queues the user's OK press for the single "Edit Occupant" message the failure shows.
    host::user().add({{"message", "Edit Occupant"}, {"press", "OK"}});
    occupants()->setOccInst(gone);
    // The sentinel 77 shows that a failed hand-off never writes the occupant output.
    tag_t kept = 77;
    EXPECT_THROW(ZR_SAEPGWIZ_ask_occupant_handoff(app, &row, &position, &edit, &kept), tessun::ReportedFailure);
    EXPECT_EQ(kept, 77u);
    // A failed hand-off leaves no run to open at the occupant list.
    EXPECT_FALSE(ZR_SAEPGWIZ_take_resume());
    const std::vector<testutil::Message> shown = testutil::messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Edit Occupant");
  }
}

// The root node offers the import always and the report once the vehicle
// exists; every group offers "Edit" for its own step.
TEST_F(SaepgwizApp, TheNavigatorActions) {
  // The app is built once, before the vehicle rule exists.
  start(0);
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists);
    // The rule is added after start, so the second pass shows that createRootNode reads the part
    // on every call rather than state cached at init.
    if (exists) addRule("guide", ZR_SAEPGWIZ_VEHICLE_CLASS, {{"vehicle_class", "0"}});
    WIZ_wiznav_root_node_s root;
    app->createRootNode(&root);
    ASSERT_EQ(root.numActions, 2);
    EXPECT_STREQ(root.actions[0].label, "Import from Spreadsheet");
    EXPECT_TRUE(root.actions[0].flags & WIZ_3MB_ENABLED);
    EXPECT_STREQ(root.actions[1].label, "Display Current Result");
    EXPECT_EQ((root.actions[1].flags & WIZ_3MB_ENABLED) != 0, exists);
    for (int i = 0; i < 2; ++i) {
      // Each action's label and client record, and then the action array itself, are allocated for
      // the caller and freed here with SM_free.
      SM_free(const_cast<char*>(root.actions[i].label));
      SM_free(root.actions[i].client);
    }
    SM_free(root.actions);
  }
  for (int g = 0; g < ZR_SAEPGWIZ_GROUP_COUNT; ++g) {
    SCOPED_TRACE(g);
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    ASSERT_EQ(group->askNumMb3Actions(), 1);
    WIZ_wiznav_3mb_action_s* actions = group->askMb3Actions();
    EXPECT_STREQ(actions[0].label, "Edit");
    // The client record ties the "Edit" action to its own group index. Root is false, which
    // separates it from the root node's actions.
    const auto* record = static_cast<const ZR_SAEPGWIZ_action_s*>(actions[0].client);
    EXPECT_EQ(record->group, g);
    EXPECT_FALSE(record->root);
    SM_free(actions[0].client);
    SM_free(actions);
  }
  // Without a running wizard the action says why it can't jump.
  host::user().add({{"message", "Can Not Jump to Specified Step"}, {"press", "OK"}});
  // The record is built by hand, with no wizard running, so the callback can only report that it
  // cannot jump and waits for the queued OK.
  ZR_SAEPGWIZ_action_s record = {1, 0, 0, false};
  ZR_SAEPGWIZ_nav_action_cb(&record);
  EXPECT_EQ(testutil::messages().back().title, "Can Not Jump to Specified Step");
}

}  // namespace saepgwiz_app_test
