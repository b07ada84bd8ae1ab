// The instrument panel visibility wizard's finish: the objects of other
// parts linked into the work part, the collectors that can no longer stand
// dropped, the instance's parameters from the groups and steps, and the
// instance written under the finish's own undo mark. A failed write is
// reported, undone to that mark, and ends the run as the reported failure
// it is, so that the run's work is undone too.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/display.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "vision/zr_ipvwiz_app.h"

namespace Corvane {

namespace {

constexpr const char* kFinishRuleClass = "%kz_zr_ip_visibility";
const tessun::FinishPolicy kFinish = {"zr_ipvwiz_app_definitions", "IPV analysis", "kz_zr_ipv", true, false, true};

using FinishParameters = std::vector<std::pair<std::string, std::string>>;

// The objects of one selection with the collector that stands for them.
struct Selection {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
};

Selection held(int count, tag_t* tags, tag_t collector = NULL_TAG) {
  tessun::HostArray<tag_t> hold(tags);
  Selection s;
  if (tags && count > 0) s.objects.assign(tags, tags + count);
  s.collector = collector;
  return s;
}

Selection wheel(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askSWGraphics(type, &count, &tags);
  return held(count, tags);
}

Selection switches(ZR_IPVWIZ_ssl_group* group, SSL_GraphicType_t type) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askSSLGraphics(type, &count, &tags);
  return held(count, tags);
}

// The collecting of objects to link and the dropping of collectors.
class Collect {
 public:
  void add(const Selection& s) {
    ZR_add_entities_to_array(static_cast<int>(s.objects.size()), s.objects.data(), &entities);
  }
  // A collector goes at the update after the write and the group forgets
  // it. It is logged for deletion only once the instance is written, so
  // that a failed write, undone, leaves no deletion pending for a later
  // update.
  template <typename Clear>
  void drop(Selection* s, Clear clear) {
    if (s->collector != NULL_TAG) dropped.push_back(s->collector);
    s->collector = NULL_TAG;
    clear();
  }
  void logDropped() const {
    for (tag_t collector : dropped)
      if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
  }
  // Objects not all in the work part cannot stand behind a collector of it.
  template <typename Clear>
  void addKeepingCollectorInWork(Selection* s, Clear clear) {
    add(*s);
    std::vector<tag_t> objects = s->objects;
    if (!ZRINT_objs_is_in_work_part(static_cast<int>(objects.size()), objects.data(), true)) drop(s, clear);
  }
  std::vector<tag_t> entities;
  std::vector<tag_t> dropped;
};

struct FinishTableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~FinishTableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The objects linked where the table has a copy of them, then as objects
// of the work part.
// Unset entries (a plane not given yet) are left out.
std::string mappedList(const std::vector<tag_t>& given, DIEDES_extraction_table_p table) {
  std::vector<tag_t> objects;
  for (tag_t t : given)
    if (t != NULL_TAG) objects.push_back(t);
  if (objects.empty()) return "{}";
  const int count = static_cast<int>(objects.size());
  std::vector<tag_t> mapped(objects.size(), NULL_TAG);
  if (int rc = ZR_map_from_extraction_table(table, count, objects.data(), mapped.data())) ERROR_raise(rc);
  ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
  std::string list = "{";
  for (std::size_t i = 0; i < mapped.size(); ++i) list += (i ? "," : "") + tessun::ruleReference(mapped[i]);
  return list + "}";
}

std::string collectorText(const Selection& s) {
  return s.collector != NULL_TAG ? "{" + tessun::ruleReference(s.collector) + "}" : "{}";
}

// A selection with its collector: the list is empty while the collector
// stands for it.
void addPair(FinishParameters* out, const std::string& name, const Selection& s, DIEDES_extraction_table_p table) {
  out->emplace_back(name, s.collector != NULL_TAG ? "{}" : mappedList(s.objects, table));
  out->emplace_back(name + "_collector", collectorText(s));
}

}  // namespace

