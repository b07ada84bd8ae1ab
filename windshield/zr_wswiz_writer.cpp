// The windshield vision zone wizard's output and display group: its apply
// gathers every group and step of the run and writes the one
// %kz_zr_windshield_vision_zones instance under "root:" inside a mark of its
// own ("Create Windshield Vision Zones", deleted when the apply ends; its
// changes stay inside the run's mark). The instance is the run's rule name,
// fixed at the load, and every apply of the run rewrites it whole.
#include "windshield/zr_wswiz_writer.h"

#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/select.h"

using Corvane::ZR_WIZ_design_step;
using Corvane::ZR_WSWIZ_app;

namespace {

constexpr const char* kWriterSource = "zr_wswiz_display_group_definitions";

// The apply's own mark; a mark that cannot be set is an internal error of
// the run, the written instance gives the mark its importance back, and the
// mark goes when the apply ends.
const tessun::FinishPolicy kWriterFinish = {kWriterSource, "Create Windshield Vision Zones", ZR_WSWIZ_RULE_PREFIX,
                                            true, true, true};

// The requirement names of one standard as the defaults record holds them.
struct StandardNames {
  const char* project = "";
  const char* property[3] = {"", "", ""};
  const char* id[3] = {"", "", ""};
};

StandardNames namesOf(const ZR_ws_default_value_s& v, int standard, int windshieldType) {
  StandardNames n;
  auto take = [&n](const char* project, const char (*property)[ZR_WS_TEXT_SIZE], const char (*id)[ZR_WS_TEXT_SIZE]) {
    n.project = project;
    for (int i = 0; i < 3; ++i) {
      n.property[i] = property[i];
      n.id[i] = id[i];
    }
  };
  const ZR_ws_req_names_class_b_s& b = v.sae_class_b;
  switch (standard) {
    case 0:
      take(v.sae_class_a.project, v.sae_class_a.property, v.sae_class_a.id);
      break;
    case 1:
      take(b.project, windshieldType == 0 ? b.property_onepiece : b.property_multipiece,
           windshieldType == 0 ? b.id_onepiece : b.id_multipiece);
      break;
    case 2:
      take(v.ece.project, v.ece.property, v.ece.id);
      break;
    case 3:
      take(v.fmvss.project, v.fmvss.property, v.fmvss.id);
      break;
    case 4:
      take(v.gb.project, v.gb.property, v.gb.id);
      break;
    default:
      break;
  }
  return n;
}

// The tables and lists a write holds, released however it ends.
struct WriteHold {
  DIEDES_extraction_table_p table = nullptr;
  ~WriteHold() { DIEDES_UTILS_free_extraction_table(table); }
};

void logForDeletion(tag_t collector) {
  if (collector == NULL_TAG) return;
  if (int rc = UPDATE_log_entity_to_delete(collector)) ERROR_raise(rc);
}

// A selection of the windshield group: its objects and the collector that
// is written with them (none when the objects are not all in the work part:
// an existing collector then goes at the next update).
struct Selection {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
};

Selection selectionOf(int count, tag_t* tags, tag_t collector) {
  tessun::HostArray<tag_t> held(tags);
  Selection s;
  if (count > 0 && tags) s.objects.assign(tags, tags + count);
  s.collector = collector;
  if (!ZRINT_objs_is_in_work_part(count, s.objects.empty() ? nullptr : s.objects.data(), true)) {
    logForDeletion(collector);
    s.collector = NULL_TAG;
  }
  return s;
}

// The list and collector literals of a selection: with a collector the
// list is written empty; otherwise the objects, mapped through the
// extraction table into the work part.
void selectionLiterals(const Selection& s, DIEDES_extraction_table_p table, std::string* list, std::string* collector) {
  *list = "{}";
  *collector = "{}";
  if (s.collector != NULL_TAG) {
    *collector = "{" + tessun::ruleReference(s.collector) + "}";
    return;
  }
  const int count = static_cast<int>(s.objects.size());
  if (count == 0) return;
  std::vector<tag_t> mapped(s.objects.size());
  if (int rc = ZR_map_from_extraction_table(table, count, s.objects.data(), mapped.data())) ERROR_raise(rc);
  ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
  std::vector<std::string> references;
  for (tag_t t : mapped) references.push_back(tessun::ruleReference(t));
  *list = tessun::ruleList(references);
}

// A point object of the work part as its reference; `none` when there is
// no point.
std::string pointReference(tag_t point, const char* none) {
  if (point == NULL_TAG) return none;
  ZRINT_convert_selected_objs_to_work_part(1, &point);
  return tessun::ruleReference(point);
}

std::string eyellipseOf(Corvane::ZR_WIZ_eye_step* step) {
  char *feature = nullptr, *instance = nullptr;
  step->askEyellipse(&feature, &instance);
  tessun::HostString heldFeature(feature), heldInstance(instance);
  return instance ? instance : "";
}

// Gathers the run's values into `d` and the two selections.
void gatherRuleData(ZR_WSWIZ_app* app, Corvane::ZR_WSWIZ_display_group* output, ZR_WSWIZ_rule_data* d,
                    Selection* windshield, Selection* darkBand) {
  using namespace Corvane;
  ZR_WSWIZ_standard_group(app)->askStandard(&d->standard);
  const int standard = d->standard;
  d->ece = standard == 2 || standard == 4;
  d->classB = standard == 1;
  d->fmvss = standard == 3;
  if (d->classB) ZR_WSWIZ_parameter_step<ZR_WSWIZ_sae_vclass_step>(app, 0)->askVehicleType(&d->vehicleType);
  d->leftSide = true;
  if (!d->ece) {
    d->eyellipse = true;
    d->eyellipseName = eyellipseOf(ZR_WSWIZ_parameter_step<ZR_WSWIZ_sae_eye_step>(app, 2));
  } else {
    ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_method_step>(app, 3)->askVPointMethod(&d->inputMethod);
    d->hipPoint = d->inputMethod == 0;
    d->vPoints = d->inputMethod == 1;
    d->eyellipse = !d->hipPoint && !d->vPoints;
    if (d->hipPoint) {
      auto* para = ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_para_step>(app, 4);
      char l31[133], w20[133], h70[133], l40[133];
      para->askECEParameters(l31, w20, h70, l40);
      d->hipX = l31;
      d->hipY = w20;
      d->hipZ = h70;
      d->backAngle = l40;
      para->askleftside(&d->leftSide);
    } else if (d->vPoints) {
      auto* points = ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_point_step>(app, 5);
      tag_t v1 = NULL_TAG, v2 = NULL_TAG;
      points->askECEVPoints(&v1, &v2);
      points->askleftside(&d->leftSide);
      d->v1 = tessun::ruleReference([&] {
        ZRINT_convert_selected_objs_to_work_part(1, &v1);
        return v1;
      }());
      d->v2 = tessun::ruleReference([&] {
        ZRINT_convert_selected_objs_to_work_part(1, &v2);
        return v2;
      }());
    } else {
      d->eyellipseName = eyellipseOf(ZR_WSWIZ_parameter_step<ZR_WSWIZ_ece_feature_step>(app, 6));
    }
  }
  if (d->fmvss) ZR_WSWIZ_parameter_step<ZR_WSWIZ_fmvss_std_step>(app, 1)->askCarWidth(&d->carWidth);

  ZR_WSWIZ_ws_group* ws = ZR_WSWIZ_windshield_group(app);
  ws->askWindshieldType(&d->windshieldType);
  int count = 0;
  tag_t* tags = nullptr;
  tag_t collector = NULL_TAG;
  ws->askWindshieldObjs(&count, &tags);
  ws->askWindCollector(&collector);
  *windshield = selectionOf(count, tags, collector);
  count = 0;
  tags = nullptr;
  collector = NULL_TAG;
  ws->askDarkBandCurves(&count, &tags);
  ws->askDarkBandCollector(&collector);
  *darkBand = selectionOf(count, tags, collector);
  ws->askOffsetValue(&d->offset);

  ZR_WSWIZ_option_group* wiper = ZR_WSWIZ_wiper_group(app);
  wiper->askOptionParameters(&d->wipedArea, &d->wiperSystemType, &d->precision, &d->leftArm, &d->rightArm,
                             &d->leftBlade, &d->rightBlade, &d->leftPark, &d->rightPark, &d->leftWipe,
                             &d->rightWipe, &d->leftBladeAngle, &d->rightBladeAngle);
  tag_t left = NULL_TAG, right = NULL_TAG;
  wiper->askOptionPoints(&left, &right);
  output->askDisplayParameters(&d->areaA, &d->colorA, &d->areaB, &d->colorB, &d->areaC, &d->colorC,
                               &d->curvesFlat, &d->curvesFlatColor, &d->wipedAreaColor, &d->offsetBoundaryColor);
  d->leftPivot = pointReference(left, "0");
  d->rightPivot = pointReference(right, "0");

  int source = 0;
  app->askReqSourceType(&source);
  d->sourceType = source;
  ZR_WSWIZ_requirement_values(*ZR_WSWIZ_ask_default_values(), d);
  d->units = PART_ask_units(CONTEXT_ask_work_part());
}

bool isExpressionError(int code) {
  return code == ZR_WSWIZ_HIP_X_ERROR || code == ZR_WSWIZ_HIP_Y_ERROR || code == ZR_WSWIZ_HIP_Z_ERROR ||
         code == ZR_WSWIZ_BACK_ANGLE_ERROR;
}

}  // namespace

