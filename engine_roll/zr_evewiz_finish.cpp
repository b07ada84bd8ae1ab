// The engine roll wizard's finish and the restore of an edited envelope:
// the envelope instance written again when its inputs changed, one
// parameter for every input of the wizard (declared once as rows, read back
// through the same rows by an edit), and the clearance browser opened on
// the run's dataset.
#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_envelope.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_inner_mark.h"
#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/pdm.h"
#include "host/rules.h"
#include "host/text.h"
#include "host/ui.h"

namespace {

using namespace Corvane;

void finRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

constexpr const char* kFinishSource = "zr_evewiz_finish";

// The host's answer for a text that is no handle it can split.
constexpr int kNotAHandleCode = 630006;

// The inputs an envelope instance keeps, in the form they are written.
struct EveParams {
  int portions = 0;
  std::string study;
  std::string master;
  int componentFilter = 0;
  std::string components;  // {"handle",...}
  std::string roll;
  std::string offsets;  // {v,...}
  std::string body;     // the envelope body's reference
  int clearanceFilter = 0;
  std::string clearanceObjects;     // {reference,...}
  std::string clearanceComponents;  // {"handle",...}
  std::string zones;                // {v,...}
  bool hasBody = false;
  bool clearance = false;       // portions 3
  bool clearanceLists = false;  // and a clearance list holds an entry
};

using EveRow = tessun::ParamRow<EveParams>;
const std::vector<EveRow>& eveRows() {
  static const std::vector<EveRow> rows = {
      {"eve_wel_def", tessun::Literal::kInteger, &EveParams::portions},
      {"study_file", tessun::Literal::kString, &EveParams::study},
      {"master_file", tessun::Literal::kString, &EveParams::master},
      {"sel_comp_filter", tessun::Literal::kInteger, &EveParams::componentFilter},
      {"sel_comp_tag", tessun::Literal::kText, &EveParams::components},
      {"roll_file", tessun::Literal::kString, &EveParams::roll},
      {"obj_offset", tessun::Literal::kText, &EveParams::offsets},
      {"eve_tag", tessun::Literal::kText, &EveParams::body, &EveParams::hasBody},
      {"clr_filter", tessun::Literal::kInteger, &EveParams::clearanceFilter, &EveParams::clearance},
      {"clr_obj", tessun::Literal::kText, &EveParams::clearanceObjects, &EveParams::clearanceLists},
      {"clr_comps", tessun::Literal::kText, &EveParams::clearanceComponents, &EveParams::clearanceLists},
      {"zone_offset", tessun::Literal::kText, &EveParams::zones, &EveParams::clearanceLists},
  };
  return rows;
}

// The rule engine's parameter class of a row.
const char* eveKind(const EveRow& row) {
  switch (row.literal) {
    case tessun::Literal::kInteger: return "integer parameter Modifiable";
    case tessun::Literal::kString: return "string parameter Modifiable";
    default: return std::string(row.name) == "eve_tag" ? "any parameter Modifiable" : "list parameter Modifiable";
  }
}

std::vector<tag_t> finTags(int count, tag_t* tags) {
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return out;
}
std::vector<double> finValues(int count, double* values) {
  std::vector<double> out(values, values + (values && count > 0 ? count : 0));
  SM_free(values);
  return out;
}

std::string finNumbers(const std::vector<double>& values) {
  std::vector<std::string> items;
  for (double v : values) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    items.push_back(text);
  }
  return tessun::ruleList(items);
}

std::string finHandles(const std::vector<tag_t>& tags) {
  std::vector<std::string> items;
  for (tag_t tag : tags) {
    char* handle = nullptr;
    finRaise(ZR_ask_tag_handle(tag, &handle));
    items.push_back(tessun::ruleStringLiteral(handle ? handle : ""));
    SM_free(handle);
  }
  return tessun::ruleList(items);
}

std::string finReferences(const std::vector<tag_t>& tags) {
  std::vector<std::string> items;
  for (tag_t tag : tags) items.push_back(tessun::ruleReference(tag));
  return tessun::ruleList(items);
}

