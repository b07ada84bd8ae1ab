// Tests of the 2D manikin's requirement settings and the joint-angle
// checker update: the customer-default keys each reader takes (by
// percentile and unit), the requirements made for every source type, the
// requirement-server settings taken once per process from the environment,
// a password that never reaches the part or the transcript, and an
// instance that names more requirements than there are joints.
#include "occupant_checks/zr_2dmwiz_requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/zr_wiz_transaction.h"
#include "host/internal/undo.h"
#include "host/internal/validation.h"
#include "host/part.h"
#include "host/rules.h"
#include "occupant_checks/zr_2dmwiz_requirement_server.h"
#include "occupant_test_util.h"

namespace requirements_test {

using json = nlohmann::json;

// Joint order of the customer-default keys; reader entry i belongs to kJoints[i], and the seven
// entries match the seven checkers the update is expected to make, Back first and Hand last.
const char* const kJoints[] = {"BACK", "SHOULDER", "ELBOW", "HIP", "KNEE", "ANKLE", "HAND"};

// Each test either reads settings straight from customer defaults or builds instance m1 and runs
// the joint-angle update, then inspects the checkers left on the m1_Joint_Angle object.
class Requirements : public occtest::OccupantTest {
 protected:
  // The server settings are cached once per process, so without this reset a value cached by an
  // earlier test would carry into the next one.
  void SetUp() override {
    occtest::OccupantTest::SetUp();
    // Every case starts as the library does after its load.
    ZR_2DMWIZ_requirement_server() = ZR_2dm_requirement_server_s();
  }
  // Customer defaults and environment are plain maps in the host session; setting a key again
  // replaces its value.
  static void setDefault(const std::string& key, const std::string& value) {
    host::session().customerDefaults[key] = value;
  }
  static void setEnv(const std::string& key, const std::string& value) { host::session().env[key] = value; }

  // A manikin instance "m1" with the joint requirement parameters given.
  static void makeInstance(const std::vector<std::pair<std::string, std::string>>& params) {
    // The pointers come from c_str() of the strings in params, so params must stay alive until the
    // create call below returns.
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    // The part's knowledge base is initialised before m1 is created under "root:" as
    // %kz_zr_2dmanikin; a non-zero return fails the test.
    KBL_init_part(CONTEXT_ask_work_part());
    ASSERT_EQ(ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", "m1", "%kz_zr_2dmanikin",
                                      static_cast<int>(names.size()), names.data(), values.data()),
              0);
  }
  // Back (25 degrees) within 20..30, shoulder outside 0..1, the rest wide.
  static std::string data() { return "{20, 30, 0, 1, 0, 360, 0, 360, 0, 360, 0, 360, 179, 181}"; }
  // Builds a brace list of quoted names, e.g. quoted("n", 3) gives {"n1", "n2", "n3"}.
  static std::string quoted(const char* prefix, int count) {
    std::string list = "{";
    for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + "\"" + prefix + std::to_string(i + 1) + "\"";
    return list + "}";
  }
  // Names can be fewer or more than seven while the PQ ids always stay seven, which lets tests
  // give more or fewer requirement names than there are joints.
  static std::vector<std::pair<std::string, std::string>> joint(int source, int names = 7) {
    return {{"Joint_Required_Source_Type", std::to_string(source)},
            {"Joint_Required_Project_Name", "\"Proj\""},
            {"Joint_Required_Property_Names", quoted("n", names)},
            {"Joint_Required_PQ_Ids", quoted("id", 7)},
            {"Joint_Required_Data", data()}};
  }
  // Finds the object named after the instance plus "_Joint_Angle"; it stays NULL_TAG when the
  // update made none.
  static tag_t jointObject() {
    tag_t object = NULL_TAG;
    EXPECT_EQ(ZR_find_validation_app_object("m1_Joint_Angle", "%kz_zr_2dmanikin", &object), 0);
    return object;
  }
  // The checkers of the joint object: (name, result, requirement as JSON).
  struct Checker {
    std::string name;
    int result;
    json requirement;
  };
  // Name, result and requirement are copied out before the host array is freed, so the returned
  // checkers hold nothing of it; result stays -1 for a checker with no result.
  static std::vector<Checker> checkers() {
    std::vector<Checker> out;
    int count = 0;
    VALIDATION_checker_s* c = nullptr;
    EXPECT_EQ(VALIDATION_APPLICATION_ask_all_checker_objects(jointObject(), &count, &c), 0);
    for (int i = 0; i < count; ++i) {
      int result = -1;
      if (c[i].result) JAX_VALIDATION_get_check_result(c[i].result, &result);
      out.push_back({c[i].name, result, host::requirementJson(c[i].requirement)});
    }
    VALIDATION_APPLICATION_free_checker_objects(count, c);
    return out;
  }
};

