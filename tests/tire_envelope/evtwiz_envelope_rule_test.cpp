// The tire envelope's rule instance: the finish writes %kz_zr_evt_envelope
// with every input as a child parameter of its class, escapes texts
// whole, reports a rule it cannot write in the "Error" dialog with the
// part as it was before the finish, and an edit reads every input back
// into a fresh wizard, the profile table kept within its bounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/zr_library_state.h"
#include "host/internal/error.h"
#include "host/internal/model.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/vehicle.h"
#include "tests/answer_util.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_envelope_rule.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_ui.h"

namespace evtwiz_envelope_rule_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

constexpr const char* kName = "%Tire_Envelope_0";

template <class T>
T* groupOf(ZR_EVTWIZ_app* app, int g) {
  return dynamic_cast<T*>(app->getGroupAtIndex(g));
}
template <class T>
T* stepOf(ZR_EVTWIZ_app* app, int g, int s) {
  return dynamic_cast<T*>(app->getGroupAtIndex(g)->getStepAtIndex(s));
}

class EvtEnvelopeRule : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part = host::newPart("front", 0);
    KBL_init_part(part);
    // The suspension records outlive a launch: start every test from the
    // library's first state, whatever an earlier test left in them.
    ZR_reset_library_state();
    ZR_EVTWIZ_reset_module_state();
    app = newApp();
  }
  void TearDown() override {
    ZR_EVTWIZ_current_app = nullptr;
    if (app) OM_delete_object(app);
    if (other) OM_delete_object(other);
    host::resetSession();
  }
  ZR_EVTWIZ_app* newApp() {
    ZR_EVTWIZ_app* a = testutil::buildEvtwizTree();
    a->setEnvelopeName(kName);
    a->setMode(0);
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    a->setVehicleCsys(origin, matrix);
    return a;
  }
  tag_t object(int type, const char* name) {
    host::Entity e;
    e.type = type;
    e.name = name;
    return host::addObject(part, e);
  }
  // A wizard holding a 2D profile tire swept by a MacPherson template with
  // its stabilizer bar, driver graph 4, offsets and the clearance browser.
  void fill(ZR_EVTWIZ_app* a) {
    auto* welcome = groupOf<ZR_EVTWIZ_wel_group>(a, 0);
    welcome->setMotionEnvelope(true);
    welcome->setClearanceBrowser(true);
    const char* comment[] = {"front \"left\" wheel", "c:\\tires\\r17"};
    welcome->setComment(2, comment);
    groupOf<ZR_EVTWIZ_study_group>(a, 1)->setPartOption(1);
    stepOf<ZR_EVTWIZ_part_step>(a, 1, 0)->setStudyPart("tire_study.prt");
    stepOf<ZR_EVTWIZ_part_step>(a, 1, 0)->setStudyPartUnit(1);
    stepOf<ZR_EVTWIZ_master_step>(a, 1, 1)->setMasterPart("front_end.prt");
    auto* obj = groupOf<ZR_EVTWIZ_obj_group>(a, 2);
    obj->setDefinition(1);
    const tag_t curves[] = {object(host::kTypeCurve, "profile_a"), object(host::kTypeCurve, "profile_b")};
    obj->setProfileCurves(2, curves);
    obj->setWheelOffset(12.5);
    obj->setTireCSYS(object(host::kTypeCsys, "tire_csys"));
    stepOf<ZR_EVTWIZ_profile_step>(a, 2, 3)->setProfileOption(1);
    stepOf<ZR_EVTWIZ_profile_step>(a, 2, 3)->setProfilePart("profiles.prt");
    stepOf<ZR_EVTWIZ_profile_step>(a, 2, 3)->setSelIndex(2);
    auto* wheel = stepOf<ZR_EVTWIZ_wheel_step>(a, 2, 4);
    wheel->setRimOption(3);
    wheel->setRimDiameter(431.8);
    wheel->setRimMirror(true);
    auto* motion = groupOf<ZR_EVTWIZ_motion_group>(a, 3);
    motion->setMotionOption(3);
    motion->setTemplateType(0);
    motion->setScenarioSave(true);
    motion->setMotionFile("spindles.txt");
    motion->setScenarioName("scen_front_0");
    sMacpherson_Suspension* mac = ZR_EVTWIZ_ask_macpherson();
    mac->bottom_of_strut[0] = 100;
    mac->ball_joint[1] = -650;
    mac->opposite_bushing[2] = 33;
    mac->origin_mplane[0] = 1;
    mac->vector_mplane[1] = 1;
    mac->use_stabilizer_bar = 1;
    mac->symmetic_bushing = 1;
    const tag_t center[] = {object(host::kTypeLine, "stab_center")};
    const tag_t right[] = {object(host::kTypeLine, "stab_right")};
    stepOf<ZR_EVTWIZ_stabilizer_step>(a, 3, 5)->setCenterLineCurves(1, center);
    stepOf<ZR_EVTWIZ_stabilizer_step>(a, 3, 5)->setRightLineCurves(1, right);
    stepOf<ZR_EVTWIZ_selection_step>(a, 3, 1)->setSelIndex(0);
    auto* driver = stepOf<ZR_EVTWIZ_driver_step>(a, 3, 9);
    driver->setGraphNo(4);
    driver->setSteeringJointName("J_RACK");
    driver->setJouceJointName("J_STRUTCENTER");
    driver->setXtoY(true);
    driver->setSteering(30, -30, 3);
    driver->setJouce(80, -70, 2);
    driver->setLocationA(0.25);
    driver->setLocationB(0.75);
    ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
    results->spindle_point[0] = 1500;
    results->wheel_point[1] = -800;
    stepOf<ZR_EVTWIZ_smooth_step>(a, 4, 0)->setConCavSensi(0.3);
    stepOf<ZR_EVTWIZ_angle_step>(a, 4, 1)->setStartAngle(-45);
    stepOf<ZR_EVTWIZ_angle_step>(a, 4, 1)->setEndAngle(225);
    auto* offsets = stepOf<ZR_EVTWIZ_offset_step>(a, 4, 2);
    offsets->setEnvelopeOffset(true);
    offsets->setCustomerOffset(true);
    offsets->setOffset(1, 2, 3, 4, 5, 6);
    stepOf<ZR_EVTWIZ_finish_step>(a, 7, 0)->setOutputListWin(false);
    const tag_t comps[] = {object(host::kTypeSolid, "fender"), object(host::kTypeSolid, "strut")};
    groupOf<ZR_EVTWIZ_clearance_group>(a, 6)->setCompObjs(2, comps);
    stepOf<ZR_EVTWIZ_clearance_step>(a, 6, 0)->setClrObjFilter(1);
    const double zones[] = {5, 7.5};
    stepOf<ZR_EVTWIZ_zone_step>(a, 6, 1)->setClearanceZoneOffset(2, zones);
    ZR_EVTWIZ_profile_table_s* table = ZR_EVTWIZ_ask_profile_table();
    const double p1[3] = {0, 300, 0}, p2[3] = {100, 310, 0}, p3[3] = {110, 250, 0};
    ZR_EVTWIZ_add_profile_point(table, p1);
    ZR_EVTWIZ_add_profile_point(table, p2);
    ZR_EVTWIZ_add_profile_point(table, p3);
    const double section[] = {5, 6, 7};
    ZR_EVTWIZ_add_section(table, 0, 3, section);
    ZR_EVTWIZ_add_section(table, 90, 3, section);
  }
  void finish(ZR_EVTWIZ_app* a) {
    ZR_EVTWIZ_current_app = a;
    testutil::scripted([&] {
      a->onFinish();
      return 0;
    });
    ZR_EVTWIZ_current_app = nullptr;
  }
  const host::RuleInstance* envelope() { return host::findRule(part, kName); }
  // A second wizard, `other`, loaded in edit mode from the written envelope
  // with the module's records reset first; it is the current application.
  void editWritten() {
    ZR_EVTWIZ_reset_module_state();
    other = newApp();
    other->setEnvelopeName("");
    ZR_EVTWIZ_current_app = other;
    testutil::scripted([&] {
      ZR_EVTWIZ_read_envelope_rule(other, 1, envelope()->tag);
      return 0;
    });
  }
  std::string value(const char* name) {
    const std::string* v = envelope() ? host::ruleValue(*envelope(), name) : nullptr;
    return v ? *v : "<none>";
  }
  std::vector<std::string> childNames() {
    std::vector<std::string> out;
    if (envelope())
      for (const host::RuleParam& q : envelope()->params)
        if (q.child) out.push_back(q.name);
    return out;
  }
  tag_t part = NULL_TAG;
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_app* other = nullptr;
};