std::string finOrviName(const char* name) {
  char* converted = nullptr;
  finRaise(ZR_ask_orvi_name(name ? name : "", &converted));
  std::string out = converted ? converted : "";
  SM_free(converted);
  return out;
}

template <typename T>
T* finStep(ZR_EVEWIZ_app* app, int group, int step) {
  return static_cast<T*>(app->stepAt(group, step));
}
template <typename T>
T* finGroup(ZR_EVEWIZ_app* app, int group) {
  return static_cast<T*>(app->groupAt(group));
}

EveParams gatherParams(ZR_EVEWIZ_app* app) {
  EveParams p;
  p.portions = finGroup<ZR_EVEWIZ_wel_group>(app, ZR_EVEWIZ_WELCOME_GROUP)->askDefinition();
  auto* study = finGroup<ZR_EVEWIZ_cs_group>(app, ZR_EVEWIZ_STUDY_GROUP);
  p.study = finOrviName(study->askfilename());
  p.master = finOrviName(study->askpartname());
  auto* component = finStep<ZR_EVEWIZ_component_step>(app, ZR_EVEWIZ_STUDY_GROUP, 2);
  p.componentFilter = component->askObjFilter();
  int n = 0;
  tag_t* tags = nullptr;
  component->askEveObjs(&n, &tags);
  p.components = finHandles(finTags(n, tags));
  p.roll = finGroup<ZR_EVEWIZ_motion_group>(app, ZR_EVEWIZ_MOTION_GROUP)->askrollfilename();
  auto* offset = finStep<ZR_EVEWIZ_offset_step>(app, ZR_EVEWIZ_ENVELOPE_GROUP, 0);
  double* values = nullptr;
  offset->askOffset(&n, &values);
  p.offsets = finNumbers(finValues(n, values));
  const tag_t body = offset->askEveTag();
  p.hasBody = body != NULL_TAG;
  if (p.hasBody) p.body = tessun::ruleReference(body);
  p.clearance = p.portions == ZR_EVEWIZ_PORTIONS_BOTH;
  auto* analysis = finStep<ZR_EVEWIZ_clranalysis_step>(app, ZR_EVEWIZ_CLEARANCE_GROUP, 0);
  p.clearanceFilter = analysis->askClrObjFilter();
  analysis->askEveClrObjs(&n, &tags);
  const std::vector<tag_t> objects = finTags(n, tags);
  finGroup<ZR_EVEWIZ_clearance_group>(app, ZR_EVEWIZ_CLEARANCE_GROUP)->askCompsObj(&n, &tags);
  const std::vector<tag_t> components = finTags(n, tags);
  p.clearanceLists = p.clearance && (!objects.empty() || !components.empty());
  if (p.clearanceLists) {
    p.clearanceObjects = finReferences(objects);
    p.clearanceComponents = finHandles(components);
    finStep<ZR_EVEWIZ_zone_step>(app, ZR_EVEWIZ_CLEARANCE_GROUP, 1)->askZoneOffset(&n, &values);
    p.zones = finNumbers(finValues(n, values));
  }
  return p;
}

// Runs a part of the finish that comes once the envelope is written, under
// an undo mark of its own: a failure is reported and undone to that mark,
// and the finish goes on with the envelope as it stands. A mark that cannot
// be set is reported and the part runs without one.
template <typename Work>
void finRecovering(int line, Work&& work) {
  try {
    tessun::InnerMark mark(nullptr, false, tessun::MarkSetFailure::kGoOn, kFinishSource, line);
    mark.write(kFinishSource, line, std::forward<Work>(work));
  } catch (const tessun::ReportedFailure&) {
  }
}

// Each parameter is written on its own: one that cannot be written is
// reported by its name and the others are still written, so that an edit
// finds every input it can.
void writeParams(const std::string& path, const EveParams& params) {
  for (const EveRow& row : eveRows()) {
    if (!row.writtenFor(params)) continue;
    const std::string literal = tessun::ruleLiteral(row.literal, row.source(params));
    finRecovering(__LINE__, [&] {
      if (int rc = ZR_RL_create_rule_no_update(path.c_str(), row.name, eveKind(row), literal.c_str(), nullptr))
        throw Error::Exception(rc, std::string("Failed to write the parameter ") + row.name);
    });
  }
}

