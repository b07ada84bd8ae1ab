// The instrument panel visibility wizard's finish: the objects of other
// parts linked into the work part, the collectors that can no longer stand
// dropped, the instance's parameters gathered from the groups and steps and
// written by the instance's rows, and the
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
#include "vision/zr_ipvwiz_rule.h"

namespace Corvane {

namespace {

// The rule class the child rule is created under at the end of the write.
constexpr const char* kFinishRuleClass = "%kz_zr_ip_visibility";
// Handed to runFinish together with the edit flag and the rule name; its fields are read there.
const tessun::FinishPolicy kFinish = {"zr_ipvwiz_app_definitions", "IPV analysis", "kz_zr_ipv", true, false, true};

// The objects of one selection with the collector that stands for them.
struct Selection {
  // Copies of the selected tags, so the selection outlives the array they were asked into.
  std::vector<tag_t> objects;
  // NULL_TAG while no collector stands for the objects.
  tag_t collector = NULL_TAG;
};

// The array is given to a HostArray before it is copied. A null array or a count of 0 or less
// gives no objects, with the collector still kept.
Selection held(int count, tag_t* tags, tag_t collector = NULL_TAG) {
  tessun::HostArray<tag_t> hold(tags);
  Selection s;
  if (tags && count > 0) s.objects.assign(tags, tags + count);
  s.collector = collector;
  return s;
}

// The wheel group's objects of one type; the caller reads that type's collector separately.
Selection wheel(ZR_IPVWIZ_sw_group* group, SW_GraphicType_t type) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askSWGraphics(type, &count, &tags);
  return held(count, tags);
}

// Like wheel, for the switches group; only the planar curves get a collector, read at the call
// site.
Selection switches(ZR_IPVWIZ_ssl_group* group, SSL_GraphicType_t type) {
  int count = 0;
  tag_t* tags = nullptr;
  group->askSSLGraphics(type, &count, &tags);
  return held(count, tags);
}

// The collecting of objects to link and the dropping of collectors.
class Collect {
 public:
  // Appends to entities, the list the extraction table is built from, so these objects are linked
  // into the work part.
  void add(const Selection& s) {
    ZR_add_entities_to_array(static_cast<int>(s.objects.size()), s.objects.data(), &entities);
  }
  // A collector goes at the update after the write and the group forgets
  // it. It is logged for deletion only once the instance is written, so
  // that a failed write, undone, leaves no deletion pending for a later
  // update.
  template <typename Clear>
  void drop(Selection* s, Clear clear) {
    // Dropping twice is harmless, because the selection's collector is cleared here and a second
    // call adds nothing.
    if (s->collector != NULL_TAG) dropped.push_back(s->collector);
    // With the collector cleared, pairList writes the object list and collectorText writes "{}"
    // for this selection.
    s->collector = NULL_TAG;
    clear();
  }
  // Raises on the first collector that fails to log, so the collectors after it are not logged.
  void logDropped() const {
    for (tag_t collector : dropped)
      if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
  }
  // Objects not all in the work part cannot stand behind a collector of it.
  template <typename Clear>
  void addKeepingCollectorInWork(Selection* s, Clear clear) {
    // The objects are linked either way; only whether the collector survives depends on where they
    // lie. For example, panel faces of another part are linked, and their collector is dropped.
    add(*s);
    std::vector<tag_t> objects = s->objects;
    if (!ZRINT_objs_is_in_work_part(static_cast<int>(objects.size()), objects.data(), true)) drop(s, clear);
  }
  std::vector<tag_t> entities;
  std::vector<tag_t> dropped;
};

// Frees the extraction table when write returns or unwinds, so an error raised after 598 does not
// keep it.
struct FinishTableHold {
  DIEDES_extraction_table_p table = nullptr;
  ~FinishTableHold() { DIEDES_UTILS_free_extraction_table(table); }
};

// The objects linked where the table has a copy of them, then as objects
// of the work part.
// Unset entries (a plane not given yet) are left out.
std::string mappedList(const std::vector<tag_t>& given, DIEDES_extraction_table_p table) {
  // NULL_TAG entries are filtered first, so the list {NULL_TAG, a, b} maps only a and b.
  std::vector<tag_t> objects;
  for (tag_t t : given)
    if (t != NULL_TAG) objects.push_back(t);
  // An all-unset list never reaches the table and is written as an empty list.
  if (objects.empty()) return "{}";
  const int count = static_cast<int>(objects.size());
  std::vector<tag_t> mapped(objects.size(), NULL_TAG);
  // mapped is parallel to objects: entry i is the table's counterpart of objects[i].
  if (int rc = ZR_map_from_extraction_table(table, count, objects.data(), mapped.data())) ERROR_raise(rc);
  ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
  std::string list = "{";
  // Builds "{r0,r1,...}" with commas only between entries, one rule reference per mapped object.
  for (std::size_t i = 0; i < mapped.size(); ++i) list += (i ? "," : "") + tessun::ruleReference(mapped[i]);
  return list + "}";
}

// The collector as a one-item list, or "{}" once it is dropped.
std::string collectorText(const Selection& s) {
  return s.collector != NULL_TAG ? "{" + tessun::ruleReference(s.collector) + "}" : "{}";
}

// A selection's list: empty while the collector stands for it.
std::string pairList(const Selection& s, DIEDES_extraction_table_p table) {
  // Together with collectorText, one selection never writes both a non-empty list and a collector.
  return s.collector != NULL_TAG ? "{}" : mappedList(s.objects, table);
}

}  // namespace