TEST_F(EvtEnvelopeRule, TheFinishWritesTheInstanceAndEveryInputAsAChildParameter) {
  fill(app);
  finish(app);
  ASSERT_NE(envelope(), nullptr);
  EXPECT_EQ(envelope()->ruleClass, "%kz_zr_evt_envelope");
  EXPECT_TRUE(testutil::events("exception").empty());
  // The instance's own value.
  // Each line quoted, the last followed by a single blank before " }".
  EXPECT_EQ(value("comment"), "{ \"front \\\"left\\\" wheel\", \"c:\\\\tires\\\\r17\"  }");
  EXPECT_EQ(value("tire_points").substr(0, 2), "{ ");
  EXPECT_EQ(value("offvalues"), "{ { 0.000000, 5.000000, 6.000000, 7.000000 }, { 90.000000, 5.000000, 6.000000, 7.000000 } }");
  EXPECT_EQ(value("layer_option"), "1");
  EXPECT_EQ(value("surface_layer"), "101");
  EXPECT_EQ(value("trim_dist_spindle"), "75.000000");
  EXPECT_EQ(value("stored_motion_file"), "<none>");  // no such file

  struct Row {
    const char* name;
    std::string literal;
  };
  const std::string fender = std::to_string(testutil::objectTag("fender"));
  const std::string strut = std::to_string(testutil::objectTag("strut"));
  const std::vector<Row> rows = {
      {"evt_wel_group_motionenvelope", "TRUE"},
      {"evt_wel_group_clearancebrowser", "TRUE"},
      {"evt_study_group_partoption", "1"},
      {"evt_part_step_studypartunit", "1"},
      {"evt_part_step_studypartname", "\"tire_study.prt\""},
      {"evt_part_step_masterpart", "\"front_end.prt\""},
      {"evt_obj_group_definition", "1"},
      {"evt_profile_step_profileoption", "1"},
      {"evt_profile_step_profilepart", "\"profiles.prt\""},
      {"evt_profile_step_selindex", "2"},
      {"evt_wheel_step_rimoption", "3"},
      {"rim_diameter", "431.800000"},
      {"mirror_flag", "TRUE"},
      {"evt_obj_group_profilecurves", "{ " + std::to_string(testutil::objectTag("profile_a")) + ", " +
                                          std::to_string(testutil::objectTag("profile_b")) + " }"},
      {"wheel_cl_offset", "12.500000"},
      {"evt_obj_group_tirecsys", "{ " + std::to_string(testutil::objectTag("tire_csys")) + " }"},
      {"evt_motion_group_motionoption", "3"},
      {"evt_motion_group_templatetype", "0"},
      {"evt_motion_group_savescen_template", "TRUE"},
      {"evt_mac_susp_bottom_of_strut", "point(100.000000,0.000000,0.000000)"},
      {"evt_mac_susp_ball_joint", "point(0.000000,-650.000000,0.000000)"},
      {"evt_mac_susp_opposite_bushing", "point(0.000000,0.000000,33.000000)"},
      {"evt_mac_susp_origin_mplane", "point(1.000000,0.000000,0.000000)"},
      {"evt_mac_susp_vector_mplane", "vector(0.000000,1.000000,0.000000)"},
      {"evt_mac_susp_use_stabilizer_bar", "TRUE"},
      {"evt_mac_susp_symmetic_inner_joint", "FALSE"},
      {"evt_mac_susp_symmetic_bushing", "TRUE"},
      {"evt_stabilizer_step_centerlinecurves", "{ " + std::to_string(testutil::objectTag("stab_center")) + " }"},
      {"evt_stabilizer_step_rightlinecurves", "{ " + std::to_string(testutil::objectTag("stab_right")) + " }"},
      {"motion_file", "\"spindles.txt\""},
      {"evt_motion_group_scenarioname", "\"scen_front_0\""},
      {"evt_selection_step_selindex", "0"},
      {"evt_driver_step_graphno", "4"},
      {"evt_driver_step_steerjointname", "\"J_RACK\""},
      {"evt_driver_step_joucejointname", "\"J_STRUTCENTER\""},
      {"evt_driver_step_x_y", "TRUE"},
      {"evt_driver_step_steeringsteps", "3"},
      {"evt_driver_step_steeringupper", "30.000000"},
      {"evt_driver_step_steeringlower", "-30.000000"},
      {"evt_driver_step_joucesteps", "2"},
      {"evt_driver_step_jouceupper", "80.000000"},
      {"evt_driver_step_joucelower", "-70.000000"},
      {"evt_driver_step_location_a", "0.250000"},
      {"evt_driver_step_location_b", "0.750000"},
      {"evt_driver_step_spindlepoint", "point(1500.000000,0.000000,0.000000)"},
      {"evt_driver_step_wheelpoint", "point(0.000000,-800.000000,0.000000)"},
      {"concav_sens", "0.300000"},
      {"radial_angstart", "-45.000000"},
      {"radial_angend", "225.000000"},
      {"envelope_offset", "TRUE"},
      {"customer_offset", "TRUE"},
      {"evt_offset_step_offsetleft", "1.000000"},
      {"evt_offset_step_offsetup", "2.000000"},
      {"evt_offset_step_offsetright", "3.000000"},
      {"evt_offset_step_offsetbottom", "4.000000"},
      {"evt_offset_step_offsetinboard", "5.000000"},
      {"evt_offset_step_offsetoutboard", "6.000000"},
      {"evt_finish_step_outputlistwin", "FALSE"},
      {"evt_analysis_group_newtirebody", "FALSE"},
      {"evt_clearance_group_compobjs", "{ " + fender + ", " + strut + " }"},
      {"evt_clearance_step_clrfilter", "1"},
      {"evt_zone_step_zone_offset", "{5.000000,7.500000}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(value(row.name), row.literal);
  }
  // Nothing else is written: no location percentage beside graph 4's
  // locations, no sketch, no spindle file lists, no solids.
  for (const char* absent : {"evt_driver_step_locpercent", "evt_driver_step_sketch", "evt_motion_group_spindles",
                             "evt_object_step_objfilter", "evt_clearance_group_solidobjs",
                             "evt_tirebody_step_tirepartname", "evt_driver_step_xy_value"}) {
    SCOPED_TRACE(absent);
    EXPECT_EQ(value(absent), "<none>");
  }
  // The first rows in the order they were written.
  const std::vector<std::string> children = childNames();
  ASSERT_GE(children.size(), 4u);
  EXPECT_EQ(children[0], "evt_wel_group_motionenvelope");
  EXPECT_EQ(children.back(), "evt_zone_step_zone_offset");
  // The finish's mark is gone, its work joins the caller's undo step; the
  // next envelope takes the next number.
  EXPECT_EQ(host::markNames(), std::vector<std::string>());
  int number = 0;
  ASSERT_EQ(KBL_ask_last_object_number(part, &number), 0);
  EXPECT_EQ(number, 2);
}

TEST_F(EvtEnvelopeRule, EveryRowIsWrittenAsTheParameterClassOfItsKind) {
  struct Case {
    const char* name;
    const char* parameterClass;
  };
  const Case cases[] = {
      {"evt_study_group_partoption", "integer parameter modifiable"},
      {"rim_diameter", "number parameter modifiable"},
      {"mirror_flag", "boolean parameter modifiable"},
      {"motion_file", "string parameter modifiable"},
      {"evt_obj_group_tireobjs", "list parameter modifiable"},
      {"evt_mac_susp_ball_joint", "point parameter modifiable"},
      {"evt_sla_susp_vector_mplane", "vector parameter modifiable"},
      {"evt_driver_step_xy_value", "list parameter Modifiable"},
      {"evt_clearance_step_clrfilter", "integer parameter Modifiable"},
      {"evt_zone_step_zone_offset", "list parameter Modifiable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool found = false;
    for (const ZR_EVTWIZ_envelope_row& row : ZR_EVTWIZ_envelope_rows())
      if (std::string(row.name) == c.name) {
        found = true;
        EXPECT_STREQ(ZR_EVTWIZ_parameter_class(row.name, row.literal), c.parameterClass);
      }
    EXPECT_TRUE(found);
  }
}

// Comment lines, file paths and part names reach the rule whole and
// escaped, under product-data management (through the host's conversion)
// or without it.
TEST_F(EvtEnvelopeRule, TextsAreEscapedWholeWithOrWithoutProductDataManagement) {
  const std::string longPath = "/work/" + std::string(200, 'p') + "/\"quoted\" \\ spindles.txt";
  for (const bool pdm : {false, true}) {
    SCOPED_TRACE(pdm ? "pdm" : "files");
    TearDown();
    SetUp();
    if (pdm) host::session().outputs["ZR_ask_pdm_mode"] = true;
    fill(app);
    groupOf<ZR_EVTWIZ_motion_group>(app, 3)->setMotionFile(longPath.c_str());
    stepOf<ZR_EVTWIZ_master_step>(app, 1, 1)->setMasterPart(longPath.c_str());
    const std::string longLine = std::string(300, 'c') + " \"end\"";
    const char* comment[] = {longLine.c_str()};
    groupOf<ZR_EVTWIZ_wel_group>(app, 0)->setComment(1, comment);
    finish(app);
    ASSERT_NE(envelope(), nullptr);
    char* text = nullptr;
    ASSERT_EQ(ZR_RL_ask_string("root:%Tire_Envelope_0:motion_file:", &text), 0);
    EXPECT_EQ(std::string(text), longPath);
    SM_free(text);
    ASSERT_EQ(ZR_RL_ask_string("root:%Tire_Envelope_0:evt_part_step_masterpart:", &text), 0);
    EXPECT_EQ(std::string(text), longPath);
    SM_free(text);
    int count = 0;
    char** lines = nullptr;
    ASSERT_EQ(ZR_RL_ask_string_list("root:%Tire_Envelope_0:comment:", &count, &lines), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::string(lines[0]), longLine);
    SM_free(lines[0]);
    SM_free(lines);
    EXPECT_EQ(host::callCount("ZR_EVT_convert_c_string_to_rl_string") > 0, pdm);
  }
}

// A rule the engine refuses is the finish's failure: reported, shown in the
// "Error" dialog with the host's text, and undone to the finish's mark:
// neither the instance nor any of its parameters stays.
TEST_F(EvtEnvelopeRule, ARuleTheEngineRefusesIsReportedAndUndone) {
  struct Case {
    const char* id;
    const char* call;
    int nth;
  };
  const Case cases[] = {{"the instance", "ZR_RL_create_rule_no_update", 1},
                        {"a child parameter", "ZR_RL_create_rule_no_update", 12},
                        {"the finish's mark", "UNDO_KZ_set_mark", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    fill(app);
    const nlohmann::json before = host::partToJson(host::workPart());
    host::armFault({c.call, 620004, c.nth, 1, "return"});
    host::user().addAll(Json::parse(R"([{"message": "Error", "press": "OK"}])"));
    finish(app);
    EXPECT_TRUE(host::user().done());
    EXPECT_EQ(envelope(), nullptr);
    EXPECT_EQ(host::partToJson(host::workPart()), before);
    const std::vector<Json> errors = testutil::events("message");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["lines"], Json::array({"The rule value is of another type"}));
    ASSERT_EQ(testutil::events("exception").size(), 1u);
    EXPECT_FALSE(app->askFinishResult());
  }
}

// The clean-up at the end of the finish deletes the run's leftovers inside
// a temporary mark of its own: a mark that cannot be set (or deleted) is
// reported, and the envelope just written stays with the finish a success.
TEST_F(EvtEnvelopeRule, ACleanUpMarkThatFailsIsReportedAndTheEnvelopeStays) {
  const struct {
    const char* id;
    const char* call;
    int nth;  // the finish's own mark "CREATE RULE" is the first set
    bool leftoverDeleted;
    const char* text;
  } cases[] = {{"the mark cannot be set", "UNDO_KZ_set_mark", 2, false, "Failed to set UNDO mark - code 4711"},
               {"the mark cannot be deleted", "UNDO_KZ_delete_to_mark", 1, true,
                "Failed to delete UNDO mark - code 4711"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TearDown();
    SetUp();
    fill(app);
    const tag_t leftover = object(host::kTypeLine, "construction_line");
    app->addCleanTags(1, &leftover);
    host::armFault({c.call, 4711, c.nth, 1, "return"});
    finish(app);
    EXPECT_NE(envelope(), nullptr);
    EXPECT_TRUE(app->askFinishResult());
    EXPECT_TRUE(testutil::events("message").empty()) << "no \"Error\" dialog";
    const std::vector<Json> reported = testutil::events("exception");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["text"], c.text);
    EXPECT_EQ(reported[0]["file"], "zr_evtwiz_app_definitions");
    const host::Entity* line = host::findObject(leftover);
    EXPECT_EQ(!line || !line->alive, c.leftoverDeleted);
    const std::vector<std::string> marks = host::markNames();
    EXPECT_EQ(std::find(marks.begin(), marks.end(), "CREATE RULE"), marks.end());
  }
}

// Without the temporary directory a five-link axle's joints file cannot be
// found: the finish says so instead of storing nothing silently.
TEST_F(EvtEnvelopeRule, AFiveLinkMotionWithoutTheTemporaryDirectorySaysWhy) {
  fill(app);
  groupOf<ZR_EVTWIZ_motion_group>(app, 3)->setTemplateType(3);
  ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  results->count = 1;
  results->values1 = static_cast<double*>(SM_alloc(sizeof(double)));
  results->values2 = static_cast<double*>(SM_alloc(sizeof(double)));
  results->values1[0] = 1;
  results->values2[0] = 2;
  host::session().env.erase("KZII_TMP_DIR");
  host::user().addAll(Json::parse(R"([{"message": "Error", "press": "OK"}])"));
  finish(app);
  SM_free(results->values1);
  SM_free(results->values2);
  results->values1 = results->values2 = nullptr;
  results->count = 0;
  EXPECT_TRUE(host::user().done());
  const std::vector<Json> errors = testutil::events("message");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["lines"][0].get<std::string>(),
            "Environment variable KZII_TMP_DIR is not set: the joints displacement file of the motion cannot be "
            "stored with the envelope.");
  EXPECT_EQ(envelope(), nullptr);
}

// What the finish wrote, an edit reads back: a fresh wizard filled from the
// instance gathers the same inputs, row by row, with its steps done.
TEST_F(EvtEnvelopeRule, AnEditRestoresEveryInputTheFinishWrote) {
  fill(app);
  ZR_EVTWIZ_envelope_inputs_s written;
  ZR_EVTWIZ_current_app = app;
  ZR_EVTWIZ_gather_inputs(app, &written);
  finish(app);
  ASSERT_NE(envelope(), nullptr);
  const ZR_EVTWIZ_profile_table_s table = *ZR_EVTWIZ_ask_profile_table();
  sMacpherson_Suspension mac = *ZR_EVTWIZ_ask_macpherson();

  *ZR_EVTWIZ_ask_macpherson() = sMacpherson_Suspension();
  editWritten();
  ZR_EVTWIZ_envelope_inputs_s read;
  ZR_EVTWIZ_gather_inputs(other, &read);
  ZR_EVTWIZ_current_app = nullptr;

  EXPECT_TRUE(other->isEdit());
  char* name = nullptr;
  other->askEnvelopeName(&name);
  EXPECT_STREQ(name, kName);
  SM_free(name);
  for (const ZR_EVTWIZ_envelope_row& row : ZR_EVTWIZ_envelope_rows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.writtenFor(read), row.writtenFor(written));
    if (!row.writtenFor(written)) continue;
    EXPECT_EQ(tessun::ruleLiteral(row.literal, row.source(read)), tessun::ruleLiteral(row.literal, row.source(written)));
  }
  EXPECT_EQ(read.comment, written.comment);
  EXPECT_EQ(read.profileCurves, written.profileCurves);
  EXPECT_EQ(read.compObjs, written.compObjs);
  EXPECT_EQ(read.zoneOffsets, written.zoneOffsets);
  EXPECT_EQ(read.centerLineCurves, written.centerLineCurves);
  // The profile table and the template record as they were.
  const ZR_EVTWIZ_profile_table_s* restored = ZR_EVTWIZ_ask_profile_table();
  ASSERT_EQ(restored->num_profile_points, table.num_profile_points);
  for (int i = 0; i < table.num_profile_points; ++i) {
    EXPECT_DOUBLE_EQ(restored->profile_points[i][0], table.profile_points[i][0]);
    EXPECT_DOUBLE_EQ(restored->profile_points[i][1], table.profile_points[i][1]);
  }
  ASSERT_EQ(restored->num_sections, 2);
  EXPECT_EQ(restored->section_angles[1], 90);
  EXPECT_EQ(restored->num_offset_values[1], 3);
  EXPECT_EQ(restored->offset_values[1][2], 7);
  EXPECT_TRUE(restored->mirror);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->ball_joint[1], mac.ball_joint[1]);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->use_stabilizer_bar, 1);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->num_center_line_curves, 1);
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->lower1, -30);
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->upper2, 80);
  // Every step the envelope covers is done; the spindle lines step (not
  // this motion) and the unused steps are not.
  struct Done {
    int group, step;
    bool done;
  };
  const Done done[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {1, 1, true}, {2, 0, true},  {2, 1, false},
                       {2, 3, true}, {2, 4, true}, {3, 0, true}, {3, 1, true}, {3, 2, true},  {3, 5, true},
                       {3, 8, false}, {3, 9, true}, {4, 2, true}, {5, 1, true}, {6, 1, true}, {7, 0, true}};
  for (const Done& d : done) {
    SCOPED_TRACE(std::to_string(d.group) + "/" + std::to_string(d.step));
    EXPECT_EQ(stepOf<ZR_EVTWIZ_design_step>(other, d.group, d.step)->askStatus(), d.done);
  }
  tag_t marker = NULL_TAG;
  EXPECT_TRUE(ZR_ask_step_exp_exist("Tire_Envelope_0", "EVT_PROF", &marker));
  EXPECT_TRUE(ZR_ask_step_exp_exist("Tire_Envelope_0", "EVT_WHEEL", &marker));
  EXPECT_FALSE(ZR_ask_step_exp_exist("Tire_Envelope_0", "EVT_OBJ", &marker));
}