// Opens the clearance browser on the run's dataset: the displaced one when
// there is one (both analysed), else the static one.
void openBrowser(const std::string& rule, int portions) {
  const tag_t displaced = ZR_EVEWIZ_find_dataset((rule + "_NAV").c_str());
  const tag_t fixed = ZR_EVEWIZ_find_dataset(rule.c_str());
  CLNAV_nav_s* navigator = CLNAV__ask_current_navigator();
  tag_t show = NULL_TAG;
  if (displaced != NULL_TAG) {
    if (navigator) finRaise(CLNAV__analyze_dataset(navigator, displaced));
    if (navigator && fixed != NULL_TAG) finRaise(CLNAV__analyze_dataset(navigator, fixed));
    show = displaced;
  } else {
    if (navigator && fixed != NULL_TAG) finRaise(CLNAV__analyze_dataset(navigator, fixed));
    show = fixed;
  }
  finRaise(CLNAV_close());
  finRaise(ZR_update_do_update());
  if (show != NULL_TAG && (portions == ZR_EVEWIZ_PORTIONS_CLEARANCE || portions == ZR_EVEWIZ_PORTIONS_BOTH))
    finRaise(CLNAV_open(show, 1));
}

// The working indicator is switched off however the finish ends.
struct WorkingIndicator {
  WorkingIndicator() { MT_set_working_indicator(true); }
  ~WorkingIndicator() { MT_set_working_indicator(false); }
  WorkingIndicator(const WorkingIndicator&) = delete;
  WorkingIndicator& operator=(const WorkingIndicator&) = delete;
};

std::vector<std::string> finStringList(const std::string& path) {
  int count = 0;
  char** values = nullptr;
  finRaise(ZR_RL_ask_string_list(path.c_str(), &count, &values));
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(values[i] ? values[i] : "");
    SM_free(values[i]);
  }
  SM_free(values);
  return out;
}

std::vector<double> finNumberList(const std::string& path) {
  int count = 0;
  double* values = nullptr;
  finRaise(ZR_RL_ask_number_list(path.c_str(), &count, &values));
  return finValues(count, values);
}

// The objects of stored handles, each remapped first when the part was
// saved under another name since.
std::vector<tag_t> finResolve(const std::vector<std::string>& handles, bool remap) {
  std::vector<tag_t> tags;
  for (const std::string& handle : handles) {
    std::string text = handle;
    if (remap) {
      char* remapped = ZR_EVEWIZ_remap_handle(handle.c_str());
      text = remapped ? remapped : "";
      SM_free(remapped);
    }
    tag_t tag = NULL_TAG;
    finRaise(ZR_ask_handle_tag(text.c_str(), &tag));
    tags.push_back(tag);
  }
  return tags;
}

}  // namespace

char* ZR_EVEWIZ_remap_handle(const char* handle) {
  const std::string stored = handle ? handle : "";
  // The current part is named by the handle of the work coordinate system.
  char* current = nullptr;
  finRaise(TAG_ask_handle_of_tag(WCS_ask_tag(), &current));
  const tessun::HostString currentHeld(current);
  int currentKind = 0, storedKind = 0;
  unsigned int currentTag = 0, currentType = 0, storedTag = 0, storedType = 0;
  char* currentFile = nullptr;
  finRaise(TAG_decompose_handle(current, &currentKind, &currentFile, &currentTag, &currentType));
  const tessun::HostString currentFileHeld(currentFile);
  char* storedFile = nullptr;
  const int rc = TAG_decompose_handle(stored.c_str(), &storedKind, &storedFile, &storedTag, &storedType);
  const tessun::HostString storedFileHeld(storedFile);
  // A handle of an older part names its object without a file: there is
  // nothing to remap.
  if (rc == kNotAHandleCode) return SM_string_copy(stored.c_str());
  finRaise(rc);
  // The current file text, its last character taken from the stored one.
  std::string file = currentFile ? currentFile : "";
  const std::string old = storedFile ? storedFile : "";
  if (!file.empty() && !old.empty()) file.back() = old.back();
  char* remapped = nullptr;
  finRaise(TAG_compose_handle(storedKind, file.c_str(), storedTag, storedType, &remapped));
  return remapped;
}

