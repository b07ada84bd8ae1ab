// The engine roll wizard's envelope options group: leaving the offset step
// with Next builds the motion envelope at once, so that the face and
// clearance steps work on a real body. Building reduces the engine to its
// extreme points (when its components changed), stores them as the point
// list the instance records, writes the "%kz_zr_eve_envelope" instance and
// finds the body it made. Also the value texts of the instance, which the
// face step and the finish write too.
#include "engine_roll/zr_evewiz_envelope.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_inner_mark.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/face.h"
#include "host/filesystem.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"

using namespace Corvane;

namespace {

// This name and __LINE__ are handed to the inner mark and to its write, both of which report the
// place.
constexpr const char* kEnvelopeSource = "zr_evewiz_envelope";
constexpr const char* kRetrieveStatus = "Retrieve extreme points in point cloud";
// A comment line is written with at most this many of its characters.
constexpr std::size_t kCommentLineChars = 130;

void raiseOnCode(int rc) {
  if (rc) ERROR_raise(rc);
}

// "%f" of a value, however many digits it takes.
std::string fixedReal(double value) {
  // The first call only measures the text. The buffer gets one more character for the terminator,
  // which resize drops again; 1.5 gives "1.500000", 8 characters.
  const int size = std::snprintf(nullptr, 0, "%f", value);
  std::string out(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(&out[0], out.size(), "%f", value);
  out.resize(static_cast<std::size_t>(size));
  return out;
}

void envelopeWarning(const std::vector<std::string>& lines) {
  std::vector<const char*> texts;
  // The pointers stay valid because they point into lines, which outlives the dialog call.
  for (const std::string& line : lines) texts.push_back(line.c_str());
  mtWarningDialog("Engine Roll", texts.data(), static_cast<int>(texts.size()));
}

ZR_EVEWIZ_cs_group* studyGroup(ZR_EVEWIZ_app* app) {
  return static_cast<ZR_EVEWIZ_cs_group*>(app->groupAt(ZR_EVEWIZ_STUDY_GROUP));
}
ZR_EVEWIZ_offset_step* offsetStep(ZR_EVEWIZ_app* app) {
  // The offset step is step 0 of the envelope group.
  return static_cast<ZR_EVEWIZ_offset_step*>(app->stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0));
}

std::string ruleNameOf(ZR_EVEWIZ_app* app) { return app->ruleName(); }

std::vector<tag_t> engineObjects(ZR_EVEWIZ_app* app) {
  int count = 0;
  tag_t* tags = nullptr;
  // The component step is step 2 of the study group.
  static_cast<ZR_EVEWIZ_component_step*>(app->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2))->askEveObjs(&count, &tags);
  std::vector<tag_t> out(tags, tags + (count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

std::vector<std::string> commentLines(ZR_EVEWIZ_app* app) {
  TEXT_lines_s lines;
  static_cast<ZR_EVEWIZ_wel_group*>(app->groupAt(ZR_EVEWIZ_WELCOME_GROUP))->askComment(&lines);
  std::vector<std::string> out;
  // A null line becomes an empty string, so every comment line keeps its place.
  for (int i = 0; i < lines.count; ++i) out.push_back(lines.lines[i] ? lines.lines[i] : "");
  TEXT_free_lines(&lines);
  return out;
}

// The instance's recorded list name; "" when it records none.
std::string recordedListName(const std::string& path) {
  // The path already ends in ":", so the query becomes "Root:<rule>:points_list_attri_name:".
  if (!ZR_RL_ask_rule_exist(path.c_str(), "points_list_attri_name")) return "";
  char* list = nullptr;
  raiseOnCode(ZR_RL_ask_string((path + "points_list_attri_name:").c_str(), &list));
  const std::string name = list ? list : "";
  SM_free(list);
  return name;
}

// The engine components and objects as the instance names them.
void objectChain(const std::vector<tag_t>& objects, std::string* comps, std::string* objs) {
  char* c = nullptr;
  char* o = nullptr;
  raiseOnCode(ZR_EVEWIZ_generate_envelope_obj_chain(static_cast<int>(objects.size()), objects.data(), &c, &o));
  *comps = c ? c : "{}";
  *objs = o ? o : "{}";
  SM_free(c);
  SM_free(o);
}

// The envelope's body: the instance's object when it is a solid body, else
// the body of its feature; 0 when there is none.
tag_t envelopeBody(const std::string& path) {
  tag_t body = NULL_TAG;
  ZR_UTIL_begin_api();
  try {
    tag_t object = NULL_TAG;
    raiseOnCode(ZR_RL_ask_object(path.c_str(), &object));
    int type = 0, subtype = 0;
    // With no object the type stays 0, and the body stays NULL_TAG.
    if (object != NULL_TAG) raiseOnCode(RM_ask_entity_type_and_subtype(object, &type, &subtype));
    if (type == ZR_TYPE_SOLID)
      body = object;
    else if (object != NULL_TAG)
      raiseOnCode(HK_MODL_ask_feat_body(object, &body));
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  return body;
}

// Builds and writes the envelope; false when the engine or the roll file
// gave nothing to build from (the user was told). A host failure raises.
bool buildEnvelope(ZR_EVEWIZ_app* app) {
  bool edit = false;
  app->isEdit(&edit);
  const std::string rollFile =
      static_cast<ZR_EVEWIZ_motion_group*>(app->groupAt(ZR_EVEWIZ_MOTION_GROUP))->askrollfilename();
  const ZR_EVEWIZ_load_cases cases = ZR_EVEWIZ_read_load_cases(rollFile.c_str());
  // With no load case, a warning is shown and nothing is written.
  if (cases.points.empty()) {
    envelopeWarning({"No load case can be read from the roll file", rollFile});
    return false;
  }
  ZR_EVEWIZ_envelope_texts texts;
  texts.offset = ZR_EVEWIZ_offset_text(ZR_EVEWIZ_stored_offsets(app));
  texts.motionPath = ZR_EVEWIZ_motion_path_text(cases.points);
  double csys[9];
  // The reference csys comes from the first load case only.
  raiseOnCode(ZR_EVEWIZ_create_reference_csys(&cases.points[0], csys));
  texts.objsCsys = ZR_EVEWIZ_nine_text(csys);
  texts.comment = ZR_EVEWIZ_comment_text(commentLines(app));
  // Both flags are read before anything is written, because the end of the build resets them.
  const bool changed = studyGroup(app)->askComponentsChange();
  const bool done = app->askEnvelopeDone();
  objectChain(engineObjects(app), &texts.comps, &texts.objs);
  const std::string rule = ruleNameOf(app);
  const std::string path = ZR_EVEWIZ_instance_path(app);
  texts.refChain = tessun::ruleStringLiteral(path);
  texts.option = "0";
  std::string list;
  if (changed) {
    int saved = 0;
    // A failed reduction or save has already warned the user; returning false makes the caller
    // undo the mark.
    if (ZR_EVEWIZ_reduce_and_save_points(app, &saved) != 0) return false;
    list = ZR_EVEWIZ_store_points_list(rule, path);
    raiseOnCode(ZR_update_do_update());
  } else if (edit && !done) {
    mtStatusArea(kRetrieveStatus);
    ZR_EVEWIZ_retrieve_points_list(path);
  }
  // The instance is written under root as a child named after the rule, and the update that
  // follows builds it.
  raiseOnCode(ZR_RL_create_rule_no_update("root:", rule.c_str(), "child", ZR_EVEWIZ_envelope_value(texts).c_str(),
                                          nullptr));
  // The list name is recorded only after a fresh reduction that stored a list, and only after the
  // instance rule exists, since it is created under the instance's path.
  if (changed && !list.empty())
    raiseOnCode(ZR_RL_create_rule_no_update(path.c_str(), "points_list_attri_name", "string parameter modifiable",
                                            tessun::ruleStringLiteral(list).c_str(), nullptr));
  raiseOnCode(ZR_update_do_update());
  mtStatusArea("Generating envelope");
  const tag_t body = envelopeBody(path);
  // Clearing the update and change flags stops a later apply from building again until the engine
  // changes once more.
  app->setUpdate(false);
  app->setEnvelopeDone(true);
  studyGroup(app)->setComponentsChange(false);
  // With no body found, the offset step keeps its earlier envelope tag.
  if (body != NULL_TAG) offsetStep(app)->setEveTag(body);
  return true;
}

}  // namespace

// ---- load cases and value texts ----------------------------------------------------

bool ZR_EVEWIZ_build_envelope_in_mark(ZR_EVEWIZ_app* app) {
  bool built = false;
  try {
    tessun::InnerMark mark("Engine Envelope Generation", false, tessun::MarkSetFailure::kReport, kEnvelopeSource,
                           __LINE__);
    // A build that returns false undoes the mark, and a failing undo raises. A failure the mark
    // reports is caught below and answers false.
    mark.write(kEnvelopeSource, __LINE__, [&] {
      built = buildEnvelope(app);
      // Told already: what the build began (component parts opened by the
      // reduction) goes with the mark too.
      if (built) return;
      if (int rc = mark.undo()) ERROR_raise(rc);
    });
  } catch (const tessun::ReportedFailure&) {
    return false;
  }
  return built;
}

ZR_EVEWIZ_load_cases ZR_EVEWIZ_read_load_cases(const char* rollFile) {
  char** names = nullptr;
  ENGINE_ROLL_points_p* points = nullptr;
  int count = 0;
  // The extracted count can be 0, which gives empty cases, and buildEnvelope then warns.
  ENGINE_ROLL_extract_displace_data(rollFile, &names, &points, &count);
  ZR_EVEWIZ_load_cases cases;
  for (int i = 0; i < count; ++i) {
    cases.names.push_back(names[i] ? names[i] : "");
    // Each point set is copied by value before its host memory is freed.
    cases.points.push_back(*points[i]);
    SM_free(names[i]);
    SM_free(points[i]);
  }
  SM_free(names);
  SM_free(points);
  return cases;
}

std::string ZR_EVEWIZ_nine_text(const double values[9]) {
  std::string out = "{";
  // The values are comma separated inside braces, for example {1.000000,0.000000,...} with nine
  // entries.
  for (int k = 0; k < 9; ++k) out += (k ? "," : "") + fixedReal(values[k]);
  return out + "}";
}

std::string ZR_EVEWIZ_motion_path_text(const std::vector<ENGINE_ROLL_points_s>& cases) {
  std::string out = "{";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ENGINE_ROLL_points_s& c = cases[i];
    // Each case is written as origin, x point and y point, so two cases give {{nine},{nine}}.
    const double nine[9] = {c.origin[0],  c.origin[1],  c.origin[2],  c.x_point[0], c.x_point[1],
                            c.x_point[2], c.y_point[0], c.y_point[1], c.y_point[2]};
    out += (i ? "," : "") + ZR_EVEWIZ_nine_text(nine);
  }
  return out + "}";
}

std::string ZR_EVEWIZ_offset_text(const std::vector<double>& offsets) {
  std::string out = "{";
  for (std::size_t i = 0; i < offsets.size(); ++i)
    out += (i ? ",{" : "{") + std::to_string(i + 1) + "," + fixedReal(offsets[i]) + "}";
  return out + "}";
}

std::string ZR_EVEWIZ_comment_text(const std::vector<std::string>& lines) {
  std::string out = "{";
  for (std::size_t i = 0; i < lines.size(); ++i)
    out += (i ? "," : "") + tessun::ruleStringLiteral(lines[i].substr(0, kCommentLineChars));
  return out + "}";
}

std::string ZR_EVEWIZ_envelope_value(const ZR_EVEWIZ_envelope_texts& t) {
  // The value is a braced list of key;value pairs. The offset method is fixed to ENLARGE.
  std::string value = "{class;%kz_zr_eve_envelope;objs;" + t.objs + ";motion_path;" + t.motionPath +
                      ";offset_method;ENLARGE;offset;" + t.offset + ";comps;" + t.comps + ";objs_csys;" + t.objsCsys;
  // ZR_EVEWIZ_comment_text answers at least "{}", so in buildEnvelope the comment key is always
  // written.
  if (!t.comment.empty()) value += ";comment;" + t.comment;
  return value + ";ref_chain;" + t.refChain + ";envelope_option;" + t.option + "}";
}

// ---- the point list --------------------------------------------------------------------

int ZR_EVEWIZ_reduce_and_save_points(ZR_EVEWIZ_app* app, int* saved) {
  *saved = -1;
  // saved stays -1 unless the save is reached.
  const std::vector<tag_t> objects = engineObjects(app);
  int componentCount = 0, otherCount = 0;
  tag_t* components = nullptr;
  tag_t* others = nullptr;
  raiseOnCode(ZR_EVEWIZ_get_eveobj_tags(static_cast<int>(objects.size()), objects.data(), &componentCount,
                                        &components, &otherCount, &others));
  // The two tag arrays and the point array are held for the rest of the call, whichever return is
  // taken.
  const tessun::HostArray<tag_t> componentsHeld(components), othersHeld(others);
  int count = 0;
  double* points = nullptr;
  const int rc = ZR_EVEWIZ_reduce_point_cloud(otherCount, componentCount, others, components, &count, &points);
  const tessun::HostArray<double> pointsHeld(points);
  // -1 means that the chosen components held no solid body.
  if (rc == -1) {
    envelopeWarning({"Invalid Components", "No solid body is found in the selected components.",
                     "Please reselect the components or change the reference set of the components."});
    return rc;
  }
  if (rc != 0) {
    // A code the reduction has already reported gets no second warning.
    if (rc != ZR_EVEWIZ_REDUCTION_REPORTED) {
      // ERROR_decode writes into this 133-character buffer.
      char message[133] = "";
      ERROR_decode(rc, message);
      envelopeWarning({message});
    }
    return rc;
  }
  // An envelope built from points that were not saved would stand for
  // another engine: a failed save is the build's failure.
  *saved = ZR_EVE_save_sampling_points(count, 0, points, nullptr);
  if (*saved != 0) {
    char message[133] = "";
    ERROR_decode(*saved, message);
    envelopeWarning({"The extreme points of the engine could not be saved.", message});
  }
  // The answer is the save's code: 0 on success, else the code the user was warned of.
  return *saved;
}

std::string ZR_EVEWIZ_store_points_list(const std::string& rule, const std::string& path) {
  char* file = nullptr;
  raiseOnCode(ZR_EVE_ask_points_list_filename(&file));
  const std::string name = file ? file : "";
  SM_free(file);
  int exists = 0;
  raiseOnCode(CFI_ask_file_exist(name.c_str(), &exists));
  // With no points-list file, no list is stored and buildEnvelope records no list name.
  if (!exists) return "";
  // A list recorded by an earlier instance is handed on only when the instance rule exists;
  // otherwise null is passed.
  const std::string previous = ZR_RL_ask_rule_exist("root:", rule.c_str()) ? recordedListName(path) : "";
  char* stored = nullptr;
  raiseOnCode(ZR_EVE_store_points_list_into_rl(name.c_str(), previous.empty() ? nullptr : previous.c_str(), &stored));
  const std::string list = stored ? stored : "";
  SM_free(stored);
  return list;
}

int ZR_EVEWIZ_points_list_parts(const std::string& path) {
  const std::string list = recordedListName(path);
  // No recorded list counts as one part; otherwise the count is read from "Root:<list>_count:".
  if (list.empty()) return 1;
  int parts = 1;
  raiseOnCode(ZR_RL_ask_integer(("Root:" + list + "_count:").c_str(), &parts));
  return parts;
}

void ZR_EVEWIZ_retrieve_points_list(const std::string& path) {
  const int parts = ZR_EVEWIZ_points_list_parts(path);
  char* file = nullptr;
  // The file name that comes back is freed at once and not used here.
  raiseOnCode(ZR_EVEWIZ_save_points_list_file_from_rl(path.c_str(), parts, 79, &file));
  SM_free(file);
}

// For a rule named E, the path is "Root:E:".
std::string ZR_EVEWIZ_instance_path(ZR_EVEWIZ_app* app) { return "Root:" + ruleNameOf(app) + ":"; }

std::vector<double> ZR_EVEWIZ_stored_offsets(ZR_EVEWIZ_app* app) {
  int count = 0;
  double* values = nullptr;
  offsetStep(app)->askOffset(&count, &values);
  std::vector<double> out(values, values + (count > 0 ? count : 0));
  SM_free(values);
  return out;
}

// ---- clearance navigator ---------------------------------------------------------------------

void ZR_EVEWIZ_restore_static_position(ZR_EVEWIZ_app* app) {
  // The navigator dataset looked for is named after the rule with "_NAV" appended.
  const std::string wanted = ruleNameOf(app) + "_NAV";
  const tag_t part = CONTEXT_ask_work_part();
  int count = 0;
  raiseOnCode(CLEAR_count_datasets(part, &count));
  if (count <= 0) return;
  tag_t* array = nullptr;
  raiseOnCode(CLEAR_ask_dataset_array(part, &array));
  // Taken over at once: a name query may raise.
  const std::vector<tag_t> datasets(array, array + (array ? count : 0));
  SM_free(array);
  tag_t found = NULL_TAG;
  for (std::size_t i = 0; i < datasets.size() && found == NULL_TAG; ++i) {
    char* name = nullptr;
    int length = 0;
    // The name is freed before a failing code is raised, and the loop stops at the first dataset
    // whose name matches.
    const int rc = CLEAR_ask_dataset_name(datasets[i], &name, &length);
    if (rc == 0 && name && wanted == name) found = datasets[i];
    SM_free(name);
    raiseOnCode(rc);
  }
  CLNAV_nav_s* navigator = CLNAV__ask_current_navigator();
  // Without a matching dataset or a current navigator, nothing changes.
  if (found == NULL_TAG || !navigator) return;
  // The navigator shows the dataset afresh: first none, then the dataset.
  navigator->dataset = NULL_TAG;
  navigator->dataset = found;
}

// ---- the group -----------------------------------------------------------------------------

namespace Corvane {

bool ZR_EVEWIZ_envelope_group::isAvailable() {
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  const int portions = static_cast<ZR_EVEWIZ_wel_group*>(app->groupAt(ZR_EVEWIZ_WELCOME_GROUP))->askDefinition();
  // The group is hidden when the welcome group defines no portions or only clearance, and until
  // step 1 of the motion group has a status.
  return portions != ZR_EVEWIZ_PORTIONS_NONE && portions != ZR_EVEWIZ_PORTIONS_CLEARANCE &&
         app->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->askStatus();
}

void ZR_EVEWIZ_envelope_group::apply() {
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  auto* step = static_cast<ZR_EVEWIZ_design_step*>(app->getCurrentStep());
  // The current step is marked done first; a failed build below takes the status back.
  step->setStatus(true);
  bool update = false;
  app->isUpdate(&update);
  // Only the offset step, step 0, builds, and only while the app's update flag is set.
  if (getCurrentStepInt() != 0 || !update) return;
  MT_set_working_indicator(true);
  // An envelope that is not built leaves the wizard on the offset step.
  if (!ZR_EVEWIZ_build_envelope_in_mark(app)) step->setStatus(false);
  MT_set_working_indicator(false);
}

}  // namespace Corvane