// Finish in an edit never writes a rim diameter the wheel options step
// refuses (its Next is off): the step tells its range again and stays, and
// the cancelled edit leaves the envelope as it was.
TEST_F(EvtEnvelopeRule, FinishInAnEditNeverWritesARimDiameterTheWheelStepRefuses) {
  fill(app);
  finish(app);
  ASSERT_EQ(value("rim_diameter"), "431.800000");
  editWritten();
  other->setCurrentStepAt(2, 4);
  host::session().transcript = nlohmann::ordered_json::array();
  host::user().addAll(nlohmann::ordered_json::parse(R"json([
    {"dialog": "Wheel Options Step", "set": {"@1": "Custom", "@2": 700}, "do": "finish"},
    {"message": "Standard Sizes", "press": "OK"},
    {"message": "Rim Diameter", "press": "OK"},
    {"message": "Rim Diameter", "press": "OK"},
    {"dialog": "Wheel Options Step", "expect": {"@2": 700}, "do": "cancel"}])json"));
  EXPECT_EQ(testutil::scripted([&] { return other->doWizard(); }), MT_CANCEL);
  ZR_EVTWIZ_current_app = nullptr;
  EXPECT_TRUE(host::user().done());
  std::vector<std::string> shown;
  for (const auto& m : testutil::events("message"))
    if (m["message"] == "Rim Diameter") shown.push_back(m["lines"][0].get<std::string>());
  // Once as it is typed, once at the Finish.
  EXPECT_EQ(shown, std::vector<std::string>(2, "Enter a value between 0.0 and 635.0 mm."));
  EXPECT_EQ(value("rim_diameter"), "431.800000");
}