// Every group and step is fetched before write, which captures them by reference.
void ZR_IPVWIZ_app::onFinish() {
  ZR_IPVWIZ_ellipse_step* eye = askEllipseStep();
  ZR_IPVWIZ_ip_group* ip = askIPGroup();
  ZR_IPVWIZ_sw_group* sw = askSWGroup();
  ZR_IPVWIZ_ssl_group* ssl = askSSLGroup();
  ZR_IPVWIZ_display_group* display = askDisplayGroup();
  auto* centre = static_cast<ZR_IPVWIZ_sw_ctpt_step*>(askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_CENTER_STEP));
  auto* seeThru = static_cast<ZR_IPVWIZ_sw_seethru_step*>(askStep(ZR_IPVWIZ_SW_GROUP, ZR_IPVWIZ_SW_SEETHRU_STEP));
  char ruleName[ZR_IPVWIZ_TEXT_SIZE];
  // Filled into a buffer of ZR_IPVWIZ_TEXT_SIZE and passed to runFinish as the instance's name.
  askRuleName(ruleName);

  // Runs inside runFinish. Objects are collected before the table is built, the table before any
  // list is mapped, and the instance is written before the dropped collectors are logged and the
  // update runs.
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
    // Face mode: the faces are linked, and the collector survives only if every face is in the
    // work part.
    if (panelOption == IP_OPTION_FACES) {
      collect.addKeepingCollectorInWork(&panel, clearPanel);
    } else {
      int type = 0, subtype = 0;
      if (plane != NULL_TAG)
        if (int rc = RM_ask_entity_type_and_subtype(plane, &type, &subtype)) ERROR_raise(rc);
      // A plane of another kind (a datum plane) is linked into the work part.
      if (plane != NULL_TAG && type != ZR_TYPE_PLANE) ZR_add_entities_to_array(1, &plane, &collect.entities);
      // In plane mode the face collector is never written, so it is always dropped.
      collect.drop(&panel, clearPanel);
    }

    // The steering wheel.
    int modelType = ZR_IPVWIZ_SW_CURVES;
    sw->askModelType(&modelType);
    const bool curves = modelType == ZR_IPVWIZ_SW_CURVES;
    int defineSeeThru = 0;
    // Outside curve mode defineSeeThru stays 0, so seeThruCurves comes out false in rule_decide.
    if (curves) seeThru->askDefineSeeThrHoles(&defineSeeThru);
    struct WheelCurve {
      SW_GraphicType_t type;
      const char* name;
      void (ZR_IPVWIZ_sw_group::*ask)(tag_t*);
      void (ZR_IPVWIZ_sw_group::*set)(tag_t);
    };
    // The order matters: entries 0 to 3 fill wheelCurveLists[0..3] (outer rim, inner rim, section,
    // hub) and entry 4 is the see-through holes used at 638.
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
      // Captures c by reference; c is an entry of the static table, so it outlives the lambda.
      auto clear = [&] { (sw->*c.set)(NULL_TAG); };
      // For example, curve mode with defineSeeThru 0 links the four rim and hub entries and drops
      // the see-through collector; solid mode drops all five.
      const bool written = curves && (c.type != SW_SEETHRU_HOLES || defineSeeThru != 0);
      if (written)
        collect.addKeepingCollectorInWork(&wheelCurves[i], clear);
      else
        collect.drop(&wheelCurves[i], clear);
    }
    // Asked for in both modes but linked only for a solid wheel; in curve mode their lists are
    // written as "{}".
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
    // Wheel-only links no switch objects. Curves on faces link faces and their curves, and solids
    // link bodies. Every other option keeps the planar collector only if its curves are all in the
    // work part.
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
    // An empty collection is passed as a count of 0 with a null array.
    if (int rc = DIEDES_UTILS_create_extraction_table(askFrec(), static_cast<int>(collect.entities.size()),
                                                      collect.entities.empty() ? nullptr : collect.entities.data(),
                                                      &table.table))
      ERROR_raise(rc);

    // The five choice fields must be set before ZR_IPVWIZ_rule_decide, whose flags steer the lists
    // below.
    ZR_IPVWIZ_rule_data d;
    d.panelType = static_cast<int>(panelOption);
    d.wheelModelType = modelType;
    d.defineSeeThru = defineSeeThru;
    d.analysisType = analysis;
    d.switchModelType = static_cast<int>(sslOption);
    ZR_IPVWIZ_rule_decide(&d);
    char* feature = nullptr;
    char* instance = nullptr;
    eye->askEyellipse(&feature, &instance);
    tessun::HostString heldFeature(feature), heldInstance(instance);
    // A missing instance name gives "root::".
    d.eyellipse = std::string("root:") + (instance ? instance : "") + ":";
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
    eye->askEyePercentile(&percentile);
    d.percentile = static_cast<int>(percentile);
    if (d.panelFaces) {
      d.panel = pairList(panel, table.table);
      d.panelCollector = collectorText(panel);
    } else {
      // A single-item list: an unset plane writes "{}" through mappedList's filter.
      d.panel = mappedList({plane}, table.table);
    }
    // In solid mode the four lists are "{}" and the collectors are not set; the collector rows go
    // with wheelCurves.
    for (int i = 0; i < 4; ++i) {
      d.wheelCurveLists[i] = curves ? pairList(wheelCurves[i], table.table) : "{}";
      if (curves) d.wheelCurveCollectors[i] = collectorText(wheelCurves[i]);
    }
    if (curves) {
      int centreCount = 0;
      tag_t* centreTags = nullptr;
      sw->askSWGraphics(SW_CENTER_POINT, &centreCount, &centreTags);
      const Selection centrePoint = held(centreCount, centreTags);
      // A held centre object is written as a reference and the coordinates are left as they are.
      // Without one, the step's coordinates are written and the id is "0".
      const tag_t centreObject = centrePoint.objects.empty() ? NULL_TAG : centrePoint.objects.front();
      if (centreObject == NULL_TAG) centre->askPointData(d.wheelCentre);
      d.wheelCentreId = centreObject != NULL_TAG ? tessun::ruleReference(centreObject) : "0";
    }
    if (d.seeThruCurves) {
      d.seeThru = pairList(wheelCurves[4], table.table);
      d.seeThruCollector = collectorText(wheelCurves[4]);
    } else {
      d.seeThru = "{}";
    }
    d.rimBodies = curves ? "{}" : mappedList(rimBodies.objects, table.table);
    d.hubBodies = curves ? "{}" : mappedList(hubBodies.objects, table.table);
    // When only the wheel is analysed, the curve, face and body rows go with flags that
    // rule_decide sets true, so they are written as empty lists.
    if (analysis == ZR_IPVWIZ_ANALYSIS_WHEEL) {
      d.switchCurveList = d.switchFaceList = d.switchBodyList = "{}";
    } else if (sslOption == SSL_OPTION_CURVES_ON_FACE) {
      d.switchFaceList = mappedList(sslFaces.objects, table.table);
      d.switchFaceCurveList = mappedList(sslFaceCurves.objects, table.table);
    } else if (sslOption == SSL_OPTION_SOLIDS) {
      d.switchBodyList = mappedList(sslBodies.objects, table.table);
    } else {
      d.switchCurveList = pairList(sslCurves, table.table);
      d.switchCollector = collectorText(sslCurves);
    }
    for (int output = 0; output < ZR_IPVWIZ_OUTPUT_COUNT; ++output)
      display->askDisplayOptions(output, &d.display[output][0], &d.display[output][1], &d.display[output][2]);

    tessun::ParameterList p;
    // The same row table the loader reads back, so names and kinds match on both sides.
    tessun::writeRows(ZR_IPVWIZ_rule_rows(), d, &p);
    // Created in the work part under the instance that runFinish provides.
    if (int rc = p.createChildRule(CONTEXT_ask_work_part(), "Root:", run.instance(), kFinishRuleClass)) ERROR_raise(rc);
    // The update also deletes the collectors dropped above.
    collect.logDropped();
    // Raises if the update fails, and the display is then not refreshed.
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    DISP_refresh();
  };
  int failedCode = 0;
  // Keeps the last reported code; if it is never called, failedCode stays 0 and
  // ERROR_INTERNAL_CODE is thrown instead.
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

