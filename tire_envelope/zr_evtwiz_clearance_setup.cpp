// The clearance set-up of a tire envelope finish: the "tire_envelope"
// dataset that checks the swept envelope body against the chosen components
// and solids, and the displaced "tire_body" dataset that carries the tire
// body through the spindle file's positions; each dataset is built inside a
// temporary undo mark of its own, which a host failure rolls back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/clearance.h"
#include "host/error.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_shared.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace {

// The finish's failures are reported under the application's source.
constexpr const char* kClrSource = "zr_evtwiz_app_definitions";
// The analysis mode given to the envelope dataset, and the rule used for both of its object lists.
constexpr int kClrAnalysisMode = 3;
constexpr int kClrListRule = 4;
// The kernel tag of no body: the envelope rule built none.
constexpr int kNoKernelBody = 620010;
// No envelope instance, or none of its output: no envelope body.
constexpr int kNoEnvelopeRule = 620002;
constexpr int kNoEnvelopeOutput = 620003;

// Takes the host array: copies it, then frees it. A null array or a count of zero or less gives an
// empty vector.
std::vector<tag_t> clrTakeTags(int count, tag_t* tags) {
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

// Null text becomes an empty string; the host text is freed either way.
std::string clrTakeText(char* text) {
  std::string out = text ? text : "";
  SM_free(text);
  return out;
}

// Zero passes; any other host code is raised as an error.
void clrCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// A zone expression from a value written with "%f".
tag_t clrZoneExpression(double value) {
  // With "%f" the text has six decimals, so 1.5 becomes "1.500000".
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  tag_t expression = NULL_TAG;
  clrCheck(HK_MODL_create_exp_tag(text, &expression));
  return expression;
}

// What the set-up reads of the run.
struct ClrInputs {
  std::string envelopeName;
  bool motionEnvelope = false;
  int definition = 0;
  std::vector<tag_t> tireObjs;
  tag_t movingInstance = NULL_TAG;
  std::string motionFile;
  std::vector<tag_t> comps, solids;
  // Clearance offsets, matched to comps by index.
  std::vector<double> zones;
  double origin[3] = {0, 0, 0};
  // The identity matrix and zero origin stay in place if the vehicle csys query writes nothing.
  double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int mode = 0;
};

// Each group is looked up by index, and a group that is missing leaves its fields at their
// defaults.
ClrInputs clrRead(Corvane::ZR_EVTWIZ_app* app) {
  using namespace Corvane;
  ClrInputs in;
  char* name = nullptr;
  app->askEnvelopeName(&name);
  in.envelopeName = clrTakeText(name);
  in.mode = app->askMode();
  if (auto* welcome = ZR_EVTWIZ_group_at<ZR_EVTWIZ_wel_group>(app, ZR_EVTWIZ_WELCOME_GROUP))
    in.motionEnvelope = welcome->askMotionEnvelope();
  if (auto* obj = ZR_EVTWIZ_group_at<ZR_EVTWIZ_obj_group>(app, ZR_EVTWIZ_OBJECT_GROUP)) {
    in.definition = obj->askDefinition();
    int count = 0;
    tag_t* tags = nullptr;
    obj->askTireObjs(&count, &tags);
    in.tireObjs = clrTakeTags(count, tags);
  }
  if (auto* body = ZR_EVTWIZ_group_at<ZR_EVTWIZ_analysis_group>(app, ZR_EVTWIZ_TIRE_BODY_GROUP))
    in.movingInstance = body->askMovingCompInstTag();
  if (auto* motion = ZR_EVTWIZ_group_at<ZR_EVTWIZ_motion_group>(app, ZR_EVTWIZ_MOTION_GROUP))
  {
    char* file = nullptr;
    motion->askMotionFile(&file);
    in.motionFile = clrTakeText(file);
  }
  if (auto* clearance = ZR_EVTWIZ_group_at<ZR_EVTWIZ_clearance_group>(app, ZR_EVTWIZ_CLEARANCE_GROUP)) {
    int count = 0;
    tag_t* tags = nullptr;
    clearance->askCompObjs(&count, &tags);
    in.comps = clrTakeTags(count, tags);
    // Reset so that a call that writes nothing cannot reuse the components' list, which has
    // already been freed.
    count = 0;
    tags = nullptr;
    clearance->askSolidObjs(&count, &tags);
    in.solids = clrTakeTags(count, tags);
  }
  // The zone offsets come from step 1 of the clearance group.
  if (auto* zone = ZR_EVTWIZ_step_at<ZR_EVTWIZ_zone_step>(app, ZR_EVTWIZ_CLEARANCE_GROUP, 1)) {
    int count = 0;
    double* values = nullptr;
    zone->askClearanceZoneOffset(&count, &values);
    if (values && count > 0) in.zones.assign(values, values + count);
    ZR_EVTWIZ_free_values(values);
  }
  int type = 0;
  // The csys type is read and then dropped; only the origin and matrix are used.
  ZR_EVTWIZ_ask_vehicle_csys(&type, in.origin, in.matrix);
  return in;
}

// The swept envelope body the envelope rule built, 0 when it built none.
tag_t clrEnvelopeBody(const std::string& envelopeName) {
  char path[512];
  // A name too long for the 512-byte path is cut short by snprintf.
  std::snprintf(path, sizeof path, "Root:%s:target_obj_tag:", envelopeName.c_str());
  KBL_rule_value_t* evaluated = nullptr;
  // A finish whose rule could not be written left no envelope, and so no
  // body; any other failure is the host's.
  const int rcEvaluate = HK_RL_evaluate_rule(path, &evaluated);
  // Made before any return, so the evaluated value is freed on every exit, including a raised
  // error.
  const std::unique_ptr<KBL_rule_value_t, void (*)(KBL_rule_value_t*)> value(evaluated, KBL_free_rule_value);
  if (rcEvaluate == kNoEnvelopeRule || rcEvaluate == kNoEnvelopeOutput) return NULL_TAG;
  clrCheck(rcEvaluate);
  int psTag = 0;
  clrCheck(HK_RL_ask_integer(value.get(), &psTag));
  tag_t body = NULL_TAG;
  const int rc = HK_PS_ask_object_of_ps_tag(psTag, &body);
  // A kernel tag with no object behind it means no body, not a failure.
  if (rc == kNoKernelBody) return NULL_TAG;
  clrCheck(rc);
  return body;
}

// Deletes the work part's datasets named "TIRE_BODY" or "TIRE_ENVELOPE".
void clrDeleteOldDatasets(tag_t part) {
  // The upper-case names, "TIRE_BODY" and "TIRE_ENVELOPE", both fit the 16-byte buffers.
  char bodyName[16], envelopeName[16];
  ZR_convert_char_toupper("tire_body", bodyName);
  ZR_convert_char_toupper("tire_envelope", envelopeName);
  int count = 0;
  clrCheck(CLEAR_count_datasets(part, &count));
  // With no datasets, the array is never fetched.
  if (count == 0) return;
  tag_t* array = nullptr;
  clrCheck(CLEAR_ask_dataset_array(part, &array));
  const std::vector<tag_t> datasets = clrTakeTags(count, array);
  for (tag_t dataset : datasets) {
    char* name = nullptr;
    int length = 0;
    clrCheck(CLEAR_ask_dataset_name(dataset, &name, &length));
    const std::string text = clrTakeText(name);
    // Only exact matches are deleted; datasets with any other name stay.
    if (text == bodyName || text == envelopeName) clrCheck(CLEAR_delete_dataset(dataset));
  }
}

// Runs `build` inside a temporary mark: a host failure is reported, rolled
// back to the mark and passed on.
template <class F>
void clrInTemporaryMark(int line, F&& build) {
  // Setting the mark returns 0 when it fails; rolling back or ending mark 0 does nothing, so the
  // build then runs unguarded.
  const int mark = ZR_EVTWIZ_set_temporary_mark(kClrSource, line);
  try {
    build();
  } catch (const Corvane::Error::Exception& failure) {
    failure.report(kClrSource, line);
    ZR_EVTWIZ_roll_back_temporary_mark(mark);
    throw;
  }
  // On success the mark is deleted without undoing, so whatever the build made stays.
  ZR_EVTWIZ_end_temporary_mark(mark, kClrSource, line);
}

tag_t clrBuildEnvelopeDataset(tag_t part, tag_t body, double defaultZone, const ClrInputs& in) {
  tag_t dataset = NULL_TAG;
  clrCheck(CLEAR_create_dataset(part, "tire_envelope", &dataset));
  clrCheck(HK_CLEAR_set_analysis_mode(dataset, kClrAnalysisMode));
  clrCheck(CLEAR_set_default_clear_zone(dataset, clrZoneExpression(defaultZone)));
  int countA = 0, countB = 0;
  tag_t *listA = nullptr, *listB = nullptr;
  // The host helper takes the zones, solids and components and returns two tag lists. List a
  // becomes object list 2, and list b, if it has any tags, goes with a to ZR_EVTWIZ_add_objs_zone.
  clrCheck(ZR_EVT_ask_clr_list_objs(dataset, static_cast<int>(in.zones.size()), in.zones.data(),
                                    static_cast<int>(in.solids.size()), in.solids.data(),
                                    static_cast<int>(in.comps.size()), in.comps.data(), &countA, &listA, &countB,
                                    &listB));
  const std::vector<tag_t> a = clrTakeTags(countA, listA), b = clrTakeTags(countB, listB);
  clrCheck(HK_CLEAR_set_obj_list(dataset, 2, kClrListRule, static_cast<int>(a.size()), a.data()));
  // Object list 1 holds only the swept envelope body.
  clrCheck(HK_CLEAR_set_obj_list(dataset, 1, kClrListRule, 1, &body));
  if (!b.empty())
    clrCheck(ZR_EVTWIZ_add_objs_zone(dataset, static_cast<int>(b.size()), b.data(), static_cast<int>(a.size()),
                                     a.data()));
  // The analysis runs only after both lists and the zones are set.
  clrCheck(HK_CLEAR_do_clearance_analysis(dataset));
  return dataset;
}

// Whether the work part already holds the moving component's copy
// "ROLL_MOVING_COMP_COPY_0".
bool clrCopyExists(tag_t part) {
  char copyName[133];
  std::snprintf(copyName, sizeof copyName, "%s_%d", "ROLL_MOVING_COMP_COPY", 0);
  // Cycles through the part's instances, starting and ending at NULL_TAG.
  for (tag_t inst = HK_ASSEM_cycle_inst_of_part(part, NULL_TAG); inst != NULL_TAG;
       inst = HK_ASSEM_cycle_inst_of_part(part, inst)) {
    HK_ASSEM_component_data_s data;
    clrCheck(HK_ASSEM_ask_component_data(inst, &data));
    if (std::strcmp(data.instance_name, copyName) == 0) return true;
  }
  return false;
}

tag_t clrBuildBodyDataset(tag_t part, tag_t occurrence, double defaultZone, const ClrInputs& in) {
  tag_t dataset = NULL_TAG;
  clrCheck(CLEAR_create_displaced_dataset(part, "tire_body", &dataset));
  clrCheck(ZR_EVTWIZ_build_clear_configurations(dataset, in.motionFile.c_str(), in.origin, in.matrix));
  clrCheck(CLEAR_set_default_clear_zone(dataset, clrZoneExpression(defaultZone)));
  std::vector<tag_t> zones;
  // Each component gets the offset at its own index, or the default when there are fewer offsets.
  // With offsets {2.0, 0.5} and three components, the default is 0.5, so the zones are 2.0, 0.5
  // and 0.5.
  for (std::size_t j = 0; j < in.comps.size(); ++j)
    zones.push_back(clrZoneExpression(j < in.zones.size() ? in.zones[j] : defaultZone));
  clrCheck(ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list(dataset, 2, static_cast<int>(in.comps.size()),
                                                     in.comps.data()));
  int count = 0;
  tag_t* children = nullptr;
  clrCheck(ZR_EVTWIZ_ask_child_part_tags(occurrence, &count, &children));
  const std::vector<tag_t> parts = clrTakeTags(count, children);
  std::vector<tag_t> moving;
  // With a single child part, the occurrence itself moves. Otherwise the children from index 1 on
  // are used, with duplicates skipped and child 0 left out, and an empty child list gives no
  // moving objects.
  if (parts.size() == 1) {
    moving.push_back(occurrence);
  } else {
    for (std::size_t i = 1; i < parts.size(); ++i)
      if (!ZR_is_tag_in_list(moving.data(), static_cast<int>(moving.size()), parts[i])) moving.push_back(parts[i]);
  }
  // Mode 0 always makes the copy; any other mode makes it only when "ROLL_MOVING_COMP_COPY_0" is
  // not already in the part.
  if (in.mode == 0 || !clrCopyExists(part))
    clrCheck(ZR_EVTWIZ_ENGINE_ROLL_copy_moving_comp(part, dataset, moving.data(), static_cast<int>(moving.size())));
  clrCheck(ZR_EVTWIZ_ENGINE_ROLL_add_objects_to_list(dataset, 1, static_cast<int>(moving.size()), moving.data()));
  // A zone is set only on components the dataset actually holds, using the expression built for
  // the same index.
  for (std::size_t j = 0; j < in.comps.size(); ++j) {
    bool found = false;
    clrCheck(CLEAR_find_clear_object(dataset, in.comps[j], &found));
    if (found) clrCheck(CLEAR_set_object_clearance_zone(dataset, in.comps[j], zones[j]));
  }
  return dataset;
}

// Closes the browser, updates the model and opens the browser on a dataset
// that the current navigator analyses.
void clrShow(tag_t dataset) {
  // The browser is closed and the model updated even when there is no dataset to open.
  clrCheck(CLNAV_close());
  clrCheck(ZR_update_do_update());
  if (dataset == NULL_TAG) return;
  clrCheck(CLNAV_open(dataset, 1));
  clrCheck(CLNAV_analyze_dataset(CLNAV_ask_current_navigator(), dataset));
}

}  // namespace