// The reader fills three fixed angles (hip point, SWC, heel) and a fourth distance entry chosen by
// percentile and part units.
TEST_F(Requirements, ThePostureReaderTakesThePercentilesAndTheUnitsDistanceKeys) {
  setDefault("ZR_REQUIREMENT_SETTING_DPC_TYPE_UNX", "3");
  setDefault("ZR_DP_PROJ_NAME", "Posture project");
  setDefault("ZR_2DM_HIP_POINT_ANG_PROPERTY_NAME", "hip");
  setDefault("ZR_2DM_SWC_ANG_PROPERTY_NAME", "swc");
  setDefault("ZR_2DM_HEEL_ANG_PROPERTY_NAME", "heel");
  setDefault("ZR_2DM_HIP_POINT_ANG_ID_REV", "hip/A");
  setDefault("ZR_2DM_SWC_ANG_ID_REV", "swc/A");
  setDefault("ZR_2DM_HEEL_POINT_ANG_ID_REV", "heel/A");
  const char* angles[] = {"HIP_POINT", "SWC", "HEEL"};
  for (int i = 0; i < 3; ++i) {
    // Criteria for the three angles become 1/2, 11/12 and 21/22, so entry 2 (heel) reads 21 and
    // 22.
    setDefault(std::string("ZR_2DM_CRT_ANG_") + angles[i] + "_MIN", std::to_string(10 * i + 1));
    setDefault(std::string("ZR_2DM_CRT_ANG_") + angles[i] + "_MAX", std::to_string(10 * i + 2));
  }
  for (const char* family : {"95", "50"}) {
    setDefault(std::string("ZR_2DM_") + family + "_HEEL_SWC_DIS_PROPERTY_NAME", std::string("dist") + family);
    setDefault(std::string("ZR_2DM_") + family + "_HEEL_SWC_DIS_ID_REV", std::string("id") + family);
    for (const char* unit : {"_MU", "_EU"}) {
      // Metric keys get ten times the family: family 95 gives 950/951 under _MU and 95/96 under
      // _EU, family 50 gives 500/501 and 50/51.
      const double base = std::stod(family) * (std::string(unit) == "_MU" ? 10 : 1);
      setDefault(std::string("ZR_2DM_CRT_") + family + "_DIS_HEEL_SWC_MIN" + unit, std::to_string(base));
      setDefault(std::string("ZR_2DM_CRT_") + family + "_DIS_HEEL_SWC_MAX" + unit, std::to_string(base + 1));
    }
  }
  struct Case {
    int units;
    int percentile;
    const char* name;
    const char* id;
    double min;
  };
  // Percentile 1 picks the 95 keys, 2 and 3 the 50 keys; millimetres read _MU and inches _EU, e.g.
  // inches with percentile 3 give dist50 with 50..51.
  const Case cases[] = {{PART_UNITS_MM, 1, "dist95", "id95", 950},
                        {PART_UNITS_MM, 2, "dist50", "id50", 500},
                        {PART_UNITS_INCH, 3, "dist50", "id50", 50},
                        {PART_UNITS_INCH, 1, "dist95", "id95", 95}};
  for (const Case& c : cases) {
    // The defaults are copied before start and put back after it, so the keys set above are there
    // when the reader runs in the chosen units.
    const auto defaults = host::session().customerDefaults;
    start(c.units);
    host::session().customerDefaults = defaults;
    ZR_2dm_requirement_settings_s s;
    ZR_2DMWIZ_read_posture_requirement_settings(c.percentile, &s);
    SCOPED_TRACE(std::to_string(c.units) + "/" + std::to_string(c.percentile));
    EXPECT_EQ(s.source_type, 3);
    // Four entries: the three angles and the distance.
    EXPECT_EQ(s.count, 4);
    EXPECT_STREQ(s.project_name, "Posture project");
    EXPECT_STREQ(s.property_names[0], "hip");
    EXPECT_STREQ(s.property_names[2], "heel");
    EXPECT_STREQ(s.item_ids[1], "swc/A");
    EXPECT_EQ(s.criteria[2][0], 21);
    EXPECT_EQ(s.criteria[2][1], 22);
    EXPECT_STREQ(s.property_names[3], c.name);
    EXPECT_STREQ(s.item_ids[3], c.id);
    EXPECT_EQ(s.criteria[3][0], c.min);
    EXPECT_EQ(s.criteria[3][1], c.min + 1);
  }
}