// Derives the row flags from the five choices. Example: analysis is wheel-only, so switchCurves,
// switchFaces and switchBodies are true and switchCurvesCollector and switchFaceCurves are false.
// Any switch model other than on-face or solids counts as planar.
void ZR_IPVWIZ_rule_decide(ZR_IPVWIZ_rule_data* d) {
  using namespace Corvane;
  const bool wheelOnly = d->analysisType == ZR_IPVWIZ_ANALYSIS_WHEEL;
  const bool onFace = !wheelOnly && d->switchModelType == SSL_OPTION_CURVES_ON_FACE;
  const bool solids = !wheelOnly && d->switchModelType == SSL_OPTION_SOLIDS;
  const bool planar = !wheelOnly && !onFace && !solids;
  d->panelFaces = d->panelType == IP_OPTION_FACES;
  d->wheelCurves = d->wheelModelType == ZR_IPVWIZ_SW_CURVES;
  // The see-through rows count only for a curve wheel whose holes are defined.
  d->seeThruCurves = d->wheelCurves && d->defineSeeThru != 0;
  d->switchCurves = wheelOnly || planar;
  d->switchCurvesCollector = planar;
  d->switchFaces = wheelOnly || onFace;
  d->switchFaceCurves = onFace;
  d->switchBodies = wheelOnly || solids;
}