namespace Corvane {

void ZR_EVEWIZ_app::onFinish() {
  ZR_EVEWIZ_finish_ok = true;
  const std::string rule = ruleName();
  const std::string path = "root:" + rule + ":";
  const int portions = finGroup<ZR_EVEWIZ_wel_group>(this, ZR_EVEWIZ_WELCOME_GROUP)->askDefinition();
  {
    WorkingIndicator working;
    if (portions == ZR_EVEWIZ_PORTIONS_ENVELOPE || portions == ZR_EVEWIZ_PORTIONS_BOTH) {
      bool update = false;
      isUpdate(&update);
      // Built under its own mark, as at the offset step: an envelope that
      // cannot be built (the user was told why) or whose build failed
      // (reported, undone to that mark) keeps the wizard open with the
      // user's inputs as they are.
      if (update && !ZR_EVEWIZ_build_envelope_in_mark(this)) {
        ZR_EVEWIZ_finish_ok = false;
        return;
      }
      // The finish does not stop for its parameters: their inputs are
      // gathered first (a failure there is reported and no parameter is
      // written), then each is written on its own.
      EveParams params;
      bool gathered = false;
      finRecovering(__LINE__, [&] {
        params = gatherParams(this);
        gathered = true;
      });
      if (gathered) writeParams(path, params);
    }
    // From here on the envelope stays whatever fails: each part of the rest
    // is reported and undone to its own mark, and the finish goes on.
    mtStatusArea("Generating envelope");
    finRecovering(__LINE__, [] { finRaise(ZR_update_do_update()); });
  }
  finRecovering(__LINE__, [] {
    const tag_t root = CONTEXT_ask_root_part();
    for (const char* name : {"expression_name_0", "expression_name_1"}) {
      tag_t expression = NULL_TAG;
      finRaise(EXP_ask_exp_tag_of_var(root, name, &expression));
      if (expression != NULL_TAG) finRaise(EXP_delete_exp_tag(expression));
    }
  });
  finRecovering(__LINE__, [&] { openBrowser(rule, portions); });
}

void ZR_EVEWIZ_app::restoreFromInstance(const std::string& path) {
  const auto at = [&path](const char* name) { return path + name + ":"; };
  // A parameter the instance lacks (an older or a partly written one) leaves
  // its field as the assembly gave it; any other failure raises.
  const auto has = [&path](const char* name) { return ZR_RL_ask_rule_exist(path.c_str(), name); };
  const auto read = [&](std::initializer_list<const char*> names, EveParams* into) {
    for (const char* name : names)
      if (has(name))
        tessun::readRows<EveParams>(eveRows(), {name}, at, [](int rc) {
          finRaise(rc);
          return true;
        }, into);
  };
  EveParams p;
  // The portions first: they say which of the rest were written.
  read({"eve_wel_def"}, &p);
  auto* welcome = finGroup<ZR_EVEWIZ_wel_group>(this, ZR_EVEWIZ_WELCOME_GROUP);
  welcome->setDefinition(p.portions);
  const std::vector<std::string> comment = has("comment") ? finStringList(at("comment")) : std::vector<std::string>();
  std::vector<const char*> lines;
  for (const std::string& line : comment) lines.push_back(line.c_str());
  TEXT_lines_s text;
  ZR_create_text_lines(static_cast<int>(lines.size()), lines.data(), &text);
  welcome->setComment(&text);
  TEXT_free_lines(&text);
  stepAt(ZR_EVEWIZ_WELCOME_GROUP, 0)->setStatus(true);
  stepAt(ZR_EVEWIZ_WELCOME_GROUP, 1)->setStatus(true);

  const bool envelope = p.portions == ZR_EVEWIZ_PORTIONS_ENVELOPE || p.portions == ZR_EVEWIZ_PORTIONS_BOTH;
  p.clearance = p.portions == ZR_EVEWIZ_PORTIONS_BOTH;
  read({"study_file", "master_file", "sel_comp_filter", "roll_file", "clr_filter"}, &p);
  auto* study = finGroup<ZR_EVEWIZ_cs_group>(this, ZR_EVEWIZ_STUDY_GROUP);
  char* current = nullptr;
  finRaise(PART_ask_file_name(CONTEXT_ask_work_part(), &current));
  const std::string workFile = current ? current : "";
  SM_free(current);
  const bool fileChanged = has("study_file") && p.study != workFile;
  study->setfilename(fileChanged ? workFile.c_str() : p.study.c_str());
  study->setpartname(p.master.c_str());
  for (int s = 0; s < 3; ++s) stepAt(ZR_EVEWIZ_STUDY_GROUP, s)->setStatus(true);
  auto* component = finStep<ZR_EVEWIZ_component_step>(this, ZR_EVEWIZ_STUDY_GROUP, 2);
  component->setObjFilter(p.componentFilter);
  const std::vector<tag_t> engine =
      has("sel_comp_tag") ? finResolve(finStringList(at("sel_comp_tag")), fileChanged) : std::vector<tag_t>();
  component->setEveObjs(static_cast<int>(engine.size()), engine.data());
  if (envelope) {
    finGroup<ZR_EVEWIZ_motion_group>(this, ZR_EVEWIZ_MOTION_GROUP)->setrollfilename(p.roll.c_str());
    stepAt(ZR_EVEWIZ_MOTION_GROUP, 0)->setStatus(true);
    stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->setStatus(true);
    auto* offset = finStep<ZR_EVEWIZ_offset_step>(this, ZR_EVEWIZ_ENVELOPE_GROUP, 0);
    const std::vector<double> offsets = has("obj_offset") ? finNumberList(at("obj_offset")) : std::vector<double>();
    offset->setOffset(static_cast<int>(offsets.size()), offsets.data());
    setEnvelopeDone(false);
    if (ZR_RL_ask_rule_exist(path.c_str(), "eve_tag")) {
      tag_t body = NULL_TAG;
      finRaise(ZR_RL_ask_object(at("eve_tag").c_str(), &body));
      offset->setEveTag(body);
    }
    offset->setStatus(true);
    stepAt(ZR_EVEWIZ_ANALYSIS_GROUP, 0)->setStatus(true);
    if (p.clearance) {
      auto* analysis = finStep<ZR_EVEWIZ_clranalysis_step>(this, ZR_EVEWIZ_CLEARANCE_GROUP, 0);
      analysis->setClrObjFilter(p.clearanceFilter);
      analysis->setStatus(true);
      if (ZR_RL_ask_rule_exist(path.c_str(), "clr_obj")) {
        int n = 0;
        tag_t* objects = nullptr;
        finRaise(ZR_RL_ask_objs_list(at("clr_obj").c_str(), &n, &objects));
        const std::vector<tag_t> bodies = finTags(n, objects);
        analysis->setEveClrObjs(static_cast<int>(bodies.size()), bodies.data());
        const std::vector<tag_t> components =
            has("clr_comps") ? finResolve(finStringList(at("clr_comps")), fileChanged) : std::vector<tag_t>();
        finGroup<ZR_EVEWIZ_clearance_group>(this, ZR_EVEWIZ_CLEARANCE_GROUP)
            ->setCompsObj(static_cast<int>(components.size()), components.data());
        if (!components.empty() || !bodies.empty()) {
          const std::vector<double> zones =
              has("zone_offset") ? finNumberList(at("zone_offset")) : std::vector<double>();
          finStep<ZR_EVEWIZ_zone_step>(this, ZR_EVEWIZ_CLEARANCE_GROUP, 1)
              ->setZoneOffset(static_cast<int>(zones.size()), zones.data());
          stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 1)->setStatus(true);
          stepAt(ZR_EVEWIZ_REPORT_GROUP, 0)->setStatus(true);
        }
      }
    }
  }
  stepAt(ZR_EVEWIZ_REPORT_GROUP, 1)->setStatus(true);
}

}  // namespace Corvane
