// The eyellipse associated with an H-point design: the "Create Associated
// Features" dialog and the writer of the %kz_zr_eyellipse instance whose
// position inputs are expressions of the H-point instance's outputs, so the
// eyellipse follows when the design changes.
#include "hpoint/zr_hpd_associated.h"

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_travel.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/expr.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/undo.h"

namespace {

const char kAssociatedSourceName[] = "zr_hpd_create_associated_feature";
const char kAssociatedMarkName[] = "Create Associated Eyellipse Rule";

// ---------------------------------------------------------------------------
// The dialog.

enum { kEyellipsePercentile = 0, kHeadPercentile, kSeatTrack, kPrpToSwc, kTransmission, kAssociatedItemCount };

// Eyellipse percentile code by menu entry ("Both" before "Inclusive").
const int kEyellipseCodes[] = {0, 1, 5, 2};
const int kHeadCodes[] = {0, 1, 5};

// Which seat-track bands the menu offers: SAE bands without EEC points, the
// EEC bands alone, or both merged (the EEC bands, split at 1 mm, and
// "Fixed").
enum SeatTrackKind { kSaeBands = 0, kEecBands, kMergedBands };

const std::vector<std::string> kSeatTrackEntries[3][2] = {
    {{">133mm", "1~133mm", "Fixed"}, {">5.23inch", "0.04~5.23inch", "Fixed"}},
    {{">158mm", "146~158mm", "133~145mm", "121~132mm", "108~120mm", "<108mm"},
     {">6.22inch", "5.75~6.22inch", "5.23~5.75inch", "4.76~5.23inch", "4.25~4.76inch", "<4.25inch"}},
    {{">158mm", "146~158mm", "133~145mm", "121~132mm", "108~120mm", "1~108mm", "Fixed"},
     {">6.22inch", "5.71~6.22inch", "5.23~5.71inch", "4.72~5.23inch", "4.25~4.72inch", "0.04~4.25inch", "Fixed"}},
};

bool saeOutput(const ZR_HPD_associated_feature_s& s) { return s.create_eyellipse || s.create_head_contour; }

SeatTrackKind seatTrackKind(const ZR_HPD_associated_feature_s& s) {
  if (!s.create_eec_points) return kSaeBands;
  return saeOutput(s) ? kMergedBands : kEecBands;
}

// The menu entry of a code, 0 for a code the menu does not offer.
int entryOf(const int* codes, int count, int code) {
  for (int i = 0; i < count; ++i)
    if (codes[i] == code) return i;
  return 0;
}

int clampEntry(int entry, const std::vector<std::string>& choices) {
  return entry >= 0 && entry < static_cast<int>(choices.size()) ? entry : 0;
}

// The choices of OK into the settings.
void storeChoices(const MT_item_s* items, ZR_HPD_associated_feature_s* s) {
  const int eyellipse = items[kEyellipsePercentile].ivalue;
  s->eyellipse_percentile = eyellipse >= 0 && eyellipse < 4 ? kEyellipseCodes[eyellipse] : 0;
  const int head = items[kHeadPercentile].ivalue;
  s->head_percentile = head >= 0 && head < 3 ? kHeadCodes[head] : 0;
  s->prp_to_swc = items[kPrpToSwc].dvalue;
  s->transmission_type = items[kTransmission].ivalue;
  const int entry = items[kSeatTrack].ivalue;
  switch (seatTrackKind(*s)) {
    case kSaeBands:
      s->seat_track_travel = entry;
      s->eec_seat_track_travel = 0;
      break;
    case kEecBands:
      s->seat_track_travel = 0;
      s->eec_seat_track_travel = entry;
      break;
    case kMergedBands:
      // The merged entries are the EEC bands; the SAE band is the one each
      // falls in, and "Fixed" is the last EEC band.
      if (entry <= 2) {
        s->seat_track_travel = 0;
        s->eec_seat_track_travel = entry;
      } else if (entry <= 5) {
        s->seat_track_travel = 1;
        s->eec_seat_track_travel = entry;
      } else {
        s->seat_track_travel = ZR_HPD_SEAT_TRACK_FIXED;
        s->eec_seat_track_travel = 5;
      }
      break;
  }
}

// ---------------------------------------------------------------------------
// The writer.

// The H-point outputs the associated instance refers to.
enum {
  kBackAngle = 0,
  kPrpX,
  kSgrpX,
  kSgrpY,
  kSgrpZ,
  kSeatHeight,
  kHeelX,
  kHeelZ,
  kOutputCount,
  kPrpToSwcValue = kOutputCount  // not an output: the typed L6
};

const char* const kOutputNames[kOutputCount] = {
    "back_angle_exp_output", "prp_x_exp",          "sgrp_x_exp_output",   "sgrp_y_exp_output",
    "sgrp_z_exp_output",     "seat_height_exp_output", "rt_ahp_x_exp_output", "rt_ahp_z_exp_output",
};

// The expression parameters, in the order they are written.
struct ExpressionParameter {
  const char* parameter;
  int value;  // index of the value text
  int unitType;
  int failureCode;
};

const ExpressionParameter kExpressionParameters[] = {
    {"Back_Angle_exp_v1", kBackAngle, EXP_UNIT_ANGLE, 3772123},
    {"PRP_X_exp_v1", kPrpX, EXP_UNIT_LENGTH, 3772101},
    {"Hip_Point_X_exp_v1", kSgrpX, EXP_UNIT_LENGTH, 3772106},
    {"Hip_Point_Y_exp_v1", kSgrpY, EXP_UNIT_LENGTH, 3772107},
    {"Hip_Point_Z_exp_v1", kSgrpZ, EXP_UNIT_LENGTH, 3772108},
    {"Heel_Point_X_exp_v1", kHeelX, EXP_UNIT_LENGTH, 3772103},
    {"Heel_Point_Z_exp_v1", kHeelZ, EXP_UNIT_LENGTH, 3772105},
    {"Chair_Height_exp_v1", kSeatHeight, EXP_UNIT_LENGTH, 3772109},
    {"PRP_SWC_Length_exp_v1", kPrpToSwcValue, EXP_UNIT_LENGTH, 3772115},
};
constexpr int kExpressionCount = sizeof kExpressionParameters / sizeof kExpressionParameters[0];

std::string takeHostString(char* text) {
  std::string s = text ? text : "";
  SM_free(text);
  return s;
}

// The current name of an output expression of the H-point instance; empty
// when it has none (the expression made from it then fails with its code).
// Any other failure of the query is raised.
std::string outputName(const char* instance, const char* output) {
  char* name = nullptr;
  const int rc = ZR_ask_rl_expression_name(instance, output, &name);
  if (rc != 0) SM_free(name);
  if (!tessun::ruleParameterFound(rc)) return std::string();
  return takeHostString(name);
}

}  // namespace