// 4500 spindle lines of an existing spindle file go into lists of 2000,
// 2000 and 500 with their count; an edit joins them again in order.
TEST_F(EvtEnvelopeRule, SpindleLinesAreWrittenInListsOf2000AndJoinedByAnEdit) {
  fill(app);
  auto* motion = groupOf<ZR_EVTWIZ_motion_group>(app, 3);
  motion->setMotionOption(0);
  stepOf<ZR_EVTWIZ_selection_step>(app, 3, 1)->setSpindleFile("front.spindle");
  std::vector<tag_t> spindles;
  for (int i = 0; i < 4500; ++i) spindles.push_back(object(host::kTypeLine, "spindle"));
  motion->setSpindles(static_cast<int>(spindles.size()), spindles.data());
  finish(app);
  ASSERT_NE(envelope(), nullptr);
  EXPECT_EQ(value("evt_motion_group_spindles_count"), "3");
  EXPECT_EQ(value("motion_file"), "\"front.spindle\"");
  for (const auto& [name, count] : std::vector<std::pair<const char*, int>>{
           {"evt_motion_group_spindles", 2000}, {"evt_motion_group_spindles_1", 2000}, {"evt_motion_group_spindles_2", 500}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(static_cast<int>(host::parseRuleLiteral(value(name)).items.size()), count);
  }
  EXPECT_EQ(value("evt_motion_group_spindles_3"), "<none>");

  other = newApp();
  ZR_EVTWIZ_current_app = other;
  testutil::scripted([&] {
    ZR_EVTWIZ_read_envelope_rule(other, 1, envelope()->tag);
    return 0;
  });
  ZR_EVTWIZ_current_app = nullptr;
  int count = 0;
  tag_t* read = nullptr;
  groupOf<ZR_EVTWIZ_motion_group>(other, 3)->askSpindles(&count, &read);
  ASSERT_EQ(count, 4500);
  EXPECT_EQ(std::vector<tag_t>(read, read + count), spindles);
  SM_free(read);
  char* file = nullptr;
  stepOf<ZR_EVTWIZ_selection_step>(other, 3, 1)->askSpindleFile(&file);
  EXPECT_STREQ(file, "front.spindle");
  SM_free(file);
}

// A scenario model of a five-link axle: its template kind, roll angle and
// shock driver come back in an edit, with the motion results' travel.
TEST_F(EvtEnvelopeRule, AFiveLinkScenarioComesBackAsItsShockDriver) {
  fill(app);
  auto* motion = groupOf<ZR_EVTWIZ_motion_group>(app, 3);
  motion->setMotionOption(2);
  motion->setTemplateType(3);
  stepOf<ZR_EVTWIZ_spindle_step>(app, 3, 6)->setSpindleHandle("HANDLE:7");
  stepOf<ZR_EVTWIZ_choose_step>(app, 3, 7)->setSelIndex1(1);
  stepOf<ZR_EVTWIZ_choose_step>(app, 3, 7)->setSelIndex2(2);
  stepOf<ZR_EVTWIZ_selection_step>(app, 3, 1)->setItemName("scenario A");
  auto* driver = stepOf<ZR_EVTWIZ_driver_step>(app, 3, 9);
  driver->setRollAngle(4.5);
  driver->setShockDriver(60, -50, 6);
  finish(app);
  ASSERT_NE(envelope(), nullptr);
  EXPECT_EQ(value("evt_motion_group_templatetype"), "3");
  EXPECT_EQ(value("evt_driver_step_rollangle"), "4.500000");
  EXPECT_EQ(value("evt_driver_step_graphno"), "<none>");
  EXPECT_EQ(value("evt_selection_step_itemname"), "\"scenario A\"");

  ZR_EVTWIZ_reset_module_state();
  other = newApp();
  ZR_EVTWIZ_current_app = other;
  testutil::scripted([&] {
    ZR_EVTWIZ_read_envelope_rule(other, 1, envelope()->tag);
    return 0;
  });
  ZR_EVTWIZ_current_app = nullptr;
  EXPECT_EQ(groupOf<ZR_EVTWIZ_motion_group>(other, 3)->askTemplateType(), 3);
  auto* restored = stepOf<ZR_EVTWIZ_driver_step>(other, 3, 9);
  EXPECT_EQ(restored->askRollAngle(), 4.5);
  double jounce = 0, rebound = 0;
  int steps = 0;
  restored->askShockDriver(&jounce, &rebound, &steps);
  EXPECT_EQ(jounce, 60);
  EXPECT_EQ(rebound, -50);
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->five_link, 1);
  EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->rebound, -50);
  EXPECT_TRUE(stepOf<ZR_EVTWIZ_design_step>(other, 3, 7)->askStatus());
  EXPECT_TRUE(stepOf<ZR_EVTWIZ_design_step>(other, 3, 6)->askStatus());
}

