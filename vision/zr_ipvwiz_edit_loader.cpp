// The values an instrument panel visibility run starts from: the eye
// step's defaults in both modes and, in edit mode, the edited instance read
// back into the groups and steps, with the steps' flags and the readiness
// check. A value the instance does not have reads as 0, an empty list or
// no collector, and a plane whose parameters the instance does not give
// stays unset, so that the instrument panel step asks for it. The steering
// wheel's centre is the user's point while it lives; a point is made at the
// stored centre only for one that is gone. A rule engine that fails to
// answer is raised, never read as a missing value. A name chain too long
// for the wizard's name buffers is refused, never cut into another name.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/defaults.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/plane.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/vehicle.h"
#include "vision/zr_ipvwiz_app.h"
#include "vision/zr_ipvwiz_rule.h"

using namespace Corvane;

int ZR_IPVWIZ_ask_rule_integer(tag_t instance, const char* name) {
  DFK_token_t token = 0;
  if (int rc = DFK_ask_token(name, &token)) ERROR_raise(rc);
  KBL_rule_value_t* value = nullptr;
  bool owned = false;
  // The engine answers a parameter the instance does not have with no
  // value.
  if (int rc = KLINK_ask_value_of_rule(instance, token, &value, &owned)) ERROR_raise(rc);
  int result = 0;
  if (value) {
    switch (value->kind) {
      case KBL_rule_value_t::kInteger:
        result = static_cast<int>(value->integer);
        break;
      case KBL_rule_value_t::kNumber:
        result = static_cast<int>(value->number);
        break;
      case KBL_rule_value_t::kBoolean:
        result = value->boolean ? 1 : 0;
        break;
      default:
        break;
    }
  }
  if (owned) KBL_free_rule_value(value);
  return result;
}

int ZR_IPVWIZ_ask_plane_param(const char* path, double origin[3], double normal[3]) {
  if (!path) return -1;
  for (const char* c = path; *c; ++c)
    if (static_cast<unsigned char>(*c) > 127) return -1;
  KBL_rule_value_t value;
  if (int rc = KBL_evaluate_rule_to_value(path, &value)) return rc;
  if (value.kind == KBL_rule_value_t::kNone) return 0;
  if (value.kind != KBL_rule_value_t::kList || value.items.size() != 2 ||
      value.items[0].kind != KBL_rule_value_t::kPoint || value.items[1].kind != KBL_rule_value_t::kVector)
    return -1;
  for (int k = 0; k < 3; ++k) {
    origin[k] = value.items[0].xyz[k];
    normal[k] = value.items[1].xyz[k];
  }
  return 0;
}

namespace {

// The longest parameter whose path the loader reads: a chain that fits
// with it fits with every other.
constexpr const char* kLongestPath = "sw_rim_section_collector";

// One instance's parameters: its options read back through the rows the
// writer writes, its selections by their paths.
class Reader {
 public:
  Reader(const char* chain, tag_t instance) : chain_(chain), instance_(instance) {}

  std::string path(const char* parameter) const {
    return tessun::readerRulePath(chain_, parameter, ZR_IPVWIZ_TEXT_SIZE);
  }
  // Integer rows through the instance's values, each read as 0 when the
  // instance does not have it.
  const ZR_IPVWIZ_rule_data& integers(std::initializer_list<const char*> names) {
    tessun::readRowsThrough<ZR_IPVWIZ_rule_data>(
        ZR_IPVWIZ_rule_rows(), names,
        [this](const tessun::ParamRow<ZR_IPVWIZ_rule_data>& row) {
          return tessun::RuleValue(ZR_IPVWIZ_ask_rule_integer(instance_, row.name));
        },
        &values_);
    return values_;
  }
  // Rows by their paths, a parameter the instance lacks left as it is.
  const ZR_IPVWIZ_rule_data& byPath(std::initializer_list<const char*> names) {
    tessun::readRows(
        ZR_IPVWIZ_rule_rows(), names, [this](const char* parameter) { return path(parameter); },
        tessun::ruleParameterFound, &values_);
    return values_;
  }
  // The list as objects of the displayed part; empty when the instance
  // has none.
  std::vector<tag_t> objects(const char* parameter) const {
    return ZRINT_ask_rule_objs_in_display_part(path(parameter).c_str());
  }
  // A collector list stands for its collector when it holds exactly one.
  tag_t collector(const char* parameter) const { return ZRINT_ask_rule_collector(path(parameter).c_str()); }
  bool point(const char* parameter, double xyz[3]) const {
    return tessun::ruleParameterFound(ZR_RL_ask_point(path(parameter).c_str(), xyz));
  }
  // The point object the parameter names while it lives; 0 when it names
  // none, or one that is gone or no point.
  tag_t livePoint(const char* parameter) const {
    tag_t object = NULL_TAG;
    if (!tessun::ruleParameterFound(ZR_RL_ask_object(path(parameter).c_str(), &object)) || object == NULL_TAG ||
        RM_ask_alive_state(object) == 0)
      return NULL_TAG;
    int type = 0, subtype = 0;
    if (int rc = RM_ask_entity_type_and_subtype(object, &type, &subtype)) ERROR_raise(rc);
    return type == ZR_TYPE_POINT ? object : NULL_TAG;
  }