void ZR_HPD_init_associated_feature(ZR_HPD_associated_feature_s* s) {
  *s = ZR_HPD_associated_feature_s{};
  s->hpd_name[0] = '\0';
  s->prp_to_swc = 609.0;
}

int ZR_HPD_associated_feature_dialog(ZR_HPD_associated_feature_s* settings, int* written) {
  if (written) *written = 0;
  ZR_HPD_associated_feature_s& s = *settings;
  ZR_default_value_s defaults{};
  defaults.prp_to_swc = s.prp_to_swc;
  defaults.transmission_type = s.transmission_type;
  // The dialog never offers zeroed defaults.
  if (int rc = ZR_read_general_default_value(&defaults)) ERROR_raise(rc);

  // The band of the default travel, looked up in the tables of the 2002
  // revision, whose bands the menu lists.
  ZR_UTIL_travel_selector_s selector = {saeOutput(s) ? 1 : 0, s.create_eec_points ? 1 : 0};
  const int band = ZR_UTIL_ask_seat_travel_class(defaults.seat_track_travel, 0, s.vehicle_class,
                                                 defaults.eyellipse_percentile, &selector);
  const std::vector<std::string>& seatTrack = kSeatTrackEntries[seatTrackKind(s)][tessun::isInchPart() ? 1 : 0];

  MT_item_s items[kAssociatedItemCount];
  tessun::setChoice(items[kEyellipsePercentile], MT_OPTION_MENU, "Eyellipse Percentile",
                    {"Tangent Cutoff Eyellipse 95%", "Tangent Cutoff Eyellipse 99%", "Both",
                     "Inclusive Eyellipse 95%"},
                    entryOf(kEyellipseCodes, 4, defaults.eyellipse_percentile));
  tessun::setChoice(items[kHeadPercentile], MT_OPTION_MENU, "Head Contour Percentile", {"95%", "99%", "Both"},
                    entryOf(kHeadCodes, 3, defaults.head_percentile));
  tessun::setChoice(items[kSeatTrack], MT_OPTION_MENU, "Seat Track Travel (TL23)", seatTrack,
                    clampEntry(band, seatTrack));
  tessun::setRealField(items[kPrpToSwc], "PRP to SWC Length (L6)", defaults.prp_to_swc);
  tessun::setChoice(items[kTransmission], MT_OPTION_MENU, "Transmission Type",
                    {"With Clutch Pedal", "Without Clutch Pedal"}, defaults.transmission_type == 1 ? 1 : 0);
  items[kEyellipsePercentile].visible = s.create_eyellipse;
  items[kHeadPercentile].visible = s.create_head_contour;
  // L6 and the transmission serve the class A eyellipse and head contour
  // only.
  const bool classAInputs = saeOutput(s) && s.vehicle_class != 1;
  items[kPrpToSwc].visible = classAInputs;
  items[kTransmission].visible = classAInputs;

  const int result = mtExtendedDialog("Define parameters to create associated feature", "Create Associated Features",
                                      items, kAssociatedItemCount);
  if (result != MT_FINISH) return result;
  storeChoices(items, settings);
  const int code = ZR_HPD_create_associated_eyellipse(settings);
  if (written) *written = code;
  return result;
}

