// The glazing shade band wizard's entries and launch, its tree, and the
// setting up of a run: the customer defaults, and in edit mode the values
// of the edited instance (the faces each area really uses, as the rule
// class gives them back, mapped to the displayed part for selection). A
// value the rule engine cannot give fails the run, never read as a default.
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_defaults.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "host/vehicle.h"
#include "windshield/zr_glazewiz_app.h"

using namespace Corvane;

const ZR_GLAZEWIZ_area_s ZR_GLAZEWIZ_areas[ZR_GLAZEWIZ_AREA_COUNT] = {
    {"Forward Glazing", "GLAZE_FORWARD", "forward_glazing_surface", "forward_collector", "forward_used",
     &ZR_GLAZEWIZ_geometry_group::askForwardSurface, &ZR_GLAZEWIZ_geometry_group::setForwardSurface,
     &ZR_GLAZEWIZ_geometry_group::askForwardCollector, &ZR_GLAZEWIZ_geometry_group::setForwardCollector},
    {"Fixed Side Glazing", "GLAZE_FIXSIDE", "fixed_glazing_surface", "side_collector", "side_used",
     &ZR_GLAZEWIZ_geometry_group::askSideSurface, &ZR_GLAZEWIZ_geometry_group::setSideSurface,
     &ZR_GLAZEWIZ_geometry_group::askSideCollector, &ZR_GLAZEWIZ_geometry_group::setSideCollector},
    {"Rear Glazing", "GLAZE_REAR", "rear_glazing_surface", "rear_collector", "rear_used",
     &ZR_GLAZEWIZ_geometry_group::askRearSurface, &ZR_GLAZEWIZ_geometry_group::setRearSurface,
     &ZR_GLAZEWIZ_geometry_group::askRearCollector, &ZR_GLAZEWIZ_geometry_group::setRearCollector},
};

namespace {

// The run: a mark visible in edit mode; a mark that cannot be set or
// deleted is an internal error that says so. A cancelled run, create or
// edit, is undone to the mark; an edit deletes its mark however it ends, a
// failure that asks to keep the work included; a finished create keeps it
// as the user's undo point, and every create launch ends in the host's
// event loop. A failure once the wizard has returned leaves the wizard's
// result.
const tessun::LaunchPolicy& kGlazeLaunch =
    tessun::declareLaunch("zr_glazewiz_ui", "Glazing Shade Bands", [](tessun::LaunchPolicy& p) {
      p.helpContext = "DSN_zr_glazing_shade_bands";
      p.endMarkAfterFailure = true;
      p.keepReturnedResult = true;
    });

ZR_WIZ_app* glazeRunningApp = nullptr;

// What a run holds of its own when its application goes: the edited
// feature's record, and the step expressions, which never outlive the run
// (a finish whose write failed has not deleted them).
void glazeReleaseRun(ZR_WIZ_app* base) {
  tessun::releaseFeatureRecord(base);
  char rule[1024];
  static_cast<ZR_GLAZEWIZ_app*>(base)->askRuleName(rule);
  ZR_GLAZEWIZ_delete_step_exps(rule);
}

const tessun::LaunchHooks kGlazeHooks = {
    [](int mode) -> ZR_WIZ_app* { return ZR_GLAZEWIZ_create_wizard(mode); },
    [](ZR_WIZ_app* app, int mode, tag_t feature) {
      ZR_GLAZEWIZ_init_wizard(static_cast<ZR_GLAZEWIZ_app*>(app), mode, feature);
    },
    glazeReleaseRun, &glazeRunningApp};

const tessun::TreeGroupRow kGlazeGroups[ZR_GLAZEWIZ_GROUP_COUNT] = {
    {tessun::groupFactory<ZR_GLAZEWIZ_wel_groupFactory>(), "Welcome", "glaze_sc.bmp", "glaze_bc.bmp"},
    {tessun::groupFactory<ZR_GLAZEWIZ_eye_groupFactory>(), "Eyellipse", "eyellipse_sc.bmp", "eyellipse_bc.bmp"},
    {tessun::groupFactory<ZR_GLAZEWIZ_type_groupFactory>(), "Glazing Types", "choose_options_sc.bmp",
     "choose_options_bc.bmp"},
    {tessun::groupFactory<ZR_GLAZEWIZ_geometry_groupFactory>(), "glazing surface", "glaze_select_sc.bmp",
     "glaze_select_bc.bmp"},
};

// The welcome step starts the wizard (the four values are the host's); the
// geometry step class serves the three glazing areas.
const tessun::TreeStepRow kGlazeSteps[] = {
    {ZR_GLAZEWIZ_WELCOME_GROUP, tessun::stepFactory<ZR_GLAZEWIZ_welcome_stepFactory>(), "Welcome", "glaze_sc.bmp", 1,
     "Welcome to Class A Glazing Shade Bands of Zarvan."},
    {ZR_GLAZEWIZ_EYE_GROUP, tessun::stepFactory<ZR_GLAZEWIZ_eye_stepFactory>(), "Eyellipse", "eyellipse_sc.bmp", 0,
     "This step allows you to select an eyellipse."},
    {ZR_GLAZEWIZ_TYPE_GROUP, tessun::stepFactory<ZR_GLAZEWIZ_type_stepFactory>(), "Glazing Types",
     "choose_options_sc.bmp", 0, "This step allows you to choose glazing areas to be analyzed."},
    {ZR_GLAZEWIZ_GEOMETRY_GROUP, tessun::stepFactory<ZR_GLAZEWIZ_geometry_stepFactory>(), "Forward Glazing",
     "glaze_select_sc.bmp", 0, "This step allows you to select forward glazing geometry."},
    {ZR_GLAZEWIZ_GEOMETRY_GROUP, tessun::stepFactory<ZR_GLAZEWIZ_geometry_stepFactory>(), "Fixed Side Glazing",
     "glaze_select_sc.bmp", 0, "This step allows you to select fixed side glazing geometry."},
    {ZR_GLAZEWIZ_GEOMETRY_GROUP, tessun::stepFactory<ZR_GLAZEWIZ_geometry_stepFactory>(), "Rear Glazing",
     "glaze_select_sc.bmp", 0, "This step allows you to select rear glazing geometry."},
};
constexpr int kGlazeStepCount = static_cast<int>(sizeof kGlazeSteps / sizeof kGlazeSteps[0]);

void glazeCheck(int rc) {
  if (rc != 0) ERROR_raise(rc);
}

void glazeDone(ZR_WIZ_design_step* step) {
  step->setStatus(true);
  step->setResult(true);
}

// The paths of the edited instance's parameters and their typed reads.
class GlazeReader {
 public:
  explicit GlazeReader(const char* chain) : chain_(chain) {}