 private:
  const char* chain_;
  tag_t instance_;
  ZR_IPVWIZ_rule_data values_;
};

tag_t* data(std::vector<tag_t>& list) { return list.empty() ? nullptr : list.data(); }
int size(const std::vector<tag_t>& list) { return static_cast<int>(list.size()); }

void readEyellipse(Reader& read, ZR_IPVWIZ_ellipse_step* eye) {
  // An eyellipse that is gone stays named, so that the edit says which and
  // the eye step asks for another without choosing one itself.
  const std::string name = ZR_WIZ_ask_referenced_instance(read.path("eyellipse").c_str());
  if (!name.empty()) {
    if (!ZR_IPVWIZ_check_name_fits(name.c_str(), "name of the eyellipse"))
      throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    char feature[] = "";
    eye->setEyellipse(feature, text.data());
  }
  eye->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(read.byPath({"ipv_percentile"}).percentile));
}

void readPanel(Reader& read, ZR_IPVWIZ_ip_group* ip) {
  const IP_Option_t option = static_cast<IP_Option_t>(read.integers({"panel_type"}).panelType);
  ip->setIPOption(option);
  std::vector<tag_t> used = read.objects("panel_used");
  if (option == IP_OPTION_FACES) {
    ip->setIPplane(NULL_TAG);
    ip->setIPGraphics(size(used), data(used));
    ip->setIPCollector(read.collector("panel_collector"));
    return;
  }
  if (!used.empty()) {
    ip->setIPplane(used.front());
    ip->setDefineTemp(false);
  } else {
    // The plane object is gone: a temporary one from the instance's
    // origin and normal, when they can be read.
    double origin[3] = {0.0, 0.0, 0.0}, normal[3] = {0.0, 0.0, 0.0};
    bool found = false;
    const int rc = ZR_IPVWIZ_ask_plane_param(read.path("plane_param").c_str(), origin, normal);
    // An instance without them, or with values of another kind, leaves the
    // plane unset; an engine that fails to answer is raised.
    if (rc == 0)
      found = normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 0.0;
    else if (rc != -1)
      tessun::ruleParameterFound(rc);
    tag_t plane = NULL_TAG;
    if (found) {
      ZR_UTIL_begin_api();
      const int rc = HK_MODL_create_plane(origin, normal, &plane);
      ZR_UTIL_end_api();
      if (rc != 0) ERROR_raise(rc);
    }
    ip->setDefineTemp(plane != NULL_TAG);
    ip->setIPplane(plane);
  }
  ip->setIPGraphics(0, nullptr);
}

void readWheel(Reader& read, ZR_IPVWIZ_app* app, int modelType) {
  ZR_IPVWIZ_sw_group* sw = app->askSWGroup();
  sw->setModelType(modelType);
  auto graphics = [&](SW_GraphicType_t type, const char* parameter) {
    std::vector<tag_t> list = read.objects(parameter);
    sw->setSWGraphics(type, size(list), data(list));
  };
  if (modelType != ZR_IPVWIZ_SW_CURVES) {
    graphics(SW_SOLID_RIM, "sw_rim_body");
    graphics(SW_SOLID_HUB, "sw_hub_body");
    return;
  }
  graphics(SW_OUTER_RIM, "sw_outer_rim_used");
  sw->setOuterRimCollector(read.collector("sw_outer_rim_collector"));
  graphics(SW_INNER_RIM, "sw_inner_rim_used");
  sw->setInnerRimCollector(read.collector("sw_inner_rim_collector"));
  graphics(SW_RIM_SECTION, "sw_rim_section_used");
  sw->setSectionCollector(read.collector("sw_rim_section_collector"));
  double xyz[3] = {0.0, 0.0, 0.0};
  if (read.point("sw_center_coords", xyz)) {
    auto* centre = static_cast<ZR_IPVWIZ_sw_ctpt_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP));
    centre->setPointData(xyz);
    // The user's centre point while it lives, so that the instance keeps
    // following it; only for one that is gone is a point made at the
    // stored centre (inside the run's mark: a cancelled edit takes it back).
    tag_t point = read.livePoint("sw_center_id");
    if (point == NULL_TAG)
      if (int rc = HK_CURVE_create_point(xyz, &point)) ERROR_raise(rc);
    sw->setSWGraphics(SW_CENTER_POINT, 1, &point);
  }
  graphics(SW_HUB_CURVES, "sw_hub_curve_used");
  sw->setHubCollector(read.collector("sw_hub_curve_collector"));
  auto* seeThru = static_cast<ZR_IPVWIZ_sw_seethru_step*>(app->askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP));
  seeThru->setDefineSeeThrHoles(read.integers({"define_seethru"}).defineSeeThru);
  graphics(SW_SEETHRU_HOLES, "sw_see_thru_used");
  sw->setSeeThruCollector(read.collector("sw_see_thru_collector"));
}