void ZR_IPVWIZ_app::onFinish() {
  ZR_IPVWIZ_ellipse_step* eye = askEllipseStep();
  ZR_IPVWIZ_ip_group* ip = askIPGroup();
  ZR_IPVWIZ_sw_group* sw = askSWGroup();
  ZR_IPVWIZ_ssl_group* ssl = askSSLGroup();
  ZR_IPVWIZ_display_group* display = askDisplayGroup();
  auto* centre = static_cast<ZR_IPVWIZ_sw_ctpt_step*>(askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP));
  auto* seeThru = static_cast<ZR_IPVWIZ_sw_seethru_step*>(askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP));
  char ruleName[ZR_IPVWIZ_TEXT_SIZE];
  askRuleName(ruleName);

  auto write = [&](tessun::FinishWrite& run) {
    Collect collect;
    // The instrument panel.
    IP_Option_t panelOption = IP_OPTION_PLANE;
    ip->askIPOption(&panelOption);
    int count = 0;
    tag_t* tags = nullptr;
    ip->askIPGraphics(&count, &tags);
    tag_t panelCollector = NULL_TAG;
    ip->askIPCollector(&panelCollector);
    Selection panel = held(count, tags, panelCollector);
    tag_t plane = NULL_TAG;
    ip->askIPplane(&plane);
    auto clearPanel = [&] { ip->setIPCollector(NULL_TAG); };
    if (panelOption == IP_OPTION_FACES) {
      collect.addKeepingCollectorInWork(&panel, clearPanel);
    } else {
      int type = 0, subtype = 0;
      if (plane != NULL_TAG)
        if (int rc = RM_ask_entity_type_and_subtype(plane, &type, &subtype)) ERROR_raise(rc);
      // A plane of another kind (a datum plane) is linked into the work part.
      if (plane != NULL_TAG && type != ZR_TYPE_PLANE) ZR_add_entities_to_array(1, &plane, &collect.entities);
      collect.drop(&panel, clearPanel);
    }

    // The steering wheel.
    int modelType = ZR_IPVWIZ_SW_CURVES;
    sw->askModelType(&modelType);
    const bool curves = modelType == ZR_IPVWIZ_SW_CURVES;
    int defineSeeThru = 0;
    if (curves) seeThru->askDefineSeeThrHoles(&defineSeeThru);
    struct WheelCurve {
      SW_GraphicType_t type;
      const char* name;
      void (ZR_IPVWIZ_sw_group::*ask)(tag_t*);
      void (ZR_IPVWIZ_sw_group::*set)(tag_t);
    };
    static const WheelCurve kCurves[] = {
        {SW_OUTER_RIM, "sw_outer_rim", &ZR_IPVWIZ_sw_group::askOuterRimCollector,
         &ZR_IPVWIZ_sw_group::setOuterRimCollector},
        {SW_INNER_RIM, "sw_inner_rim", &ZR_IPVWIZ_sw_group::askInnerRimCollector,
         &ZR_IPVWIZ_sw_group::setInnerRimCollector},
        {SW_RIM_SECTION, "sw_rim_section", &ZR_IPVWIZ_sw_group::askSectionCollector,
         &ZR_IPVWIZ_sw_group::setSectionCollector},
        {SW_HUB_CURVES, "sw_hub_curve", &ZR_IPVWIZ_sw_group::askHubCollector, &ZR_IPVWIZ_sw_group::setHubCollector},
        {SW_SEETHRU_HOLES, "sw_see_thru", &ZR_IPVWIZ_sw_group::askSeeThruCollector,
         &ZR_IPVWIZ_sw_group::setSeeThruCollector},
    };
    Selection wheelCurves[5];
    for (int i = 0; i < 5; ++i) {
      const WheelCurve& c = kCurves[i];
      wheelCurves[i] = wheel(sw, c.type);
      (sw->*c.ask)(&wheelCurves[i].collector);
      auto clear = [&] { (sw->*c.set)(NULL_TAG); };
      const bool written = curves && (c.type != SW_SEETHRU_HOLES || defineSeeThru != 0);
      if (written)
        collect.addKeepingCollectorInWork(&wheelCurves[i], clear);
      else
        collect.drop(&wheelCurves[i], clear);
    }
    Selection rimBodies = wheel(sw, SW_SOLID_RIM), hubBodies = wheel(sw, SW_SOLID_HUB);
    if (!curves) {
      collect.add(rimBodies);
      collect.add(hubBodies);
    }

    // The smart switches and levers.
    int analysis = 0;
    askAnalysisGroup()->askAnalysisOption(&analysis);
    SSL_Option_t sslOption = SSL_OPTION_PLANAR_CURVES;
    ssl->askSSLOption(&sslOption);
    Selection sslCurves = switches(ssl, SSL_PLANAR_CURVES);
    ssl->askSSLCollector(&sslCurves.collector);
    Selection sslFaces = switches(ssl, SSL_FACES), sslFaceCurves = switches(ssl, SSL_FACE_CURVES),
              sslBodies = switches(ssl, SSL_BODIES);
    auto clearSsl = [&] { ssl->setSSLCollector(NULL_TAG); };
    if (analysis == ZR_IPVWIZ_ANALYSIS_WHEEL) {
      collect.drop(&sslCurves, clearSsl);
    } else if (sslOption == SSL_OPTION_CURVES_ON_FACE) {
      collect.add(sslFaces);
      collect.add(sslFaceCurves);
      collect.drop(&sslCurves, clearSsl);
    } else if (sslOption == SSL_OPTION_SOLIDS) {
      collect.add(sslBodies);
      collect.drop(&sslCurves, clearSsl);
    } else {
      collect.addKeepingCollectorInWork(&sslCurves, clearSsl);
    }

    FinishTableHold table;
    if (int rc = DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(collect.entities.size()),
                                                      collect.entities.empty() ? nullptr : collect.entities.data(),
                                                      &table.table))
      ERROR_raise(rc);

    FinishParameters p;
    auto add = [&](const char* name, const std::string& value) { p.emplace_back(name, value); };
    add("Algorithm_version", "1");
    char* feature = nullptr;
    char* instance = nullptr;
    eye->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    add("eyellipse", std::string("root:") + (instance ? instance : "") + ":");
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    eye->askEyePercentile(&percentile);
    add("ipv_percentile", std::to_string(static_cast<int>(percentile)));
    add("panel_type", std::to_string(static_cast<int>(panelOption)));
    if (panelOption == IP_OPTION_FACES) {
      addPair(&p, "panel", panel, table.table);
    } else {
      add("panel", mappedList({plane}, table.table));
    }
    add("sw_model_type", std::to_string(modelType));
    for (int i = 0; i < 4; ++i) {
      if (curves)
        addPair(&p, kCurves[i].name, wheelCurves[i], table.table);
      else
        add(kCurves[i].name, "{}");
    }
    if (curves) {
      int centreCount = 0;
      tag_t* centreTags = nullptr;
      sw->askSWGraphics(SW_CENTER_POINT, &centreCount, &centreTags);
      const Selection centrePoint = held(centreCount, centreTags);
      const tag_t centreObject = centrePoint.objects.empty() ? NULL_TAG : centrePoint.objects.front();
      double xyz[3] = {0.0, 0.0, 0.0};
      if (centreObject == NULL_TAG) centre->askPointData(xyz);
      add("sw_center", tessun::rulePoint(xyz, tessun::Spelling::kLower));
      add("sw_center_id", centreObject != NULL_TAG ? tessun::ruleReference(centreObject) : "0");
    }
    add("define_seethru", std::to_string(defineSeeThru));
    if (curves && defineSeeThru != 0)
      addPair(&p, "sw_see_thru", wheelCurves[4], table.table);
    else
      add("sw_see_thru", "{}");
    add("sw_rim_body", curves ? "{}" : mappedList(rimBodies.objects, table.table));
    add("sw_hub_body", curves ? "{}" : mappedList(hubBodies.objects, table.table));
    add("analysis_type", std::to_string(analysis));
    add("ss_model_type", std::to_string(static_cast<int>(sslOption)));
    if (analysis == ZR_IPVWIZ_ANALYSIS_WHEEL) {
      add("ss_curves", "{}");
      add("ss_faces", "{}");
      add("ss_bodys", "{}");
    } else if (sslOption == SSL_OPTION_CURVES_ON_FACE) {
      add("ss_faces", mappedList(sslFaces.objects, table.table));
      add("ss_curves", mappedList(sslFaceCurves.objects, table.table));
    } else if (sslOption == SSL_OPTION_SOLIDS) {
      add("ss_bodys", mappedList(sslBodies.objects, table.table));
    } else {
      addPair(&p, "ss_curves", sslCurves, table.table);
    }
    static const char* const kOutputs[ZR_IPVWIZ_OUTPUT_COUNT] = {"sw_obstruction", "sw_vision_face",
                                                                 "ss_obstruction", "ss_vision_face"};
    for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output) {
      int onoff = 0, layer = 0, colour = 0;
      display->askDisplayOptions(output, &onoff, &layer, &colour);
      const std::string suffix = kOutputs[output];
      p.emplace_back("save_" + suffix, std::to_string(onoff));
      p.emplace_back("layer_of_" + suffix, std::to_string(layer));
      p.emplace_back("color_of_" + suffix, std::to_string(colour));
    }

    std::vector<const char*> names, values;
    for (const auto& entry : p) {
      names.push_back(entry.first.c_str());
      values.push_back(entry.second.c_str());
    }
    if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "Root:", run.instance().c_str(), kFinishRuleClass,
                                         static_cast<int>(names.size()), names.data(), values.data()))
      ERROR_raise(rc);
    // The update also deletes the collectors dropped above.
    collect.logDropped();
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    DISP_refresh();
  };
  int failedCode = 0;
  auto failed = [&](int code) {
    failedCode = code;
    return true;
  };
  tessun::runFinish(this, kFinish, isEdit(), ruleName, write, failed);
  // The loop ends after a finish whatever its result; a failed write must
  // not end as a finished run that keeps the run's work.
  if (!askFinishResult()) throw tessun::ReportedFailure(failedCode ? failedCode : ERROR_INTERNAL_CODE);
}

}  // namespace Corvane