int ZR_HPD_create_associated_eyellipse(const ZR_HPD_associated_feature_s* settings) {
  const ZR_HPD_associated_feature_s& s = *settings;
  int mark = 0;
  int line = __LINE__;
  int result = 0;
  try {
    line = __LINE__ + 1;
    const int code = UNDO_KZ_set_mark(1, kAssociatedMarkName, &mark);
    if (code != 0) ERROR_internal(kAssociatedSourceName, __LINE__, "Error from UNDO_KZ_set_mark: %d.", code);
    int previous = 0;
    if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previous)) ERROR_raise(rc);

    char* next = nullptr;
    line = __LINE__ + 1;
    if (int rc = CK_RL_auto_get_next_rule_name("eyellipse", &next)) {
      SM_free(next);
      ERROR_raise(rc);
    }
    const std::string name = takeHostString(next);

    std::string values[kOutputCount + 1];
    for (int i = 0; i < kOutputCount; ++i) values[i] = outputName(s.hpd_name, kOutputNames[i]);
    // Without its PRP output the PRP is 200 mm forward of the heel point.
    if (values[kPrpX].empty()) values[kPrpX] = values[kHeelX] + "-" + "200mm";
    char l6[64];
    std::snprintf(l6, sizeof l6, "%f", s.prp_to_swc);
    values[kPrpToSwcValue] = l6;

    std::vector<std::string> names = {"Algorithm_version",  "Options",          "Seat_Position",
                                      "Vehicle_Class",      "Male_Female_Ratio", "Population_Percentile",
                                      "Headp_Percentile",   "Seat_Track_Travel", "Seat_Track_Travel_EEC",
                                      "Transmission_Type"};
    std::vector<std::string> texts = {"1",
                                      std::string("{") +
                                          tessun::ruleFlag(s.create_eyellipse, tessun::Spelling::kLower) + "," +
                                          tessun::ruleFlag(s.create_head_contour, tessun::Spelling::kLower) + "," +
                                          tessun::ruleFlag(s.create_eec_points, tessun::Spelling::kLower) + "}",
                                      tessun::ruleInteger(s.seat_position),
                                      tessun::ruleInteger(s.vehicle_class),
                                      tessun::ruleInteger(s.male_female_ratio),
                                      tessun::ruleInteger(s.eyellipse_percentile),
                                      tessun::ruleInteger(s.head_percentile),
                                      tessun::ruleInteger(s.seat_track_travel),
                                      tessun::ruleInteger(s.eec_seat_track_travel),
                                      tessun::ruleInteger(s.transmission_type)};

    std::vector<std::string> created;
    for (const ExpressionParameter& p : kExpressionParameters) {
      std::vector<char> formula(values[p.value].begin(), values[p.value].end());
      formula.push_back('\0');
      char* createdName = nullptr;
      char* secondName = nullptr;
      tag_t expression = NULL_TAG;
      line = __LINE__ + 1;
      const int rc = ZR_UTIL_create_expression_tag(name.c_str(), p.parameter, formula.data(), p.unitType,
                                                   &createdName, &expression, &secondName);
      SM_free(secondName);
      if (rc != 0) {
        SM_free(createdName);
        // A formula that does not evaluate is the parameter's own failure;
        // the host failing to make the expression is raised as it is.
        ERROR_raise(ZR_UTIL_is_expression_error(rc) ? p.failureCode : rc);
      }
      created.push_back(takeHostString(createdName));
      names.push_back(p.parameter);
      texts.push_back(created.back());
    }

    std::vector<const char*> nameList, textList;
    for (std::size_t i = 0; i < names.size(); ++i) {
      nameList.push_back(names[i].c_str());
      textList.push_back(texts[i].c_str());
    }
    line = __LINE__ + 1;
    if (int rc = ZR_RL_create_child_rule(CONTEXT_ask_work_part(), "root:", name.c_str(), "%kz_zr_eyellipse",
                                         static_cast<int>(nameList.size()), nameList.data(), textList.data()))
      ERROR_raise(rc);
    line = __LINE__ + 1;
    if (int rc = UPDATE_do_update()) ERROR_raise(rc);

    std::vector<char*> createdList;
    for (std::string& c : created) createdList.push_back(&c[0]);
    line = __LINE__ + 1;
    if (int rc = ZR_remove_unused_rl_feature_expressions(kExpressionCount, createdList.data())) ERROR_raise(rc);
  } catch (const Corvane::Error::Exception& e) {
    // Whatever failed, the failure is the writer's own: shown, its work
    // undone to the writer's mark, and the H-point design the user made
    // stays as it is.
    e.report(kAssociatedSourceName, line);
    result = e.askCode();
    try {
      HK_ZR_HPD_display_failmessage(result);
    } catch (const Corvane::Error::Exception& shown) {
      // The message could not be shown; the model is undone all the same.
      shown.report(kAssociatedSourceName, __LINE__);
    }
    if (UNDO_KZ_ask_mark_exist(mark)) {
      // Without the undo the half-made instance would stay: that failure
      // goes on to the caller, whose run is undone.
      if (int rc = UNDO_KZ_undo_to_mark_no_status(mark, kAssociatedMarkName)) {
        // Best effort: the undo's own failure is the one passed on.
        (void)UNDO_KZ_delete_to_mark(mark, kAssociatedMarkName);
        throw Corvane::Error::Exception(rc, "The associated eyellipse could not be undone");
      }
    }
  }
  // The mark goes in success and failure alike; the work done stays.
  if (UNDO_KZ_ask_mark_exist(mark)) {
    if (int rc = UNDO_KZ_delete_to_mark(mark, kAssociatedMarkName))
      Corvane::Error::Exception(rc).report(kAssociatedSourceName, __LINE__);
  }
  return result;
}