Corvane::ZR_WSWIZ_sd_group* ZR_WSWIZ_standard_group(ZR_WSWIZ_app* app) {
  return static_cast<Corvane::ZR_WSWIZ_sd_group*>(app->getGroupAtIndex(1));
}
Corvane::ZR_WSWIZ_ws_group* ZR_WSWIZ_windshield_group(ZR_WSWIZ_app* app) {
  return static_cast<Corvane::ZR_WSWIZ_ws_group*>(app->getGroupAtIndex(3));
}
Corvane::ZR_WSWIZ_option_group* ZR_WSWIZ_wiper_group(ZR_WSWIZ_app* app) {
  return static_cast<Corvane::ZR_WSWIZ_option_group*>(app->getGroupAtIndex(4));
}
Corvane::ZR_WSWIZ_display_group* ZR_WSWIZ_output_group(ZR_WSWIZ_app* app) {
  return static_cast<Corvane::ZR_WSWIZ_display_group*>(app->getGroupAtIndex(5));
}

void ZR_WSWIZ_requirement_values(const ZR_ws_default_value_s& v, ZR_WSWIZ_rule_data* d) {
  const bool ece = d->standard == 2 || d->standard == 4;
  const int areas = ece ? 2 : 3;
  double required[3] = {0.0, 0.0, 0.0};
  d->projectName.clear();
  d->propertyNames = "{}";
  d->productIdList = "{}";
  d->requirementNames = false;
  d->productIds = false;
  const StandardNames names = namesOf(v, d->standard, d->windshieldType);
  switch (d->sourceType) {
    case 0:
    case 5: {
      const double* percents = d->windshieldType == 0 ? v.percent_onepiece : v.percent_multipiece;
      if (ece) percents = v.percent_eec;
      for (int i = 0; i < areas; ++i) required[i] = percents[i];
      d->projectName = "Pre-Defined Standard";
      static const char* const kPredefined[] = {"Percent Area A", "Percent Area B", "Percent Area C"};
      if (d->wipedArea) d->propertyNames = tessun::ruleStringList(kPredefined, areas);
      if (d->sourceType == 5 && d->wipedArea) d->productIdList = tessun::ruleStringList(names.id, areas);
      d->requirementNames = true;
      d->productIds = d->sourceType == 5;
      break;
    }
    case 1:
    case 2:
    case 3:
      // With the wiped area off nothing is checked, so no project is named:
      // the project parameter is written as an empty text.
      if (d->wipedArea) {
        d->projectName = names.project;
        d->propertyNames = tessun::ruleStringList(names.property, areas);
      }
      d->requirementNames = true;
      break;
    default:
      break;
  }
  d->requiredA = required[0];
  d->requiredB = required[1];
  d->requiredC = required[2];
}