// Driver graph 6 moves the second driver once: no jounce steps, and every
// pair of the positions repeats the first Y.
TEST_F(EvtEnvelopeRule, DriverGraphSixRepeatsTheFirstSecondDriverValue) {
  fill(app);
  stepOf<ZR_EVTWIZ_driver_step>(app, 3, 9)->setGraphNo(6);
  ZR_EVTWIZ_motion_results_s* results = ZR_EVTWIZ_ask_motion_results();
  double xs[] = {-10, 0, 10}, ys[] = {5, 6, 7};
  results->count = 3;
  results->values1 = xs;
  results->values2 = ys;
  finish(app);
  results->count = 0;
  results->values1 = results->values2 = nullptr;
  EXPECT_EQ(value("evt_driver_step_xy_value"), "{-10.000000, 5.000000,0.000000, 5.000000,10.000000, 5.000000}");
  EXPECT_EQ(value("evt_driver_step_joucesteps"), "<none>");
  EXPECT_EQ(value("evt_driver_step_locpercent"), "0.000000");
  EXPECT_EQ(value("evt_driver_step_location_a"), "<none>");
}

// The profile table keeps its bounds whatever the instance holds: 100
// points, 36 sections, 80 values a section; items that are no list add no
// point, integers read as reals.
TEST_F(EvtEnvelopeRule, AnEditKeepsTheProfileTableWithinItsBounds) {
  std::string points = "{";
  for (int i = 0; i < 150; ++i) points += (i ? ", {" : "{") + std::to_string(i) + ", 1.5}";
  points += ", 7}";
  std::string values;
  for (int k = 0; k < 90; ++k) values += ", " + std::to_string(k);
  std::string sections = "{";
  for (int s = 0; s < 40; ++s) sections += (s ? ", {" : "{") + std::to_string(s * 10) + values + "}";
  sections += "}";
  const std::string value = "{ class, %kz_zr_evt_envelope, tire_points, " + points + ", offvalues, " + sections +
                            ", mirror_flag, FALSE }";
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", kName, "Child", value.c_str(), nullptr), 0);
  ZR_EVTWIZ_current_app = app;
  testutil::scripted([&] {
    ZR_EVTWIZ_read_envelope_rule(app, 1, envelope()->tag);
    return 0;
  });
  const ZR_EVTWIZ_profile_table_s* t = ZR_EVTWIZ_ask_profile_table();
  EXPECT_EQ(t->num_profile_points, 100);
  EXPECT_EQ(t->profile_points[99][0], 99);
  EXPECT_EQ(t->profile_points[99][1], 1.5);
  EXPECT_EQ(t->num_sections, 36);
  EXPECT_EQ(t->num_offset_values[35], 80);
  EXPECT_EQ(t->offset_values[35][79], 79);
  EXPECT_EQ(t->section_angles[35], 350);
  EXPECT_FALSE(t->mirror);
}

