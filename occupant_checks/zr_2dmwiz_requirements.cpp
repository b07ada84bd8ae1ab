// Requirement settings of the 2D manikin's driving posture and joint-angle
// validations, read from the customer defaults as they stand (no built-in
// values), and the joint-angle checker update: the instance's joint
// validation object with one requirement and one checker per joint.
#include "occupant_checks/zr_2dmwiz_requirements.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host/validation.h"
#include "occupant_checks/zr_2dmwiz_requirement_server.h"

const char* const ZR_2DM_DEFAULT_REQUIREMENT_SERVER = "https://requirements.zarvan.local/pqr/services";
const char* const ZR_2DM_DEFAULT_REQUIREMENT_ACCOUNT = "zr_2dmanikin";

namespace {

constexpr int kRequirementTextSize = 133;
constexpr int kJointCount = 7;
constexpr int kPostureCount = 4;
const char kRequirementSource[] = "zr_2dmwiz_output_group_definitions";
const char kRequirementRuleClass[] = "%kz_zr_2dmanikin";
const char* const kJointKeys[kJointCount] = {"BACK", "SHOULDER", "ELBOW", "HIP", "KNEE", "ANKLE", "HAND"};
const char* const kRequirementJointCheckers[kJointCount] = {"Back_Angle", "Shoulder_Angle", "Elbow_Angle", "Hip_Angle",
                                                 "Knee_Angle", "Ankle_Angle", "Hand_Angle"};

// A text key into its field, cut at 132 characters; a missing key leaves
// the field as it is.
void readText(const std::string& key, char out[kRequirementTextSize]) {
  char* value = nullptr;
  if (tessun::readDefault(nullptr, key.c_str(), ZR_DEFFILE_TEXT, &value, tessun::Takes::anything()) && value)
    std::snprintf(out, kRequirementTextSize, "%s", value);
  SM_free(value);
}

// A criterion as the site sets it: the requirement's own bound, which no
// step takes from the user. A key the defaults do not give leaves the value
// as it was.
void readReal(const std::string& key, double* out) {
  (void)tessun::readDefault(nullptr, key.c_str(), ZR_DEFFILE_REAL, out, tessun::Takes::anything());
}

void readSource(const char* windowsKey, const char* unixKey, int* source) {
  if (int rc = ZR_read_def_validation_req_source_type(windowsKey, unixKey, source)) ERROR_raise(rc);
}

bool knownSource(int source) {
  return source == REQ_SOURCE_DATA || source == REQ_SOURCE_SPREADSHEET || source == REQ_SOURCE_SERVER ||
         source == REQ_SOURCE_XML || source == REQ_SOURCE_PDM;
}

std::string customerText(const char* key, const char* builtIn) {
  char* value = nullptr;
  std::string out = builtIn;
  if (tessun::readDefault(nullptr, key, ZR_DEFFILE_TEXT, &value, tessun::Takes::anything()) && value && *value)
    out = value;
  SM_free(value);
  return out;
}

// Fills the process's server settings on the first update that needs
// them. Values are held whole, whatever their length.
// A fresh load has read no server settings.
const tessun::LibraryStateReset serverSettingsReset([] { ZR_2DMWIZ_requirement_server() = ZR_2dm_requirement_server_s(); });

void fillServerSettings() {
  ZR_2dm_requirement_server_s& s = ZR_2DMWIZ_requirement_server();
  if (s.filled) return;
  s = ZR_2dm_requirement_server_s();
  s.endpoint = customerText("ZR_REQUIREMENT_SERVER_ENDPOINT", ZR_2DM_DEFAULT_REQUIREMENT_SERVER);
  s.account = customerText("ZR_REQUIREMENT_SERVER_ACCOUNT", ZR_2DM_DEFAULT_REQUIREMENT_ACCOUNT);
  if (const char* v = ZR_ask_env_value("KZII_PQR_SERVER")) s.endpoint = v;
  if (const char* v = ZR_ask_env_value("KZII_PQR_ACCOUNT")) {
    const std::string account = v;
    const std::size_t colon = account.find(':');
    s.account = account.substr(0, colon);
    if (colon != std::string::npos) s.password = account.substr(colon + 1);
  }
  if (const char* v = ZR_ask_env_value("KZII_ZR_JOINT_REQ_XML_FILE")) s.xml_file = v;
  if (const char* v = ZR_ask_env_value("KZII_ZR_JOINT_REQ_SPREADSHEET_FILE")) s.spreadsheet_file = v;
  s.filled = true;
}

std::vector<std::string> readStrings(const std::string& path, bool* found) {
  tessun::HostStringArray held;
  *found = tessun::ruleParameterFound(ZR_RL_ask_string_list(path.c_str(), held.count(), held.strings()));
  std::vector<std::string> out;
  for (int i = 0; *found && i < held.size(); ++i) out.push_back(held.data()[i] ? held.data()[i] : "");
  return out;
}

std::string fmt(double v) { return tessun::ruleNumber(v); }

// The update's work, inside its undo mark.
void updateCheckers(const char* ruleName) {
  const std::string path = std::string("root:") + ruleName + ":";
  int source = REQ_SOURCE_DATA;
  tessun::ruleParameterFound(ZR_RL_ask_integer((path + "Joint_Required_Source_Type:").c_str(), &source));
  if (source == REQ_SOURCE_PDM && !ZR_ask_pdm_mode()) source = REQ_SOURCE_DATA;
  if (!knownSource(source)) {
    VALIDATION_APPLICATION_add_checker_log(NULL_TAG, "Error happened during validation");
    return;
  }
  char objectName[kRequirementTextSize];
  std::snprintf(objectName, sizeof objectName, "%s_%s", ruleName, "Joint_Angle");
  tag_t object = NULL_TAG;
  if (int rc = ZR_create_validation_app_object(path.c_str(), objectName, "Manikin_Joint_Angle", kRequirementRuleClass, &object))
    ERROR_raise(rc);

  char* projectText = nullptr;
  tessun::ruleParameterFound(ZR_RL_ask_string((path + "Joint_Required_Project_Name:").c_str(), &projectText));
  tessun::HostString heldProject(projectText);
  const std::string project = projectText ? projectText : "";
  bool namesFound = false, idsFound = false;
  std::vector<std::string> names = readStrings(path + "Joint_Required_Property_Names:", &namesFound);
  std::vector<std::string> ids = readStrings(path + "Joint_Required_PQ_Ids:", &idsFound);
  int dataCount = 0;
  double* dataValues = nullptr;
  tessun::ruleParameterFound(ZR_RL_ask_number_list((path + "Joint_Required_Data:").c_str(), &dataCount, &dataValues));
  tessun::HostArray<double> heldData(dataValues);
  fillServerSettings();
  const ZR_2dm_requirement_server_s& server = ZR_2DMWIZ_requirement_server();

  // One requirement per property name, seven when the instance names none;
  // never more than the seven joints.
  int count = namesFound ? static_cast<int>(names.size()) : kJointCount;
  const int ignored = count > kJointCount ? count - kJointCount : 0;
  if (ignored) count = kJointCount;
  names.resize(kJointCount);
  ids.resize(kJointCount);
  std::vector<std::string> minTexts(kJointCount), maxTexts(kJointCount);
  std::vector<VALIDATION_requirement_s> requirements(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    VALIDATION_requirement_s& r = requirements[i];
    r = VALIDATION_requirement_s();
    r.source_type = source;
    r.project_name = project.c_str();
    r.property_name = names[i].c_str();
    switch (source) {
      case REQ_SOURCE_DATA:
        r.value_type = REQ_VALUE_RANGE;
        r.min = 2 * i < dataCount && dataValues ? dataValues[2 * i] : 0.0;
        r.max = 2 * i + 1 < dataCount && dataValues ? dataValues[2 * i + 1] : 0.0;
        minTexts[i] = fmt(r.min);
        maxTexts[i] = fmt(r.max);
        r.min_text = minTexts[i].c_str();
        r.max_text = maxTexts[i].c_str();
        r.name = names[i].c_str();
        break;
      case REQ_SOURCE_SPREADSHEET: r.file = server.spreadsheet_file.c_str(); break;
      case REQ_SOURCE_SERVER:
        r.account = server.account.c_str();
        r.password = server.password.c_str();
        r.login = server.login;
        r.server = server.endpoint.c_str();
        break;
      case REQ_SOURCE_XML: r.file = server.xml_file.c_str(); break;
      case REQ_SOURCE_PDM:
        r.project_name = ids[i].c_str();
        r.property_name = ids[i].c_str();
        r.file = ids[i].c_str();
        break;
    }
  }
  tag_t handles[kJointCount] = {};
  if (int rc = VALIDATION_APPLICATION_set_requirements(object, count, requirements.data(), handles)) ERROR_raise(rc);

  std::vector<std::string> expressions(kJointCount);
  const char* expressionNames[kJointCount];
  for (int i = 0; i < kJointCount; ++i) {
    const std::string parameter = std::string(kRequirementJointCheckers[i]) + "_exp";
    char* name = nullptr;
    if (int rc = ZR_ask_rl_expression_name(ruleName, parameter.c_str(), &name)) ERROR_raise(rc);
    tessun::HostString held(name);
    char cut[kRequirementTextSize];
    std::snprintf(cut, sizeof cut, "%s", name ? name : "");
    expressions[i] = cut;
    expressionNames[i] = expressions[i].c_str();
  }
  if (int rc = VALIDATION_APPLICATION_eval_results(object, kJointCount, handles, expressionNames, kRequirementJointCheckers))
    ERROR_raise(rc);

  if (ignored) {
    char line[160];
    std::snprintf(line, sizeof line, "Only the first %d requirement names are used; %d more were ignored.", kJointCount,
                  ignored);
    VALIDATION_APPLICATION_add_checker_log(object, line);
  }
  VALIDATION_APPLICATION_add_checker_log(object, "This wizard helps you to create manikin joint angle. ");
  VALIDATION_APPLICATION_add_checker_log(
      object, "It meets the recommendation of SAE J326 and SAEJ383 Describing and Measuring ");
  VALIDATION_APPLICATION_add_checker_log(object, "about joint angle. \n");
}

}  // namespace