TEST_F(Requirements, TheJointReaderTakesEveryJointsKeysInJointOrderAndCutsLongTexts) {
  setDefault("ZR_REQUIREMENT_SETTING_MJA_TYPE_WIN", "1");
  // A 200-character project name comes back cut to 132 characters.
  setDefault("ZR_MJA_PROJ_NAME", std::string(200, 'p'));
  for (int i = 0; i < 7; ++i) {
    setDefault(std::string("ZR_2DM_") + kJoints[i] + "_ANG_PROPERTY_NAME", std::string("name_") + kJoints[i]);
    setDefault(std::string("ZR_2DM_") + kJoints[i] + "_ANG_ID_REV", std::string("id_") + kJoints[i]);
    setDefault(std::string("ZR_2DM_CRT_ANG_") + kJoints[i] + "_MIN", std::to_string(i));
    setDefault(std::string("ZR_2DM_CRT_ANG_") + kJoints[i] + "_MAX", std::to_string(100 + i));
  }
  ZR_2dm_requirement_settings_s s;
  ZR_2DMWIZ_read_joint_requirement_settings(&s);
  EXPECT_EQ(s.source_type, 1);
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(std::string(s.project_name), std::string(132, 'p'));
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(std::string(s.property_names[i]), std::string("name_") + kJoints[i]);
    EXPECT_EQ(std::string(s.item_ids[i]), std::string("id_") + kJoints[i]);
    EXPECT_EQ(s.criteria[i][0], i);
    EXPECT_EQ(s.criteria[i][1], 100 + i);
  }
  // Without keys: data source, empty texts, zero criteria.
  host::session().customerDefaults.clear();
  // The same struct is read into again, so these checks also show that the second read overwrites
  // the texts and criteria of the first.
  ZR_2DMWIZ_read_joint_requirement_settings(&s);
  EXPECT_EQ(s.source_type, 0);
  EXPECT_STREQ(s.property_names[6], "");
  EXPECT_EQ(s.criteria[6][1], 0.0);
}