TEST_F(EvtEnvelopeRule, AnInstanceWithoutListsLeavesTheTableAsReset) {
  ASSERT_EQ(ZR_RL_create_rule_no_update("Root:", kName, "Child",
                                        "{ class, %kz_zr_evt_envelope, tire_points, 3, offvalues, \"none\" }", nullptr),
            0);
  ZR_EVTWIZ_current_app = app;
  testutil::scripted([&] {
    ZR_EVTWIZ_read_envelope_rule(app, 1, envelope()->tag);
    return 0;
  });
  EXPECT_EQ(ZR_EVTWIZ_ask_profile_table()->num_profile_points, 0);
  EXPECT_EQ(ZR_EVTWIZ_ask_profile_table()->num_sections, 0);
  // Defaults of what the instance lacks.
  EXPECT_TRUE(groupOf<ZR_EVTWIZ_wel_group>(app, 0)->askMotionEnvelope());
  EXPECT_FALSE(stepOf<ZR_EVTWIZ_offset_step>(app, 4, 2)->askCustomerOffset());
}

// The finish as the user reaches it: the welcome choices kept, the work
// part, the 2D profile, the navigator's jump to the finish step, Finish. The instance holds its value and every
// input the run gathered, as the table says; the launch's mark stays.
class EvtEnvelopeFinish : public testutil::WizardFixture {
 protected:
  EvtEnvelopeFinish() : WizardFixture("front", ZR_EVTWIZ_create_ui, ZR_EVTWIZ_edit_ui, true) {}
};