  std::string path(const char* parameter) const {
    return tessun::readerRulePath(chain_, parameter, tessun::kNameBufferSize);
  }
  std::vector<tag_t> objects(const char* parameter) const {
    int count = 0;
    tag_t* tags = nullptr;
    const int rc = ZR_RL_ask_objs_list(path(parameter).c_str(), &count, &tags);
    tessun::HostArray<tag_t> held(tags);
    glazeCheck(rc);
    std::vector<tag_t> out;
    if (tags && count > 0) out.assign(tags, tags + count);
    return out;
  }
  std::vector<bool> flags(const char* parameter) const {
    int count = 0;
    bool* values = nullptr;
    const int rc = ZR_RL_ask_boolean_list(path(parameter).c_str(), &count, &values);
    tessun::HostArray<bool> held(values);
    glazeCheck(rc);
    std::vector<bool> out;
    for (int i = 0; values && i < count; ++i) out.push_back(values[i]);
    return out;
  }
  // The instance's field parameters of these names, as the writer's rows
  // read them, into `d`.
  void rows(ZR_GLAZEWIZ_rule_data* d, std::initializer_list<const char*> names) const {
    tessun::readRows(
        ZR_GLAZEWIZ_rule_rows(), names, [this](const char* parameter) { return path(parameter); },
        [](int rc) {
          glazeCheck(rc);
          return true;
        },
        d);
  }