TEST_F(Requirements, TheUpdateMakesRequirementsBySourceType) {
  struct Case {
    int source;
    bool pdm;
    int stored;          // the source the requirements get
    const char* project; // of requirement 1
    const char* property;
    const char* file;
    const char* server;
    const char* account;
  };
  // Sources 0 to 3 keep their type; 1 and 3 take their file from the environment, 2 the server and
  // the account before the colon of "bob:pw"; source 5 in PDM mode puts id1 in project, property
  // and file, and outside PDM falls back to 0.
  const Case cases[] = {
      {0, false, 0, "Proj", "n1", "", "", ""},
      {1, false, 1, "Proj", "n1", "/req/sheet.xls", "", ""},
      {2, false, 2, "Proj", "n1", "", "https://pqr.test/api", "bob"},
      {3, false, 3, "Proj", "n1", "/req/joints.xml", "", ""},
      {5, true, 5, "id1", "id1", "id1", "", ""},
      {5, false, 0, "Proj", "n1", "", "", ""},
  };
  for (const Case& c : cases) {
    start(PART_UNITS_MM);
    // Clearing the cached server settings makes each case read the environment set below afresh.
    ZR_2DMWIZ_requirement_server() = ZR_2dm_requirement_server_s();
    SCOPED_TRACE("source " + std::to_string(c.source) + (c.pdm ? " in PDM" : ""));
    setEnv("KZII_ZR_JOINT_REQ_SPREADSHEET_FILE", "/req/sheet.xls");
    setEnv("KZII_ZR_JOINT_REQ_XML_FILE", "/req/joints.xml");
    setEnv("KZII_PQR_SERVER", "https://pqr.test/api");
    setEnv("KZII_PQR_ACCOUNT", "bob:pw");
    // Makes the host report PDM mode to the update.
    if (c.pdm) host::session().outputs["ZR_ask_pdm_mode"] = true;
    makeInstance(joint(c.source));
    ZR_2DMWIZ_update_joint_angle_checkers("m1");
    const std::vector<Checker> got = checkers();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].name, "Back_Angle");
    EXPECT_EQ(got[6].name, "Hand_Angle");
    const json& r = got[0].requirement;
    EXPECT_EQ(r["source"], c.stored);
    EXPECT_EQ(r["project"], c.project);
    EXPECT_EQ(r["property"], c.property);
    EXPECT_EQ(r["file"], c.file);
    EXPECT_EQ(r["server"], c.server);
    EXPECT_EQ(r["account"], c.account);
    if (c.stored == 0) {
      // The numbers come from Joint_Required_Data, pair by pair.
      EXPECT_EQ(r["min"], 20.0);
      // max_text is the maximum printed with six decimals; Back at 25 within 20..30 gives result
      // 0, Shoulder outside 0..1 gives 3, Hand within 179..181 gives 0.
      EXPECT_EQ(r["max_text"], "30.000000");
      EXPECT_EQ(got[1].requirement["max"], 1.0);
      EXPECT_EQ(got[0].result, 0);
      EXPECT_EQ(got[1].result, 3);
      EXPECT_EQ(got[6].result, 0);
    }
    // No undo mark is left behind after a normal update.
    EXPECT_EQ(host::markNames(), std::vector<std::string>());
  }
}

// Source type 4 leaves no joint object, the part exactly as before and exactly one validation log
// entry.
TEST_F(Requirements, AnUnknownSourceTypeMakesNoObjectAndSaysSo) {
  makeInstance(joint(4));
  const host::Part before = host::workPart();
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  EXPECT_EQ(jointObject(), NULL_TAG);
  EXPECT_TRUE(host::workPart() == before);
  int logs = 0;
  for (const json& e : host::session().transcript)
    logs += e.contains("validation_log") && e["validation_log"] == "Error happened during validation";
  EXPECT_EQ(logs, 1);
  EXPECT_EQ(host::markNames(), std::vector<std::string>());
}