TEST_F(EvtEnvelopeFinish, AUsersFinishWritesTheEnvelopeWithEveryInput) {
  host::session().env["KZ_VPACK_DIR"] = "/vpack";
  host::session().customerDefaults = {{"ZR_TE_SURFACE_LAYER", "150"}, {"ZR_TE_TRIM_DIST_SPINDLE_MU", "60"}};
  run(Json::parse(R"([
      {"dialog": "Welcome Step", "do": "next"},
      {"dialog": "Comment Step", "do": "next"},
      {"dialog": "Part Step", "do": "next"},
      {"dialog": "Format Step", "finish_available": false, "navigator": {"node": "Finish", "action": "Edit"}},
      {"dialog": "Finish Step", "do": "finish"}])"));
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"comment", "{  }"},
      {"tire_points", "{ }"},
      {"concav_sens", "0.000000"},
      {"radial_angstart", "0.000000"},
      {"radial_angend", "0.000000"},
      {"wheel_cl_offset", "0.000000"},
      {"rim_diameter", "0.000000"},
      {"mirror_flag", "FALSE"},
      {"layer_option", "1"},
      {"wireframe_layer", "1"},
      {"sec_1_layer", "1"},
      {"surface_layer", "150"},
      {"profile_layer", "201"},
      {"spindle_line_layer", "200"},
      {"trim_dist_spindle", "60.000000"},
      {"surface_tol", "1.000000"},
      {"wheel_csys_layer", "1"},
      {"template_geometry_layer", "1"},
      {"evt_wel_group_motionenvelope", "TRUE"},
      {"evt_wel_group_clearancebrowser", "TRUE"},
      {"evt_study_group_partoption", "0"},
      {"evt_obj_group_definition", "1"},
      {"evt_profile_step_profileoption", "0"},
      {"evt_wheel_step_rimoption", "0"},
      {"evt_motion_group_motionoption", "0"},
      {"motion_file", "\"\""},
      {"envelope_offset", "FALSE"},
      {"customer_offset", "FALSE"},
      {"evt_offset_step_offsetleft", "0.000000"},
      {"evt_offset_step_offsetup", "0.000000"},
      {"evt_offset_step_offsetright", "0.000000"},
      {"evt_offset_step_offsetbottom", "0.000000"},
      {"evt_offset_step_offsetinboard", "0.000000"},
      {"evt_offset_step_offsetoutboard", "0.000000"},
      {"evt_finish_step_outputlistwin", "FALSE"},
      {"evt_analysis_group_newtirebody", "FALSE"},
      {"evt_clearance_step_clrfilter", "0"},
  };
  const host::RuleInstance* r = host::findRule(part, kName);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ruleClass, "%kz_zr_evt_envelope");
  std::vector<std::string> expectedNames, names;
  for (const auto& [name, literal] : expected) {
    SCOPED_TRACE(name);
    expectedNames.push_back(name);
    EXPECT_EQ(value(kName, name), literal);
  }
  for (const host::RuleParam& q : r->params) names.push_back(q.name);
  EXPECT_EQ(names, expectedNames);
  EXPECT_TRUE(hasMark("Tire_Envelope"));
  EXPECT_FALSE(hasMark("CREATE RULE"));
  // The step markers of the run are gone with its finish.
  tag_t marker = NULL_TAG;
  for (const char* key : {"EVT_OBJ", "EVT_CSYS", "EVT_PROF", "EVT_WHEEL", "EVT_SEL"})
    EXPECT_FALSE(ZR_ask_step_exp_exist("Tire_Envelope_0", key, &marker)) << key;
}

// A create run's way to Finish from the format step, which offers none: the
// navigator's "Edit" of the Finish group.
const Json kFormatToFinish = {
    {"dialog", "Format Step"}, {"finish_available", false}, {"navigator", {{"node", "Finish"}, {"action", "Edit"}}}};

// A comment the user clears in an edit is cleared in the envelope: the
// instance holds no line of the old one.
TEST_F(EvtEnvelopeFinish, ACommentClearedInAnEditIsNoLongerWritten) {
  host::session().env["KZ_VPACK_DIR"] = "/vpack";
  const char* const kComment = "Enter comments to be stored with the envelope feature.";
  run(Json::array({testutil::step("Welcome Step"),
                   {{"dialog", "Comment Step"}, {"set", {{kComment, {"old note"}}}}, {"do", "next"}},
                   testutil::step("Part Step"), kFormatToFinish, testutil::step("Finish Step", "finish")}));
  ASSERT_NE(value(kName, "comment").find("old note"), std::string::npos) << value(kName, "comment");
  runEdit(kName, Json::array({testutil::step("Welcome Step"),
                              {{"dialog", "Comment Step"},
                               {"expect", {{kComment, {"old note"}}}},
                               {"set", {{kComment, Json::array()}}},
                               {"do", "next"}},
                              testutil::step("Part Step"), testutil::step("Format Step", "finish")}));
  EXPECT_EQ(value(kName, "comment"), "{  }");
  // An edit reads no comment back.
  runEdit(kName, Json::array({{{"dialog", "Welcome Step"}, {"do", "next"}},
                              {{"dialog", "Comment Step"}, {"expect", {{kComment, Json::array()}}}, {"do", "cancel"}}}));
}