const std::vector<tessun::ParamRow<ZR_WSWIZ_rule_data>>& ZR_WSWIZ_rule_rows() {
  using D = ZR_WSWIZ_rule_data;
  using L = tessun::Literal;
  using Row = tessun::ParamRow<D>;
  static const std::vector<Row> rows = {
      {"Algorithm_version", L::kInteger, &D::version},
      {"Input_Method", L::kInteger, &D::inputMethod, &D::ece},
      {"ECE_Left_Side", L::kFlagTitle, &D::leftSide, &D::ece},
      Row::expression("Hip_Point_X_exp_v1", &D::hipX, EXP_UNIT_LENGTH, ZR_WSWIZ_HIP_X_ERROR, &D::hipPoint),
      Row::expression("Hip_Point_Y_exp_v1", &D::hipY, EXP_UNIT_LENGTH, ZR_WSWIZ_HIP_Y_ERROR, &D::hipPoint),
      Row::expression("Hip_Point_Z_exp_v1", &D::hipZ, EXP_UNIT_LENGTH, ZR_WSWIZ_HIP_Z_ERROR, &D::hipPoint),
      Row::expression("Back_Angle_exp_v1", &D::backAngle, EXP_UNIT_ANGLE, ZR_WSWIZ_BACK_ANGLE_ERROR, &D::hipPoint),
      {"V1_Point", L::kText, &D::v1, &D::vPoints},
      {"V2_Point", L::kText, &D::v2, &D::vPoints},
      {"Eyellipse_Instance_Name", L::kString, &D::eyellipseName, &D::eyellipse},
      {"Vehicle_Type", L::kInteger, &D::vehicleType, &D::classB},
      {"Car_Width", L::kInteger, &D::carWidth, &D::fmvss},
      {"Unit", L::kInteger, &D::units},
      {"Standard", L::kInteger, &D::standard},
      {"Windshield_Type", L::kInteger, &D::windshieldType},
      {"Windshield", L::kText, &D::windshield},
      {"windshield_collector", L::kText, &D::windshieldCollector},
      {"Dark_Band_Curves", L::kText, &D::darkBand},
      {"dark_band_collector", L::kText, &D::darkBandCollector},
      {"Offset_Value", L::kNumber, &D::offset},
      {"Offset_Boundary_Color", L::kInteger, &D::offsetBoundaryColor},
      {"Wiped_Area_visi", L::kFlagTitle, &D::wipedArea},
      {"Wiped_Area_color", L::kInteger, &D::wipedAreaColor},
      {"Wiper_System_Type", L::kInteger, &D::wiperSystemType},
      {"Wiper_Precision", L::kNumber, &D::precision},
      // The older single-arm names carry the left (or single) arm.
      {"Wiper_Arm_Length", L::kNumber, &D::leftArm},
      {"Wiper_Left_Arm_Length", L::kNumber, &D::leftArm},
      {"Wiper_Right_Arm_Length", L::kNumber, &D::rightArm},
      {"Wiper_Blade_Length", L::kNumber, &D::leftBlade},
      {"Wiper_Left_Blade_Length", L::kNumber, &D::leftBlade},
      {"Wiper_Right_Blade_Length", L::kNumber, &D::rightBlade},
      {"Wiper_Left_Park_Angle", L::kNumber, &D::leftPark},
      {"Wiper_Right_Park_Angle", L::kNumber, &D::rightPark},
      {"Wiper_Left_Wipe_Angle", L::kNumber, &D::leftWipe},
      {"Wiper_Right_Wipe_Angle", L::kNumber, &D::rightWipe},
      {"Wiper_Left_Blade_Angle", L::kNumber, &D::leftBladeAngle},
      {"Wiper_Right_Blade_Angle", L::kNumber, &D::rightBladeAngle},
      {"Wiper_Left_Pivot_Point", L::kText, &D::leftPivot},
      {"Wiper_Right_Pivot_Point", L::kText, &D::rightPivot},
      {"Area_A_visi", L::kFlagTitle, &D::areaA},
      {"Area_A_color", L::kInteger, &D::colorA},
      {"Area_B_visi", L::kFlagTitle, &D::areaB},
      {"Area_B_color", L::kInteger, &D::colorB},
      {"Area_C_visi", L::kFlagTitle, &D::areaC},
      {"Area_C_color", L::kInteger, &D::colorC},
      {"Curves_Flat_visi", L::kFlagTitle, &D::curvesFlat},
      {"Curves_Flat_color", L::kInteger, &D::curvesFlatColor},
      {"Area_A_Required_Percent", L::kNumber, &D::requiredA},
      {"Area_B_Required_Percent", L::kNumber, &D::requiredB},
      {"Area_C_Required_Percent", L::kNumber, &D::requiredC},
      {"Required_Percent_Source_Type", L::kInteger, &D::sourceType},
      {"Required_Percent_Project_Name", L::kString, &D::projectName, &D::requirementNames},
      {"Required_Percent_Property_Names", L::kText, &D::propertyNames, &D::requirementNames},
      {"Required_PQ_Ids", L::kText, &D::productIdList, &D::productIds},
  };
  return rows;
}