int ZR_EVTWIZ_set_temporary_mark(const char* source, int line) {
  int mark = 0;
  // A failure to set the mark is reported by catching the raised error here, and 0 is returned
  // instead of raising.
  if (int rc = UNDO_KZ_set_mark(1, nullptr, &mark)) {
    try {
      ERROR_internal(source, line, "Failed to set UNDO mark - code %d", rc);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(source, line);
    }
    return 0;
  }
  return mark;
}

void ZR_EVTWIZ_roll_back_temporary_mark(int mark) {
  if (mark == 0) return;
  // Undoes to the mark, then deletes it; both return codes are ignored.
  tessun::releaseQuietly([&] {
    (void)UNDO_KZ_undo_to_mark_no_status(mark, nullptr);
    (void)UNDO_KZ_delete_to_mark(mark, nullptr);
  });
}

void ZR_EVTWIZ_end_temporary_mark(int mark, const char* source, int line) {
  if (mark == 0) return;
  // A failure to delete the mark is reported, not raised.
  if (int rc = UNDO_KZ_delete_to_mark(mark, nullptr)) {
    try {
      ERROR_internal(source, line, "Failed to delete UNDO mark - code %d", rc);
    } catch (const Corvane::Error::Exception& failure) {
      failure.report(source, line);
    }
  }
}