ZR_2dm_requirement_server_s& ZR_2DMWIZ_requirement_server() {
  static ZR_2dm_requirement_server_s settings;
  return settings;
}

void ZR_2DMWIZ_read_posture_requirement_settings(int percentile, ZR_2dm_requirement_settings_s* settings) {
  *settings = ZR_2dm_requirement_settings_s();
  settings->count = kPostureCount;
  readSource("ZR_REQUIREMENT_SETTING_DPC_TYPE_WIN", "ZR_REQUIREMENT_SETTING_DPC_TYPE_UNX", &settings->source_type);
  readText("ZR_DP_PROJ_NAME", settings->project_name);
  readText("ZR_2DM_HIP_POINT_ANG_PROPERTY_NAME", settings->property_names[0]);
  readText("ZR_2DM_SWC_ANG_PROPERTY_NAME", settings->property_names[1]);
  readText("ZR_2DM_HEEL_ANG_PROPERTY_NAME", settings->property_names[2]);
  readText("ZR_2DM_HIP_POINT_ANG_ID_REV", settings->item_ids[0]);
  readText("ZR_2DM_SWC_ANG_ID_REV", settings->item_ids[1]);
  readText("ZR_2DM_HEEL_POINT_ANG_ID_REV", settings->item_ids[2]);
  const char* const angles[3] = {"HIP_POINT", "SWC", "HEEL"};
  for (int i = 0; i < 3; ++i) {
    readReal(std::string("ZR_2DM_CRT_ANG_") + angles[i] + "_MIN", &settings->criteria[i][0]);
    readReal(std::string("ZR_2DM_CRT_ANG_") + angles[i] + "_MAX", &settings->criteria[i][1]);
  }
  // The 95th percentile has distance keys of its own; the 50th and the
  // 10th share the 50th's.
  const std::string family = percentile == 1 ? "95" : "50";
  readText("ZR_2DM_" + family + "_HEEL_SWC_DIS_PROPERTY_NAME", settings->property_names[3]);
  readText("ZR_2DM_" + family + "_HEEL_SWC_DIS_ID_REV", settings->item_ids[3]);
  const std::string unit = PART_ask_units(CONTEXT_ask_work_part()) == 0 ? "_MU" : "_EU";
  readReal("ZR_2DM_CRT_" + family + "_DIS_HEEL_SWC_MIN" + unit, &settings->criteria[3][0]);
  readReal("ZR_2DM_CRT_" + family + "_DIS_HEEL_SWC_MAX" + unit, &settings->criteria[3][1]);
}

