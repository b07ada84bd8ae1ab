// The values an edit of a reflection data instance starts from: the
// instance the feature's knowledge link names, read back parameter by
// parameter into the groups (the objects the instance really uses, as the
// rule class gives them back, mapped to the displayed part for selection).
// A value the rule engine cannot give fails the run: a zero written back as
// a value would be a wrong instance saved as a success. A name chain too
// long for the wizard's buffers is refused, never cut into another name.
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/groups.h"
#include "host/part.h"
#include "host/ui.h"
#include "host/rules.h"
#include "mirrors/zr_rdwiz_app.h"
#include "mirrors/zr_rdwiz_rule.h"

using namespace Corvane;

namespace {

// The longest parameter whose path the loader reads: a chain that fits with
// it fits with every other.
constexpr const char* kLongestPath = "Create_Refract_Trace_Curves";

void rdCheck(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

// The paths of one instance's parameters and their typed reads.
class RdReader {
 public:
  explicit RdReader(const char* chain) : chain_(chain) {}

  std::string path(const char* parameter) const {
    return tessun::readerRulePath(chain_, parameter, tessun::kNameBufferSize);
  }
  tag_t object(const char* parameter) const {
    tag_t tag = NULL_TAG;
    rdCheck(ZR_RL_ask_object(path(parameter).c_str(), &tag));
    return tag;
  }
  std::vector<tag_t> objects(const char* parameter) const {
    int count = 0;
    tag_t* tags = nullptr;
    const int rc = ZR_RL_ask_objs_list(path(parameter).c_str(), &count, &tags);
    tessun::HostArray<tag_t> held(tags);
    rdCheck(rc);
    std::vector<tag_t> out;
    if (tags && count > 0) out.assign(tags, tags + count);
    return out;
  }
  // A list as objects of the displayed part, for selection.
  std::vector<tag_t> selectable(const char* parameter) const {
    std::vector<tag_t> list = objects(parameter);
    if (!list.empty()) ZRINT_get_selected_objs_in_display_part(static_cast<int>(list.size()), list.data());
    return list;
  }
  // A collector list stands for its collector when it holds exactly one.
  tag_t collector(const char* parameter) const {
    const std::vector<tag_t> list = objects(parameter);
    return list.size() == 1 ? list.front() : NULL_TAG;
  }
  void point(const char* parameter, double xyz[3]) const { rdCheck(ZR_RL_ask_point(path(parameter).c_str(), xyz)); }
  void vector(const char* parameter, double xyz[3]) const { rdCheck(ZR_RL_ask_vector(path(parameter).c_str(), xyz)); }
  // The instance's field parameters of these names, as the writer's rows
  // read them, into `d`.
  void rows(ZR_RDWIZ_rule_data* d, std::initializer_list<const char*> names) const {
    tessun::readRows(
        ZR_RDWIZ_rule_rows(), names, [this](const char* parameter) { return path(parameter); },
        [](int rc) {
          rdCheck(rc);
          return true;
        },
        d);
  }

 private:
  const char* chain_;
};

// The eye point the instance names: its object while it lives, else the
// live object of the name it was written with (what made the point may have
// made it anew, under a new tag). One that is gone by both is told, and the
// eye step opens empty for the user to pick again; an instance written
// before the name was kept has its tag only.
tag_t rdEyePoint(const RdReader& read) {
  constexpr int kNoObject = 630001;
  const tag_t stored = read.object("Eye_Point");
  if (stored != NULL_TAG) {
    int type = 0, subtype = 0;
    const int rc = HK_OBJ_ask_type_and_subtype(stored, &type, &subtype);
    if (rc == 0) return stored;
    if (rc != kNoObject) ERROR_raise(rc);
  }
  char* name = nullptr;
  const int rc = ZR_RL_ask_string(read.path("Eye_Point_Name").c_str(), &name);
  tessun::HostString heldName(name);
  const std::string eyeName = tessun::ruleParameterFound(rc) && name ? name : "";
  tag_t found = NULL_TAG;
  if (!eyeName.empty()) rdCheck(HK_OBJ_ask_object_of_name(CONTEXT_ask_work_part(), eyeName.c_str(), &found));
  if (found != NULL_TAG || stored == NULL_TAG) return found;
  const std::string first = eyeName.empty() ? std::string("The eye point of this feature no longer exists.")
                                            : "The eye point \"" + eyeName + "\" of this feature no longer exists.";
  const char* lines[] = {first.c_str(), "Pick the eye point again in the Eye Point step."};
  mtWarningDialog("Edit Reflection Data", lines, 2);
  return NULL_TAG;
}

tag_t* rdData(std::vector<tag_t>& list) { return list.empty() ? nullptr : list.data(); }
int rdSize(const std::vector<tag_t>& list) { return static_cast<int>(list.size()); }

}  // namespace

void ZR_RDWIZ_load_instance(ZR_RDWIZ_app* app, tag_t feature) {
  if (feature == NULL_TAG) return;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  rdCheck(KLINK_ask_klink_of_object(feature, &klink));
  if (klink == NULL_TAG) return;
  rdCheck(KLINK_ask_instance_of_klink(klink, &instance));
  if (instance == NULL_TAG) return;
  char* chain = nullptr;
  rdCheck(KBL_ask_instance_namechain(instance, &chain));
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  rdCheck(ZR_ask_rule_string(chain, &name));
  tessun::HostString heldName(name);
  app->setRuleName(name);
  const RdReader read(chain);
  // One check for every path read below, so that a chain too long for them
  // is refused once, before anything is read.
  read.path(kLongestPath);

  std::vector<tag_t> eye = {rdEyePoint(read)};
  if (eye.front() != NULL_TAG) ZRINT_get_selected_objs_in_display_part(1, eye.data());
  app->askEyeGroup()->setEyePoint(eye.front());
  // Without an eye point the edit cannot finish until the user picked one.
  if (eye.front() == NULL_TAG)
    static_cast<ZR_WIZ_design_step*>(app->askEyeGroup()->getStepAtIndex(0))->setResult(false);

  ZR_RDWIZ_face_group* face = app->askFaceGroup();
  std::vector<tag_t> targets = read.selectable("Windshield_used");
  face->setFaceObjs(rdSize(targets), rdData(targets));
  face->setFaceCollector(read.collector("WindshieldCollector"));
  double point[3], direction[3];
  read.point("%face_pnt", point);
  read.vector("%face_normal", direction);
  face->setFaceDir(point, direction);
  ZR_RDWIZ_rule_data d;
  read.rows(&d, {"Refraction_Index", "Thickness"});
  face->setFaceParameters(d.refractionIndex, d.thickness);

  ZR_RDWIZ_data_group* group = app->askDataGroup();
  std::vector<tag_t> inputs = read.selectable("InputData_used");
  group->setDataObjs(rdSize(inputs), rdData(inputs));
  group->setDataCollector(read.collector("InputDataCollector"));

  read.rows(&d, {"Resolution", "Accuracy", "Reflect_Data_Color", "Reflect_Data_Layer", "Refract_Data_Color",
                 "Refract_Data_Layer", "Reflect_Trace_Curves_Color", "Reflect_Trace_Curves_Layer",
                 "Refract_Trace_Curves_Color", "Refract_Trace_Curves_Layer", "Create_Reflect_Data",
                 "Create_Refract_Data", "Create_Reflect_Trace_Curves", "Create_Refract_Trace_Curves"});
  const ZR_RDWIZ_display_s display = ZR_RDWIZ_rule_display(d);
  app->askDisplayGroup()->setDisplay(display);
}