namespace Corvane {

// The output step is shown once the wiper system step has been applied and
// checked.
bool ZR_WSWIZ_display_group::isAvailable() {
  auto* step = static_cast<ZR_WIZ_design_step*>(ZR_WSWIZ_wiper_group(static_cast<ZR_WSWIZ_app*>(askApp()))
                                                     ->getStepAtIndex(0));
  return step && step->askStatus() && step->askResult();
}

// Writes the instance. A failed write is reported and undone to the apply's
// mark and keeps the wizard open: on the calculate V points step when one
// of its expressions could not be made, on the output step with the host's
// message otherwise.
void ZR_WSWIZ_display_group::apply() {
  auto* app = static_cast<ZR_WSWIZ_app*>(askApp());
  auto* step = static_cast<ZR_WIZ_design_step*>(getStepAtIndex(0));
  step->setStatus(true);
  step->setResult(true);
  char rule[tessun::kNameBufferSize];
  app->askRuleName(rule);
  auto write = [&](tessun::FinishWrite& run) {
    ZR_WSWIZ_rule_data d;
    Selection windshield, darkBand;
    gatherRuleData(app, this, &d, &windshield, &darkBand);
    WriteHold hold;
    {
      std::vector<tag_t> entities;
      ZR_add_entities_to_array(static_cast<int>(windshield.objects.size()), windshield.objects.data(), &entities);
      ZR_add_entities_to_array(static_cast<int>(darkBand.objects.size()), darkBand.objects.data(), &entities);
      if (int rc = DIEDES_UTILS_create_extraction_table(app->askFrec(), static_cast<int>(entities.size()),
                                                        entities.empty() ? nullptr : entities.data(), &hold.table))
        ERROR_raise(rc);
    }
    selectionLiterals(windshield, hold.table, &d.windshield, &d.windshieldCollector);
    selectionLiterals(darkBand, hold.table, &d.darkBand, &d.darkBandCollector);
    tessun::ParameterList list;
    tessun::writeRows(ZR_WSWIZ_rule_rows(), d, &list, run.instance());
    for (const char* echoed : {"Required_Percent_Project_Name", "Required_Percent_Property_Names", "Required_PQ_Ids"})
      if (const std::string* literal = list.find(echoed)) SYSLOG_write_note("%s", literal->c_str());
    if (int rc = list.createChildRule(CONTEXT_ask_work_part(), "root:", run.instance(), ZR_WSWIZ_RULE_CLASS))
      ERROR_raise(rc);
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);
    app->setRuleName(run.instance().c_str());
    setClickApply(true);
    // The expressions the edited instance owned that the calculated V
    // points no longer use; a create listed none.
    if (d.hipPoint) run.removeUnused();
  };
  auto stay = [&](int code) {
    step->setResult(false);
    if (!isExpressionError(code)) return false;
    app->setCurrentStepAt(2, 4);
    return true;
  };
  // The run writes under the name it took at its load; the expressions an
  // instance of that name owns are listed in an edit, where there is one
  // (an edited object without an instance gives a new one).
  const bool listUsed = app->isEdit() && ZR_RL_ask_rule_exist("root:", rule);
  tessun::runFinishNamed(app, kWriterFinish, rule, listUsed, write, stay);
}

}  // namespace Corvane