// The envelope's trimming distance and surface tolerance follow the part's
// units: with no defaults file, a millimetre part takes 75 and 1, an inch
// part 3 and 0.04 (the inch keys' own built-in values, not the millimetre
// ones).
TEST_F(EvtEnvelopeFinish, TheBuiltInLengthsFollowThePartsUnits) {
  const struct {
    const char* id;
    int units;
    const char* trim;
    const char* tolerance;
  } cases[] = {{"millimetres", PART_UNITS_MM, "75.000000", "1.000000"},
               {"inches", PART_UNITS_INCH, "3.000000", "0.040000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    host::session().env["KZ_VPACK_DIR"] = "/vpack";
    run(Json::array({testutil::step("Welcome Step"), testutil::step("Comment Step"), testutil::step("Part Step"),
                     kFormatToFinish, testutil::step("Finish Step", "finish")}));
    EXPECT_EQ(value(kName, "trim_dist_spindle"), c.trim);
    EXPECT_EQ(value(kName, "surface_tol"), c.tolerance);
    const ZR_EVTWIZ_envelope_defaults_s d = ZR_EVTWIZ_read_envelope_defaults(c.units == PART_UNITS_INCH ? 2 : 1);
    EXPECT_EQ(d.trimDistSpindle, c.units == PART_UNITS_INCH ? 3.0 : 75.0);
    EXPECT_EQ(d.surfaceTol, c.units == PART_UNITS_INCH ? 0.04 : 1.0);
  }
}

// A five-link axle's motion from the template to Finish, in the folder
// `folder`: its roll angle and steps typed on the driver step; the scenario
// is not saved on disk. `last` ends the run from the smoothness step: its
// "cancel", or the Finish of the finish step the navigator leads to.
Json fiveLinkRun(double roll, int steps, const char* last) {
  Json answers = Json::array({
      {{"dialog", "Welcome Step"}, {"set", {{"Load Clearance Browser", false}}}, {"do", "next"}},
      testutil::step("Comment Step"),
      testutil::step("Part Step"),
      {{"dialog", "Format Step"}, {"navigator", {{"node", "Motion Path"}, {"action", "Edit"}}}},
      {{"dialog", "Motion Path Step"}, {"set", {{"@1", "Suspension Template"}}}, {"do", "next"}},
      {{"dialog", "Selection Step"},
       {"set", {{"@1", "Five-Link Solid Axle without Steering"}, {"Save scenario in disk", false}}},
       {"do", "next"}},
      testutil::step("Template Step"),
      testutil::step("Template Step2"),
      testutil::step("Option Step"),
      {{"dialog", "Driver Step"}, {"set", {{"Roll Angle", roll}, {"Shock Driver#3", steps}}}, {"do", "next"}},
  });
  if (std::string(last) == "finish") {
    answers.push_back({{"dialog", "Smoothness Step"}, {"navigator", {{"node", "Finish"}, {"action", "Edit"}}}});
    answers.push_back(testutil::step("Finish Step", "finish"));
  } else {
    answers.push_back(testutil::step("Smoothness Step", last));
  }
  return answers;
}

// Two five-link motions generated in one folder, each finished: each
// envelope stores the joints-displacement file its own motion wrote (five
// passes of its own steps), not the one an earlier run left there; the work
// files a run does not store go with it, a cancelled run's all.
TEST_F(EvtEnvelopeFinish, FiveLinkRunsInOneFolderEachStoreTheirOwnMotion) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("evtwiz_five_link_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  host::session().env["KZ_VPACK_DIR"] = "/vpack";
  host::session().env["KZII_TMP_DIR"] = folder.string();
  auto lines = [](const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  auto files = [&] {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  };
  auto stored = [&](const std::string& envelope, const char* parameter) {
    int count = 0;
    char** texts = nullptr;
    std::vector<std::string> out;
    const std::string path = "root:" + envelope + ":" + parameter + ":";
    if (ZR_RL_ask_string_list(path.c_str(), &count, &texts) == 0)
      for (int i = 0; i < count; ++i) {
        out.push_back(texts[i]);
        SM_free(texts[i]);
      }
    SM_free(texts);
    return out;
  };
  const struct {
    const char* id;
    double roll;
    int steps;
    std::string envelope, spindleFile, jointsFile;
  } runs[] = {{"first run", 3.0, 4, "%Tire_Envelope_0", "spindle_file.txt", "joints_disp_file.txt"},
              {"second run", 2.0, 6, "%Tire_Envelope_2", "spindle_file_0.txt", "joints_disp_file_1.txt"}};
  std::vector<std::string> kept;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.id);
    run(fiveLinkRun(r.roll, r.steps, "finish"));
    ASSERT_NE(host::findRule(part, r.envelope), nullptr);
    // The run gives back its positions: the next one starts without any.
    EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->count, 0);
    EXPECT_EQ(ZR_EVTWIZ_ask_motion_results()->values1, nullptr);
    const std::vector<std::string> joints = lines(folder / r.jointsFile);
    // The jounce run and two sweeps a side, each of the run's steps.
    EXPECT_EQ(joints.size(), 5u * static_cast<unsigned>(r.steps));
    EXPECT_EQ(stored(r.envelope, "stored_joints_disp_file"), joints);
    EXPECT_EQ(stored(r.envelope, "stored_motion_file"), lines(folder / r.spindleFile));
    EXPECT_EQ(value(r.envelope.c_str(), "motion_file"), "\"" + (folder / r.spindleFile).string() + "\"");
    kept.push_back(r.spindleFile);
    kept.push_back(r.jointsFile);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(files(), kept);
  }
  // A cancelled run leaves no work file of its own.
  run(fiveLinkRun(3.0, 4, "cancel"));
  EXPECT_EQ(files(), kept);
  fs::remove_all(folder);
}

}  // namespace evtwiz_envelope_rule_test