namespace {

// A display value: saved, layer or colour (`Kind`) of an output.
template <int Output, int Kind>
int& displayAt(ZR_IPVWIZ_rule_data& d) {
  // A template, so that each display row gets its own accessor function for Row::held.
  return d.display[Output][Kind];
}

}  // namespace

const std::vector<tessun::ParamRow<ZR_IPVWIZ_rule_data>>& ZR_IPVWIZ_rule_rows() {
  using D = ZR_IPVWIZ_rule_data;
  using L = tessun::Literal;
  using V = tessun::RuleValue;
  using Row = tessun::ParamRow<D>;
  // Built once and shared by the writer and the loader. A row's fourth field names the rule_decide
  // flag it goes with. The two "ss_curves" rows never clash: switchCurves needs wheel-only or
  // planar, and switchFaceCurves needs on-face, which excludes both.
  static const std::vector<Row> rows = {
      {"Algorithm_version", L::kInteger, &D::algorithmVersion},
      {"eyellipse", L::kText, &D::eyellipse},
      {"ipv_percentile", L::kInteger, &D::percentile},
      {"panel_type", L::kInteger, &D::panelType},
      {"panel", L::kText, &D::panel},
      {"panel_collector", L::kText, &D::panelCollector, &D::panelFaces},
      {"sw_model_type", L::kInteger, &D::wheelModelType},
      {"sw_outer_rim", L::kText, [](const D& d) { return V(d.wheelCurveLists[0]); }},
      {"sw_outer_rim_collector", L::kText, [](const D& d) { return V(d.wheelCurveCollectors[0]); }, &D::wheelCurves},
      {"sw_inner_rim", L::kText, [](const D& d) { return V(d.wheelCurveLists[1]); }},
      {"sw_inner_rim_collector", L::kText, [](const D& d) { return V(d.wheelCurveCollectors[1]); }, &D::wheelCurves},
      {"sw_rim_section", L::kText, [](const D& d) { return V(d.wheelCurveLists[2]); }},
      {"sw_rim_section_collector", L::kText, [](const D& d) { return V(d.wheelCurveCollectors[2]); }, &D::wheelCurves},
      {"sw_hub_curve", L::kText, [](const D& d) { return V(d.wheelCurveLists[3]); }},
      {"sw_hub_curve_collector", L::kText, [](const D& d) { return V(d.wheelCurveCollectors[3]); }, &D::wheelCurves},
      {"sw_center", L::kPointLower, &D::wheelCentre, &D::wheelCurves},
      {"sw_center_id", L::kText, &D::wheelCentreId, &D::wheelCurves},
      {"define_seethru", L::kInteger, &D::defineSeeThru},
      {"sw_see_thru", L::kText, &D::seeThru},
      {"sw_see_thru_collector", L::kText, &D::seeThruCollector, &D::seeThruCurves},
      {"sw_rim_body", L::kText, &D::rimBodies},
      {"sw_hub_body", L::kText, &D::hubBodies},
      {"analysis_type", L::kInteger, &D::analysisType},
      {"ss_model_type", L::kInteger, &D::switchModelType},
      {"ss_curves", L::kText, &D::switchCurveList, &D::switchCurves},
      {"ss_curves_collector", L::kText, &D::switchCollector, &D::switchCurvesCollector},
      {"ss_faces", L::kText, &D::switchFaceList, &D::switchFaces},
      // Curves on faces follow their faces.
      {"ss_curves", L::kText, &D::switchFaceCurveList, &D::switchFaceCurves},
      {"ss_bodys", L::kText, &D::switchBodyList, &D::switchBodies},
      Row::held("save_sw_obstruction", L::kInteger, displayAt<0, 0>),
      Row::held("layer_of_sw_obstruction", L::kInteger, displayAt<0, 1>),
      Row::held("color_of_sw_obstruction", L::kInteger, displayAt<0, 2>),
      Row::held("save_sw_vision_face", L::kInteger, displayAt<1, 0>),
      Row::held("layer_of_sw_vision_face", L::kInteger, displayAt<1, 1>),
      Row::held("color_of_sw_vision_face", L::kInteger, displayAt<1, 2>),
      Row::held("save_ss_obstruction", L::kInteger, displayAt<2, 0>),
      Row::held("layer_of_ss_obstruction", L::kInteger, displayAt<2, 1>),
      Row::held("color_of_ss_obstruction", L::kInteger, displayAt<2, 2>),
      Row::held("save_ss_vision_face", L::kInteger, displayAt<3, 0>),
      Row::held("layer_of_ss_vision_face", L::kInteger, displayAt<3, 1>),
      Row::held("color_of_ss_vision_face", L::kInteger, displayAt<3, 2>),
  };
  // Returns the same static table on every call, so the row order is fixed.
  return rows;
}