void ZR_2DMWIZ_read_joint_requirement_settings(ZR_2dm_requirement_settings_s* settings) {
  *settings = ZR_2dm_requirement_settings_s();
  settings->count = kJointCount;
  readSource("ZR_REQUIREMENT_SETTING_MJA_TYPE_WIN", "ZR_REQUIREMENT_SETTING_MJA_TYPE_UNX", &settings->source_type);
  readText("ZR_MJA_PROJ_NAME", settings->project_name);
  for (int i = 0; i < kJointCount; ++i)
    readText(std::string("ZR_2DM_") + kJointKeys[i] + "_ANG_PROPERTY_NAME", settings->property_names[i]);
  for (int i = 0; i < kJointCount; ++i)
    readText(std::string("ZR_2DM_") + kJointKeys[i] + "_ANG_ID_REV", settings->item_ids[i]);
  for (int i = 0; i < kJointCount; ++i) {
    readReal(std::string("ZR_2DM_CRT_ANG_") + kJointKeys[i] + "_MIN", &settings->criteria[i][0]);
    readReal(std::string("ZR_2DM_CRT_ANG_") + kJointKeys[i] + "_MAX", &settings->criteria[i][1]);
  }
}

void ZR_2DMWIZ_update_joint_angle_checkers(const char* ruleName) {
  constexpr const char* kUpdateMark = "Update Checkers";
  int mark = 0;
  try {
    if (int rc = UNDO_KZ_set_mark(1, kUpdateMark, &mark)) ERROR_raise(rc);
  } catch (const Corvane::Error::Exception& e) {
    // Nothing is done without a mark to take it back to: the instance
    // stays without its checkers, and the user is told.
    e.report(kRequirementSource, __LINE__);
    return;
  }
  try {
    updateCheckers(ruleName ? ruleName : "");
  } catch (const Corvane::Error::Exception& e) {
    // A failed update is reported here and goes no further: the instance
    // the writer made stays, without a half-made validation, which is
    // taken back to the update's own mark.
    e.report(kRequirementSource, __LINE__);
    if (int rc = UNDO_KZ_undo_to_mark(mark, kUpdateMark)) {
      // What the update began could not be taken back: the writer that
      // called it has to undo its instance too.
      tessun::releaseQuietly([&] { (void)UNDO_KZ_delete_mark(mark, kUpdateMark); });
      throw Corvane::Error::Exception(rc, "The checker update could not be undone");
    }
  }
  // The work done stays; only the mark goes.
  if (UNDO_KZ_ask_mark_exist(mark)) {
    if (int rc = UNDO_KZ_delete_mark(mark, kUpdateMark)) {
      Corvane::Error::Exception(rc).report(kRequirementSource, __LINE__);
    }
  }
}