void readSwitches(Reader& read, ZR_IPVWIZ_app* app, int analysis) {
  app->askAnalysisGroup()->setAnalysisOption(analysis);
  ZR_IPVWIZ_ssl_group* ssl = app->askSSLGroup();
  const SSL_Option_t option = static_cast<SSL_Option_t>(read.integers({"ss_model_type"}).switchModelType);
  ssl->setSSLOption(option);
  std::vector<tag_t> curves = read.objects("ss_curves_used");
  if (option != SSL_OPTION_PLANAR_CURVES) {
    ssl->setSSLGraphics(SSL_FACE_CURVES, size(curves), data(curves));
  } else {
    ssl->setSSLGraphics(SSL_PLANAR_CURVES, size(curves), data(curves));
    ssl->setSSLCollector(read.collector("ss_curves_collector"));
  }
  std::vector<tag_t> faces = read.objects("ss_faces");
  ssl->setSSLGraphics(SSL_FACES, size(faces), data(faces));
  std::vector<tag_t> bodies = read.objects("ss_bodys");
  ssl->setSSLGraphics(SSL_BODIES, size(bodies), data(bodies));
}

void readDisplay(Reader& read, ZR_IPVWIZ_display_group* display) {
  const ZR_IPVWIZ_rule_data& d = read.integers(
      {"save_sw_obstruction", "layer_of_sw_obstruction", "color_of_sw_obstruction", "save_sw_vision_face",
       "layer_of_sw_vision_face", "color_of_sw_vision_face", "save_ss_obstruction", "layer_of_ss_obstruction",
       "color_of_ss_obstruction", "save_ss_vision_face", "layer_of_ss_vision_face", "color_of_ss_vision_face"});
  for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output)
    display->setDisplayOptions(output, d.display[output][0], d.display[output][1], d.display[output][2]);
}

}  // namespace

void ZR_IPVWIZ_load_edit_values(ZR_IPVWIZ_app* app, int mode, tag_t feature) {
  ZR_IPVWIZ_ellipse_step* eye = app->askEllipseStep();
  ZR_default_value_s general{};
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  const int percentile = general.eyellipse_percentile == 2 || general.eyellipse_percentile == 5
                             ? 0
                             : general.eyellipse_percentile;
  eye->setEyePercentile(static_cast<ZR_eye_percentile_type_t>(percentile));
  if (mode == 0) {
    double origin[3], matrix[9];
    int type = 0;
    if (int rc = ZR_create_csys_by_default(CONTEXT_ask_work_part(), origin, matrix, &type)) ERROR_raise(rc);
    app->setEdit(false);
    app->initAllStepStatus(false);
  }
  const bool edit = mode == 1;
  app->setFrec(edit && feature != NULL_TAG ? FREC_create_record(feature) : nullptr);
  eye->setPercentItemOnoff(true);
  eye->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
  char empty[] = "";
  eye->setEyellipse(empty, empty);
  if (!edit) return;

  int modelType = ZR_IPVWIZ_SW_CURVES;
  int analysis = ZR_IPVWIZ_ANALYSIS_WHEEL;
  tag_t klink = NULL_TAG, instance = NULL_TAG;
  if (feature != NULL_TAG) {
    if (int rc = KLINK_ask_klink_of_object(feature, &klink)) ERROR_raise(rc);
    if (klink != NULL_TAG)
      if (int rc = KLINK_ask_instance_of_klink(klink, &instance)) ERROR_raise(rc);
  }
  if (instance != NULL_TAG) {
    char* chain = nullptr;
    if (int rc = KBL_ask_instance_namechain(instance, &chain)) ERROR_raise(rc);
    tessun::HostString heldChain(chain);
    char* name = nullptr;
    if (int rc = ZR_ask_rule_string(chain, &name)) ERROR_raise(rc);
    tessun::HostString heldName(name);
    app->setRuleName(name);
    Reader read(chain, instance);
    // One check for every path read below, so that a chain too long for
    // them is refused once, before anything is read.
    read.path(kLongestPath);
    readEyellipse(read, eye);
    readPanel(read, app->askIPGroup());
    modelType = read.integers({"sw_model_type"}).wheelModelType;
    readWheel(read, app, modelType);
    analysis = read.integers({"analysis_type"}).analysisType;
    readSwitches(read, app, analysis);
    readDisplay(read, app->askDisplayGroup());
  }

  app->setEdit(true);
  app->initAllStepStatus(true);
  app->initAllStepResult(true);
  auto unused = [&](int group, int step) {
    if (ZR_WIZ_design_step* s = app->askStep(group, step)) s->setStatus(false);
  };
  if (modelType == ZR_IPVWIZ_SW_CURVES) {
    unused(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SOLID_RIM_STEP);
    unused(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SOLID_HUB_STEP);
  } else {
    for (int step = ZR_IPVWIZ_SW_OUTER_RIM_STEP; step <= ZR_IPVWIZ_SW_SEETHRU_STEP; ++step)
      unused(ZR_IPVWIZ_SW_GROUP, step);
  }
  if (analysis == ZR_IPVWIZ_ANALYSIS_WHEEL) unused(ZR_IPVWIZ_SSL_GROUP, 0);
  eye->reviewLoadedChoice("Edit Instrument Panel Visibility");
  app->checkReadyforFinish(true);
}