 private:
  const char* chain_;
};

// The edit's values from the instance the feature's knowledge link names;
// false when there is no link or the link names no instance.
bool glazeLoadInstance(ZR_GLAZEWIZ_app* app, tag_t feature) {
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (feature != NULL_TAG) glazeCheck(KLINK_ask_klink_of_object(feature, &klink));
  if (klink == NULL_TAG) return false;
  glazeCheck(KLINK_ask_instance_of_klink(klink, &instance));
  if (instance == NULL_TAG) return false;
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  glazeCheck(ZR_get_csys(CONTEXT_ask_work_part(), origin, matrix, &type));
  app->setVehicleCsys(origin, matrix);
  char* chain = nullptr;
  glazeCheck(KBL_ask_instance_namechain(instance, &chain));
  tessun::HostString heldChain(chain);
  char* name = nullptr;
  glazeCheck(ZR_ask_rule_string(chain, &name));
  tessun::HostString heldName(name);
  app->setRuleName(name ? name : "");
  const GlazeReader read(chain);
  // One check for every path read below, so that a chain too long for them
  // is refused once, before anything is read.
  read.path("forward_glazing_surface");

  for (int g = ZR_GLAZEWIZ_WELCOME_GROUP; g <= ZR_GLAZEWIZ_TYPE_GROUP; ++g)
    glazeDone(static_cast<ZR_WIZ_design_step*>(app->getGroupAtIndex(g)->getStepAtIndex(0)));
  // The eyellipse is named also when it is gone, so that the edit can say
  // which.
  std::string eyellipse = ZR_WIZ_ask_referenced_instance(read.path("eyellipse").c_str());
  ZR_GLAZEWIZ_eye_step_of(app)->setEyellipse(nullptr, eyellipse.empty() ? nullptr : &eyellipse[0]);
  ZR_GLAZEWIZ_eye_step_of(app)->reviewLoadedChoice("Edit Class A Vehicle Glazing Shade Bands");

  const std::vector<bool> read3 = read.flags("glazing_switch");
  bool options[ZR_GLAZEWIZ_AREA_COUNT] = {false, false, false};
  for (std::size_t i = 0; i < read3.size() && i < ZR_GLAZEWIZ_AREA_COUNT; ++i) options[i] = read3[i];
  ZR_GLAZEWIZ_type_group_of(app)->setOptions(options);

  ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);
  for (int area = 0; area < ZR_GLAZEWIZ_AREA_COUNT; ++area) {
    if (!options[area]) continue;
    const ZR_GLAZEWIZ_area_s& a = ZR_GLAZEWIZ_areas[area];
    std::vector<tag_t> faces = read.objects(a.usedParam);
    if (!faces.empty()) ZRINT_get_selected_objs_in_display_part(static_cast<int>(faces.size()), faces.data());
    (geometry->*a.setSurface)(static_cast<int>(faces.size()), faces.empty() ? nullptr : faces.data());
    const std::vector<tag_t> collector = read.objects(a.collectorParam);
    (geometry->*a.setCollector)(collector.size() == 1 ? collector.front() : NULL_TAG);
    glazeDone(ZR_GLAZEWIZ_geometry_step_of(app, area));
    ZR_GLAZEWIZ_create_step_exp(name, area);
  }
  if (options[2]) {
    ZR_GLAZEWIZ_rule_data d;
    read.rows(&d, {"upper_view_switch"});
    geometry->setRearViewSwitch(d.upperViewSwitch);
    if (d.upperViewSwitch) {
      read.rows(&d, {"upper_view_height"});
      geometry->setRearViewHeight(d.upperViewHeight);
    }
  }
  return true;
}

}  // namespace

ZR_GLAZEWIZ_app* ZR_GLAZEWIZ_ask_running_app() { return static_cast<ZR_GLAZEWIZ_app*>(glazeRunningApp); }

ZR_GLAZEWIZ_type_group* ZR_GLAZEWIZ_type_group_of(ZR_GLAZEWIZ_app* app) {
  return static_cast<ZR_GLAZEWIZ_type_group*>(app->getGroupAtIndex(ZR_GLAZEWIZ_TYPE_GROUP));
}
ZR_GLAZEWIZ_geometry_group* ZR_GLAZEWIZ_geometry_group_of(ZR_GLAZEWIZ_app* app) {
  return static_cast<ZR_GLAZEWIZ_geometry_group*>(app->getGroupAtIndex(ZR_GLAZEWIZ_GEOMETRY_GROUP));
}
ZR_GLAZEWIZ_eye_step* ZR_GLAZEWIZ_eye_step_of(ZR_GLAZEWIZ_app* app) {
  return static_cast<ZR_GLAZEWIZ_eye_step*>(app->getGroupAtIndex(ZR_GLAZEWIZ_EYE_GROUP)->getStepAtIndex(0));
}
ZR_GLAZEWIZ_type_step* ZR_GLAZEWIZ_type_step_of(ZR_GLAZEWIZ_app* app) {
  return static_cast<ZR_GLAZEWIZ_type_step*>(app->getGroupAtIndex(ZR_GLAZEWIZ_TYPE_GROUP)->getStepAtIndex(0));
}
ZR_GLAZEWIZ_geometry_step* ZR_GLAZEWIZ_geometry_step_of(ZR_GLAZEWIZ_app* app, int area) {
  return static_cast<ZR_GLAZEWIZ_geometry_step*>(
      app->getGroupAtIndex(ZR_GLAZEWIZ_GEOMETRY_GROUP)->getStepAtIndex(area));
}