TEST_F(Requirements, TheAccountIsSplitAtItsFirstColonAndTheEnvironmentIsReadOncePerProcess) {
  struct Case {
    const char* account;  // KZII_PQR_ACCOUNT, null when unset
    const char* server;   // KZII_PQR_SERVER, null when unset
    std::string wantAccount, wantPassword, wantServer;
  };
  // The account is split at its first colon: "carol:se:cret" gives carol and se:cret, text without
  // a colon is all account with an empty password, unset uses the defaults, and a leading colon
  // leaves the account empty.
  const Case cases[] = {
      {"carol:se:cret", "https://a.test", "carol", "se:cret", "https://a.test"},
      {"dave", nullptr, "dave", "", ZR_2DM_DEFAULT_REQUIREMENT_SERVER},
      {nullptr, nullptr, ZR_2DM_DEFAULT_REQUIREMENT_ACCOUNT, "", ZR_2DM_DEFAULT_REQUIREMENT_SERVER},
      {":only-password", nullptr, "", "only-password", ZR_2DM_DEFAULT_REQUIREMENT_SERVER},
  };
  for (const Case& c : cases) {
    start(PART_UNITS_MM);
    ZR_2DMWIZ_requirement_server() = ZR_2dm_requirement_server_s();
    if (c.account) setEnv("KZII_PQR_ACCOUNT", c.account);
    if (c.server) setEnv("KZII_PQR_SERVER", c.server);
    makeInstance(joint(2));
    ZR_2DMWIZ_update_joint_angle_checkers("m1");
    const ZR_2dm_requirement_server_s& s = ZR_2DMWIZ_requirement_server();
    EXPECT_EQ(s.account, c.wantAccount) << (c.account ? c.account : "unset");
    EXPECT_EQ(s.password, c.wantPassword) << (c.account ? c.account : "unset");
    EXPECT_EQ(s.endpoint, c.wantServer);
    // The requirement records the same account as the cached settings.
    EXPECT_EQ(checkers()[3].requirement["account"], c.wantAccount);
  }
  // A later change of the environment is not seen.
  setEnv("KZII_PQR_ACCOUNT", "erin:x");
  setEnv("KZII_PQR_SERVER", "https://b.test");
  // The settings are not reset here, so the update keeps those cached in the last case: an empty
  // account and the default server.
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  EXPECT_EQ(checkers()[0].requirement["account"], "");
  EXPECT_EQ(checkers()[0].requirement["server"], ZR_2DM_DEFAULT_REQUIREMENT_SERVER);
}

// With neither KZII variable set, the endpoint and account come from these two customer-default
// keys.
TEST_F(Requirements, TheServerAndAccountComeFromCustomerDefaultsWhenTheEnvironmentGivesNone) {
  setDefault("ZR_REQUIREMENT_SERVER_ENDPOINT", "https://site.test/pqr");
  setDefault("ZR_REQUIREMENT_SERVER_ACCOUNT", "site_user");
  makeInstance(joint(2));
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  EXPECT_EQ(checkers()[0].requirement["server"], "https://site.test/pqr");
  EXPECT_EQ(checkers()[0].requirement["account"], "site_user");
}

TEST_F(Requirements, ThePasswordNeverReachesTheSavedPartTheTranscriptOrTheListing) {
  const std::string password = "Zq7-secret-Pw";
  setEnv("KZII_PQR_ACCOUNT", "frank:" + password);
  // An over-long endpoint is held whole, not cut into a fixed buffer.
  const std::string endpoint = "https://pqr.test/" + std::string(400, 'e');
  setEnv("KZII_PQR_SERVER", endpoint);
  makeInstance(joint(2));
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  const std::vector<Checker> got = checkers();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].requirement["server"], endpoint);
  // The requirement marks that a login is given; the saved part keeps the account name but not the
  // password.
  EXPECT_EQ(got[0].requirement["login"], true);
  const std::string saved = host::partToJson(host::workPart()).dump();
  EXPECT_NE(saved.find("frank"), std::string::npos);
  EXPECT_EQ(saved.find(password), std::string::npos);
  EXPECT_EQ(host::session().transcript.dump().find(password), std::string::npos);
  for (const std::string& line : host::session().listing) EXPECT_EQ(line.find(password), std::string::npos);
}