void ZR_EVTWIZ_setup_clearance(Corvane::ZR_EVTWIZ_app* app) {
  const ClrInputs in = clrRead(app);
  // With nothing to check against, the browser opens on no dataset, and the old datasets are not
  // deleted.
  if (in.comps.empty() && in.solids.empty()) {
    clrCheck(CLNAV_open(NULL_TAG, 0));
    return;
  }
  tag_t occurrence = NULL_TAG;
  // The tire needs an occurrence only when a moving instance is set and the definition is 1, or
  // when the last tire object is an occurrence.
  if (in.movingInstance != NULL_TAG &&
      (in.definition == 1 || (!in.tireObjs.empty() && HK_ASSEM_is_occurrence(in.tireObjs.back()))))
    occurrence = HK_ASSEM_ask_part_occ_of_inst(in.movingInstance);
  // The default zone is the smallest offset, or 1.0 when there are none; for example, {3, 1.5, 2}
  // gives 1.5.
  const double defaultZone = in.zones.empty() ? 1.0 : *std::min_element(in.zones.begin(), in.zones.end());
  // The envelope body is looked up only when the welcome group chose a motion envelope.
  const tag_t body = in.motionEnvelope ? clrEnvelopeBody(in.envelopeName) : NULL_TAG;
  const tag_t part = CONTEXT_ask_work_part();

  // The old datasets are deleted before either mark is set, so a roll-back does not bring them
  // back.
  clrDeleteOldDatasets(part);
  tag_t envelope = NULL_TAG;
  // The mark is set even when there is no body; the envelope then stays NULL_TAG.
  clrInTemporaryMark(__LINE__, [&] {
    if (body != NULL_TAG) envelope = clrBuildEnvelopeDataset(part, body, defaultZone, in);
  });
  if (occurrence == NULL_TAG) {
    clrShow(envelope);
    return;
  }
  int type = 0, subtype = 0;
  clrCheck(HK_OBJ_ask_type_and_subtype(occurrence, &type, &subtype));
  // An occurrence that is not a component ends the run without reopening the browser.
  if (type != ZR_TYPE_COMPONENT) return;
  tag_t tireBody = NULL_TAG;
  // When a tire body is built, the browser opens on it, not on the envelope dataset.
  clrInTemporaryMark(__LINE__, [&] { tireBody = clrBuildBodyDataset(part, occurrence, defaultZone, in); });
  clrShow(tireBody);
}