void ZR_GLAZEWIZ_create_step_exp(const char* ruleName, int area) {
  tag_t tag = NULL_TAG;
  glazeCheck(ZR_create_step_exp(ruleName, ZR_GLAZEWIZ_areas[area].key, true, &tag));
}

void ZR_GLAZEWIZ_delete_step_exps(const char* ruleName) {
  for (const ZR_GLAZEWIZ_area_s& area : ZR_GLAZEWIZ_areas) glazeCheck(ZR_delete_step_exp(ruleName, area.key));
}

ZR_GLAZEWIZ_app* ZR_GLAZEWIZ_create_wizard(int mode) {
  ZR_GLAZEWIZ_app* app = ZR_GLAZEWIZ_appFactory::object(
      mode == 1 ? "Edit Class A Vehicle Glazing Shade Bands" : "Class A Vehicle Glazing Shade Bands",
      "Class A Vehicle Glazing Shade Bands", "glaze_sc.bmp", "wizard_glaze.bmp");
  WIZARD_step_group* groups[ZR_GLAZEWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_GLAZEWIZ_GROUP_COUNT; ++i) groups[i] = tessun::makeTreeGroup(app, kGlazeGroups[i]);
  ZR_WIZ_design_step* steps[kGlazeStepCount];
  for (int i = 0; i < kGlazeStepCount; ++i) {
    steps[i] = tessun::makeTreeStep(app, kGlazeSteps[i]);
    steps[i]->setStatus(false);
    steps[i]->setResult(false);
  }
  for (int i = 0; i < kGlazeStepCount; ++i) groups[kGlazeSteps[i].group]->addStep(steps[i]);
  for (int i = 0; i < ZR_GLAZEWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

void ZR_GLAZEWIZ_init_wizard(ZR_GLAZEWIZ_app* app, int mode, tag_t feature) {
  const bool edit = mode == 1;
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  ZR_GLAZEWIZ_eye_step* eye = ZR_GLAZEWIZ_eye_step_of(app);
  eye->setPercentItemOnoff(false);
  if (!edit) {
    app->setEdit(false);
    app->initAllStepStatus(false);
    app->initAllStepResult(false);
    char* name = nullptr;
    const int rc = CK_RL_auto_get_next_rule_name("glazing_shade_bands", &name);
    tessun::HostString held(name);
    glazeCheck(rc);
    app->setRuleName(name ? name : "");
    double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int type = 0;
    glazeCheck(ZR_create_csys_by_default(CONTEXT_ask_work_part(), origin, matrix, &type));
    app->setVehicleCsys(origin, matrix);
  }

  const bool options[ZR_GLAZEWIZ_AREA_COUNT] = {tessun::defaultLogical("ZR_GLAZE_FORWARD_SWITCH", 0) != 0,
                                                tessun::defaultLogical("ZR_GLAZE_FIXED_SIDE_SWITCH", 0) != 0,
                                                tessun::defaultLogical("ZR_GLAZE_REAR_SWITCH", 0) != 0};
  ZR_GLAZEWIZ_type_group_of(app)->setOptions(options);
  ZR_GLAZEWIZ_geometry_group* geometry = ZR_GLAZEWIZ_geometry_group_of(app);
  geometry->setRearViewSwitch(tessun::defaultLogical("ZR_GLAZE_UPPER_VIEW_SWITCH", 0) != 0);
  // The height is a vehicle Z coordinate: any number.
  geometry->setRearViewHeight(tessun::defaultReal(
      tessun::isInchPart() ? "ZR_GLAZE_UPPER_VIEW_POINT_HEIGHT_EU" : "ZR_GLAZE_UPPER_VIEW_POINT_HEIGHT_MU", 0.0,
      tessun::Takes::anything()));
  for (const ZR_GLAZEWIZ_area_s& area : ZR_GLAZEWIZ_areas) {
    (geometry->*area.setSurface)(0, nullptr);
    (geometry->*area.setCollector)(NULL_TAG);
  }
  eye->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
  eye->setEyellipse(nullptr, nullptr);
  if (!edit) return;

  app->setEdit(true);
  glazeLoadInstance(app, feature);
}

int ZR_GLAZEWIZ_run_wizard(int mode, tag_t feature) {
  return tessun::launchWizard(kGlazeLaunch, kGlazeHooks, mode, feature);
}

void ZR_GLAZEWIZ_ui_main() { tessun::runCreateEntry(kGlazeLaunch, kGlazeHooks); }

int ZR_GLAZEWIZ_edit_ui(tag_t object, void*, int status[3]) {
  return tessun::runEditEntry(kGlazeLaunch, kGlazeHooks, object, status);
}