TEST_F(Requirements, MoreThanSevenRequirementNamesAreCutToSevenAndTheRestReported) {
  makeInstance(joint(0, 9));
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  const std::vector<Checker> got = checkers();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[6].requirement["property"], "n7");
  int requirements = 0;
  // Requirement objects in the part are counted: seven, none for n8 and n9.
  for (const auto& [tag, e] : host::workPart().objects) requirements += e.type == host::kTypeValidationRequirement;
  EXPECT_EQ(requirements, 7);
  std::vector<std::string> logs;
  for (const json& e : host::session().transcript)
    if (e.contains("validation_log")) logs.push_back(e["validation_log"]);
  // Four log lines result: the first says how many names were left out, the last is the fixed
  // closing text.
  ASSERT_EQ(logs.size(), 4u);
  EXPECT_NE(logs[0].find("2 more were ignored"), std::string::npos) << logs[0];
  EXPECT_EQ(logs[3], "about joint angle. \n");
}

// With three names only checkers 0 to 2 get a requirement (n1 to n3); checker 3 onward has a null
// one.
TEST_F(Requirements, FewerNamesLeaveTheLastCheckersWithoutARequirement) {
  makeInstance(joint(0, 3));
  ZR_2DMWIZ_update_joint_angle_checkers("m1");
  const std::vector<Checker> got = checkers();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[2].requirement["property"], "n3");
  EXPECT_TRUE(got[3].requirement.is_null());
}

// A host failure inside the update is reported there and goes no further:
// what the update began is taken back to its own mark, the mark goes, and
// the instance the writer made stays.
TEST_F(Requirements, AFailingHostCallIsReportedUndoneToTheUpdatesMarkAndGoesNoFurther) {
  // Each listed host call is made to fail with 123456 in turn; the update must not throw, must
  // leave the part as after makeInstance, report the fault once from
  // zr_2dmwiz_output_group_definitions, and leave no mark.
  for (const char* call : {"UNDO_KZ_set_mark", "ZR_create_validation_app_object",
                           "VALIDATION_APPLICATION_set_requirements", "ZR_ask_rl_expression_name",
                           "VALIDATION_APPLICATION_eval_results", "VALIDATION_APPLICATION_add_checker_log",
                           "ZR_RL_ask_string_list"}) {
    start(PART_UNITS_MM);
    makeInstance(joint(0));
    // Taken after makeInstance, so the instance stays and only what the update did must be gone.
    const host::Part before = host::workPart();
    host::armFault({call, 123456});
    EXPECT_NO_THROW(ZR_2DMWIZ_update_joint_angle_checkers("m1")) << call;
    EXPECT_TRUE(host::workPart() == before) << call;
    int reported = 0;
    for (const json& e : host::session().transcript) {
      if (!e.contains("exception") || e["exception"] != 123456) continue;
      ++reported;
      EXPECT_EQ(e["file"], "zr_2dmwiz_output_group_definitions") << call;
    }
    EXPECT_EQ(reported, 1) << call;
    EXPECT_EQ(host::markNames(), std::vector<std::string>()) << call;
  }
}

// An update whose work cannot be taken back is raised, so that the writer
// undoes its instance as well.
TEST_F(Requirements, AnUpdateThatCannotBeUndoneIsRaised) {
  // Evaluation fails and then the undo to the mark fails too; the raised exception carries the
  // undo's code 654321, not the first fault's code.
  makeInstance(joint(0));
  host::armFault({"VALIDATION_APPLICATION_eval_results", 123456});
  host::armFault({"UNDO_KZ_undo_to_mark", 654321});
  try {
    ZR_2DMWIZ_update_joint_angle_checkers("m1");
    ADD_FAILURE() << "nothing raised";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 654321);
  }
  // Even when raised, the update leaves no mark behind.
  EXPECT_EQ(host::markNames(), std::vector<std::string>());
}

}  // namespace requirements_test
