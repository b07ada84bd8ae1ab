// The occupant packaging wizard's "Seat Track Travel Graph" step: its dialog
// with the pathway's sensitivity rule, the values the travel graph child
// computed, the input check, the group's writes and deletes, its
// availability, icons and navigator children.
#include "packaging/zr_saewiz_seat_travel.h"

#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/rules.h"
#include "host/stepexp.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_occ.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_occ_group;
using Corvane::ZR_SAEWIZ_seat_travel_group;
using Corvane::ZR_SAEWIZ_seat_travel_step;
using Corvane::ZR_SAEWIZ_TRAVEL_TL23;
using Corvane::ZR_SAEWIZ_TRAVEL_VALUE_COUNT;

// Keys of the occupant's step expressions that serve as this group's navigator child nodes.
constexpr const char* kTravelMarker = "SEAT_TRAVEL_STR";
constexpr const char* kLinesMarker = "SEAT_LINES_STR";

// With nine travel values, the fields take items 5 to 13. kTravelValuesEnd (14) is one past the
// last value and closes their group. The calculated labels take 17 to 20, giving the 31 items of
// the static_assert.
enum {
  kTravelIntro = 0,
  kTravelSeparator1,
  kTravelOption,
  kPathway,
  kTravelValuesBegin,
  kFirstValue,
  kTravelValuesEnd = kFirstValue + ZR_SAEWIZ_TRAVEL_VALUE_COUNT,
  kCalculatedFrame,
  kCalculatedBegin,
  kTH8,
  kTH17,
  kTL18,
  kTH18,
  kCalculatedEnd,
  kCalculatedFrameEnd,
  kTravelSeparator2,
  kSeatPosOption,
  kTravelButtonFrame,
  kTravelButtonsBegin,
  kTravelUpdate,
  kTravelIllustration,
  kTravelButtonsEnd,
  kTravelButtonFrameEnd,
  kTravelItemCount
};
static_assert(kTravelItemCount == 31, "the dialog has 31 items");

// Each travel value: its field, its name in messages, and its parameter of
// the travel graph child.
struct TravelValue {
  const char* label;
  const char* message;
  const char* graph;
};
// The order must match the ZR_SAEWIZ_TRAVEL_* indices that apply maps to the hip travel record. It
// must also match the array in fromRecord.
const TravelValue kTravelValues[ZR_SAEWIZ_TRAVEL_VALUE_COUNT] = {
    {"TL1", "Hip Point Travel Length (TL1)", "tl1"},
    {"TH1", "Hip Point Travel Height (TH1)", "th1"},
    {"TL2", "SgRP to Rearmost lowest H-Point Length(TL2)", "tl2"},
    {"TH2", "SgRP to Rearmost lowest H-Point Height (TH2)", "th2"},
    {"A19", "Seat Track Rise Angle (A19)", "a19"},
    {"TL23", "Seat Track Travel (TL23)", "tl23"},
    {"TLB", "Reference Length (TLB)", "tlb"},
    {"THC", "Reference Length (THC)", "thc"},
    {"THD", "Reference Length (THD)", "thd"},
};

// The fields each pathway takes, in value order.
constexpr bool kPathwayFields[3][ZR_SAEWIZ_TRAVEL_VALUE_COUNT] = {
    {true, false, false, false, true, true, false, false, false},  // 2 way
    {true, true, false, true, true, true, false, false, false},    // 4 way
    {true, true, true, true, true, true, true, true, true},        // 6 way
};

// The values the travel graph child computes, with their labels before and
// once a child exists.
struct Calculated {
  int item;
  const char* first;
  const char* format;
  const char* graph;
};
// Each entry has the label uiMain shows first and the format used once a travel graph child
// exists. The child's number replaces the label then.
const Calculated kCalculated[] = {
    {kTH8, "TH8   = 70.0", "TH8   = %.6f", "th8"},
    {kTH17, "TH17 = 55.0", "TH17  = %.6f", "th17"},
    {kTL18, "TL18  = 25.0", "TL18  = %.6f", "tl18"},
    {kTH18, "TH18 = 110.0", "TH18  = %.6f", "th18"},
};

// Set by "Illustration": the next display shows the step's own values.
bool travelKeepValues = false;
// Each reset of the library state clears the keep-values flag.
const tessun::LibraryStateReset travelReset([] { travelKeepValues = false; });

ZR_SAEWIZ_seat_travel_step* travelStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_seat_travel_step*>(group->getStepAtIndex(0));
}

std::string travelChildPath(const std::string& child, const char* parameter) {
  return "root:" + child + ":" + parameter + ":";
}

// A number of a rule path; `fallback` when the instance lacks it.
double numberAt(const std::string& path, double fallback) {
  // A missing parameter returns fallback, whatever ZR_RL_ask_number left in value.
  double value = fallback;
  if (!tessun::ruleParameterFound(ZR_RL_ask_number(path.c_str(), &value))) return fallback;
  return value;
}

// The marker of the occupant, made when missing.
tag_t marker(const std::string& rule, const char* key) {
  tag_t tag = NULL_TAG;
  // The true argument has the step expression created when it does not exist; failures go through
  // zrvpack::check.
  zrvpack::check(ZR_create_step_exp(rule.c_str(), key, true, &tag));
  return tag;
}

// The marker's tag when it exists, else NULL_TAG.
tag_t existingMarker(const std::string& rule, const char* key) {
  tag_t tag = NULL_TAG;
  // This does not create the marker, unlike marker().
  return ZR_ask_step_exp_exist(rule.c_str(), key, &tag) ? tag : NULL_TAG;
}

tag_t travelChildAt(ZR_SAEWIZ_seat_travel_group* group, unsigned int index) {
  int count = 0;
  tag_t* objects = nullptr;
  // askChildObjects creates the markers and allocates the array; held releases it. An out-of-range
  // index gives NULL_TAG.
  group->askChildObjects(&count, &objects);
  tessun::HostArray<tag_t> held(objects);
  return objects && index < static_cast<unsigned int>(count) ? objects[index] : NULL_TAG;
}

// The sensitivity of the pathway choice and the nine fields by the travel
// path check box.
void setTravelSensitivity(MT_dialog_p dialog, int offset, bool on) {
  // Unlike the seat-belt dialog, item indices here are shifted by the step's item offset.
  mtChangeItemSensitivity(dialog, offset + kPathway, on);
  for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i)
    mtChangeItemSensitivity(dialog, offset + kFirstValue + i, on);
}

// What the dialog shows.
struct TravelShown {
  bool travelOption = false;
  int pathway = 0;
  double values[ZR_SAEWIZ_TRAVEL_VALUE_COUNT] = {};
  bool seatPosOption = false;
};

ZR_SAEWIZ_occ_group* settingGroupOf(ZR_SAEWIZ_seat_travel_step* step) {
  // The Setting group is taken at the fixed index ZR_SAEWIZ_SETTING_GROUP of the application.
  return static_cast<ZR_SAEWIZ_occ_group*>(step->askApp()->getGroupAtIndex(ZR_SAEWIZ_SETTING_GROUP));
}

// The occupant's seat track travel as the user set it: the Setting group's
// once the Setting step has been shown in the run (or the hand-off gave it
// the instance's), the occupant instance's otherwise.
double settingTL23(ZR_SAEWIZ_seat_travel_step* step, const std::string& occupant) {
  ZR_SAEWIZ_occ_group* setting = settingGroupOf(step);
  auto* shown = static_cast<Corvane::ZR_WIZ_design_step*>(setting->getStepAtIndex(0));
  // The Setting step not yet applied, or still on its first edit, means the user has not set TL23
  // there. The occupant's seat_track_travel is read instead, with 0.0 when missing.
  if (!shown->askStatus() || shown->askFirstEdit())
    return numberAt(travelChildPath(occupant, "seat_track_travel"), 0.0);
  char text[ZR_SAEWIZ_TEXT_SIZE];
  double value = 0.0;
  // The number is taken and the text dropped.
  setting->askTL23Str(text, &value);
  return value;
}

TravelShown travelShownValues(ZR_SAEWIZ_seat_travel_step* step, const ZR_SAEWIZ_occupant_defaults_s& record, double tl23,
                  const std::string& graph, bool seatlines) {
  const bool status = step->askStatus(), firstEdit = step->askFirstEdit();
  const bool driver = record.occupant.is_driver == 1;
  const ZR_vpack_hip_travel_data_s& h = record.hip_travel;
  TravelShown s;
  // The pathway and the values of the defaults record; TL23 the occupant's.
  auto fromRecord = [&] {
    s.pathway = h.hip_travel_which_way;
    const double values[ZR_SAEWIZ_TRAVEL_VALUE_COUNT] = {h.hip_travel_len,  h.hip_travel_heg,        h.sgrp_rl_hip_len,
                                                         h.sgrp_rl_hip_heg, h.seat_track_rise_angle, tl23,
                                                         h.tlb,             h.thc,                   h.thd};
    for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i) s.values[i] = values[i];
  };
  // Applied and not the first edit, or back from the illustration, shows the step's own values.
  // The first show of an edit shows the hip travel child's values. Never applied shows the
  // record's.
  if ((status && !firstEdit) || travelKeepValues) {
    step->askTravelOption(&s.travelOption);
    step->askSeatTraMethod(&s.pathway);
    char text[ZR_SAEWIZ_TEXT_SIZE];
    for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i) step->askTravelValueStr(i, text, &s.values[i]);
    step->askSeatPosOption(&s.seatPosOption);
  } else if (status) {
    // The first display of an edit shows what the occupant has.
    if (!graph.empty()) {
      s.travelOption = true;
      // The pathway and each value the child lacks read as 0.
      s.pathway = zrvpack::readInteger(graph, "hip_travel_which_way", 0);
      for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i)
        s.values[i] = numberAt(travelChildPath(graph, kTravelValues[i].graph), 0.0);
    } else {
      s.travelOption = false;
      fromRecord();
    }
    s.seatPosOption = seatlines;
  } else {
    s.travelOption = h.hip_travel_option;
    fromRecord();
    s.seatPosOption = record.seatlines_option;
  }
  // Only a driver can show the seat position option on, whatever the branch.
  if (!driver) s.seatPosOption = false;
  return s;
}

}  // namespace

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_seat_travel_group, 0x4c, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_seat_travel_step, 0x57, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_seat_travel_step::askTravelValueStr(int index, char* text, double* value) {
  // The unsigned cast also rejects negative indices.
  if (static_cast<unsigned int>(index) >= static_cast<unsigned int>(ZR_SAEWIZ_TRAVEL_VALUE_COUNT)) return;
  ZR_SAEWIZ_copy_text(OM_ask_string_elem(this, TravelValueAttId, index), text);
  *value = tessun::typedValue(text);
}

void ZR_SAEWIZ_seat_travel_step::setTravelValueStr(int index, const char* text) {
  if (static_cast<unsigned int>(index) >= static_cast<unsigned int>(ZR_SAEWIZ_TRAVEL_VALUE_COUNT)) return;
  OM_set_string_elem(this, TravelValueAttId, index, text);
}

bool ZR_SAEWIZ_seat_travel_step::CheckInput() {
  char text[ZR_SAEWIZ_TEXT_SIZE];
  // All nine values are checked, including those the pathway disables and those typed with the box
  // off.
  for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i) {
    double value = 0.0;
    askTravelValueStr(i, text, &value);
    if (!ZR_SAEWIZ_check_not_negative(kTravelValues[i].message, value)) return false;
  }
  return true;
}

int ZR_SAEWIZ_seat_travel_step::uiMain() {
  MT_item_s items[kTravelItemCount];
  drawIntroArea(items, kTravelIntro);
  tessun::setSeparator(items[kTravelSeparator1]);
  tessun::setToggle(items[kTravelOption], "Display Hip Point Track Travel Path", false);
  items[kTravelOption].valueChanged = ZR_SAEWIZ_seat_travel_display_cb;
  items[kTravelOption].valueClient = this;
  tessun::setChoice(items[kPathway], MT_RADIO_BOX, "Travel Pathway", {"2 way", "4 way", "6 way"}, 0);
  items[kPathway].choicePictures = {"two_way_seat_track.bmp", "four_way_seat_track.bmp", "six_way_seat_track.bmp"};
  items[kPathway].valueChanged = ZR_SAEWIZ_seat_travel_pathway_cb;
  items[kPathway].valueClient = this;
  tessun::setBeginGroup(items[kTravelValuesBegin], 2);
  for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i)
    tessun::setTextField(items[kFirstValue + i], kTravelValues[i].label, "0.000000");
  tessun::setEndGroup(items[kTravelValuesEnd]);
  tessun::setBeginGroup(items[kCalculatedFrame], 1);
  items[kCalculatedFrame].label = "Calculated Values";
  tessun::setBeginGroup(items[kCalculatedBegin], 2);
  for (const Calculated& c : kCalculated) tessun::setLabel(items[c.item], c.first);
  tessun::setEndGroup(items[kCalculatedEnd]);
  tessun::setEndGroup(items[kCalculatedFrameEnd]);
  tessun::setSeparator(items[kTravelSeparator2]);
  tessun::setToggle(items[kSeatPosOption], "Display Seat Position Curves", false);
  tessun::setBeginGroup(items[kTravelButtonFrame], 1);
  ZR_SAEWIZ_set_update_row(&items[kTravelButtonsBegin]);
  tessun::setEndGroup(items[kTravelButtonFrameEnd]);

  const int result = tessun::runStepDialog(this, items, kTravelItemCount, ZR_SAEWIZ_seat_travel_step_construct_cb,
                                           ZR_SAEWIZ_seat_travel_step_destroy_cb, this);
  // Only the 2 way pathway (0) shows the 2 way picture; 4 way and 6 way (1 and 2) both show the 6
  // way one.
  if (ZR_SAEWIZ_update_row_pressed(this, result, kTravelButtonsBegin)) {
    // The flag is set before the illustration so the next construct keeps what was typed.
    travelKeepValues = true;
    int pathway = 0;
    askSeatTraMethod(&pathway);
    char twoWay[] = "vpack_2way_seat_track_illustration.bmp";
    char sixWay[] = "vpack_6way_seat_track_illustration.bmp";
    ZR_UTIL_show_illustration(pathway == 0 ? twoWay : sixWay);
  }
  return result;
}

void ZR_SAEWIZ_seat_travel_group::apply() {
  // The base apply runs first; nothing is written unless the step's input passes its check.
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_seat_travel_step* step = travelStepOf(this);
  if (!ZR_SAEWIZ_input_checked(step)) return;
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  bool travel = false, seatPos = false;
  step->askTravelOption(&travel);
  step->askSeatPosOption(&seatPos);
  // Box on writes TL23 into the occupant and creates or rewrites the hip travel child. Box off
  // deletes that child and leaves the occupant's TL23 as it is.
  if (travel) {
    ZR_vpack_hip_travel_data_s data{};
    data.hip_travel_option = true;
    step->askSeatTraMethod(&data.hip_travel_which_way);
    double v[ZR_SAEWIZ_TRAVEL_VALUE_COUNT];
    char text[ZR_SAEWIZ_TEXT_SIZE];
    for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i) step->askTravelValueStr(i, text, &v[i]);
    data.hip_travel_len = v[ZR_SAEWIZ_TRAVEL_TL1];
    data.hip_travel_heg = v[ZR_SAEWIZ_TRAVEL_TH1];
    data.sgrp_rl_hip_len = v[ZR_SAEWIZ_TRAVEL_TL2];
    data.sgrp_rl_hip_heg = v[ZR_SAEWIZ_TRAVEL_TH2];
    data.seat_track_rise_angle = v[ZR_SAEWIZ_TRAVEL_A19];
    data.seat_track_travel = v[ZR_SAEWIZ_TRAVEL_TL23];
    data.tlb = v[ZR_SAEWIZ_TRAVEL_TLB];
    data.thc = v[ZR_SAEWIZ_TRAVEL_THC];
    data.thd = v[ZR_SAEWIZ_TRAVEL_THD];
    ZR_VPACK_update_seat_track_travel(name.c_str(), data.seat_track_travel);
    ZR_VPACK_create_hip_travel(name.c_str(), &data, true);
  } else {
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_HIP_TRAVEL_CLASS, true);
  }
  // The seat position curves are created or deleted separately from the travel path.
  if (seatPos)
    ZR_VPACK_create_seatlines(name.c_str(), true);
  else
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_SEATLINES_CLASS, true);
}

bool ZR_SAEWIZ_seat_travel_group::isAvailable() {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const bool exists = ZR_SAEWIZ_occupant_exists(ZR_SAEWIZ_group_rule_name(this).c_str());
  ZR_SAEWIZ_update_seat_travel_icon(this);
  // The group is offered only for front-row occupants; the icon is updated either way.
  return exists && record.occupant.occupant_row == 0;
}

void ZR_SAEWIZ_seat_travel_group::askChildObjects(int* count, tag_t** objects) {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  // Both markers are created on demand, so asking for the children makes them exist.
  const tag_t travel = marker(name, kTravelMarker);
  const bool driver = record.occupant.is_driver == 1;
  const tag_t lines = driver ? marker(name, kLinesMarker) : NULL_TAG;
  *count = driver ? 2 : 1;
  *objects = static_cast<tag_t*>(SM_alloc(*count * sizeof(tag_t)));
  // A driver has two nodes, seat position curves first; any other occupant has only the travel
  // graph. The array is allocated with SM_alloc.
  if (driver) {
    (*objects)[0] = lines;
    (*objects)[1] = travel;
  } else {
    (*objects)[0] = travel;
  }
}

unsigned int ZR_SAEWIZ_seat_travel_group::askNumChildNodes() { return ZR_SAEWIZ_num_child_nodes(this); }

char* ZR_SAEWIZ_seat_travel_group::askChildNodeNameOfTag(tag_t child) {
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  // NULL_TAG is turned away first because existingMarker also returns NULL_TAG for a missing
  // marker, which would otherwise match it.
  if (child == NULL_TAG) return nullptr;
  if (child == existingMarker(name, kLinesMarker)) return ZR_SAEWIZ_node_text("Seat Position Curves");
  if (child == existingMarker(name, kTravelMarker)) return ZR_SAEWIZ_node_text("Seat Track Travel Graph");
  return nullptr;
}

char* ZR_SAEWIZ_seat_travel_group::askChildNodeIconOfTag(tag_t child) {
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  if (child == NULL_TAG) return nullptr;
  // The icon follows whether the occupant has a child of the class behind the matched marker.
  const char* childClass = child == existingMarker(name, kLinesMarker)    ? ZR_SAEWIZ_SEATLINES_CLASS
                           : child == existingMarker(name, kTravelMarker) ? ZR_SAEWIZ_HIP_TRAVEL_CLASS
                                                                          : nullptr;
  if (!childClass) return nullptr;
  return ZR_SAEWIZ_node_text(ZR_SAEWIZ_feature_icon(travelStepOf(this), ZR_SAEWIZ_has_child(name.c_str(), childClass)));
}

char* ZR_SAEWIZ_seat_travel_group::askChildNodeName(unsigned int index) {
  // Index to tag through askChildObjects, then the name of that tag.
  return askChildNodeNameOfTag(travelChildAt(this, index));
}

const char* ZR_SAEWIZ_seat_travel_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(travelChildAt(this, index));
}

int ZR_SAEWIZ_seat_travel_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_seat_travel_group::askMb3Actions() {
  return ZR_SAEWIZ_group_actions(askGroupNumber());
}
int ZR_SAEWIZ_seat_travel_group::askNumLeafMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_seat_travel_group::askLeafMb3Actions(unsigned int child) {
  // Leaf actions are looked up by group number and child index.
  return ZR_SAEWIZ_child_actions(askGroupNumber(), static_cast<int>(child));
}

}  // namespace Corvane

void ZR_SAEWIZ_update_seat_travel_icon(Corvane::ZR_SAEWIZ_seat_travel_group* group) {
  const std::string name = ZR_SAEWIZ_group_rule_name(group);
  // The group shows the created icon when either the seat lines or the hip travel child exists.
  const bool exists = ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_SEATLINES_CLASS) ||
                      ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_HIP_TRAVEL_CLASS);
  group->setIcon(ZR_SAEWIZ_feature_icon(travelStepOf(group), exists));
}

void ZR_SAEWIZ_seat_travel_set_pathway_sensitivity(int pathway, MT_dialog_p dialog, int offset) {
  // A pathway outside 0 to 2 leaves every sensitivity as it is.
  if (pathway < 0 || pathway > 2) return;
  for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i)
    mtChangeItemSensitivity(dialog, offset + kFirstValue + i, kPathwayFields[pathway][i]);
}

void ZR_SAEWIZ_seat_travel_display_cb(MT_dialog_p dialog, int, void* client) {
  const int offset = WIZ_get_item_offset(static_cast<ZR_SAEWIZ_seat_travel_step*>(client));
  const bool on = mtAskItem(dialog, offset + kTravelOption)->ivalue != 0;
  // Switching the box on first enables all nine fields, then the pathway disables those it does
  // not use. Off disables them all.
  setTravelSensitivity(dialog, offset, on);
  if (on) ZR_SAEWIZ_seat_travel_set_pathway_sensitivity(mtAskItem(dialog, offset + kPathway)->ivalue, dialog, offset);
}

void ZR_SAEWIZ_seat_travel_pathway_cb(MT_dialog_p dialog, int, void* client) {
  const int offset = WIZ_get_item_offset(static_cast<ZR_SAEWIZ_seat_travel_step*>(client));
  ZR_SAEWIZ_seat_travel_set_pathway_sensitivity(mtAskItem(dialog, offset + kPathway)->ivalue, dialog, offset);
}

void ZR_SAEWIZ_seat_travel_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_seat_travel_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(step->askGroup());
  const std::string graph = ZR_SAEWIZ_first_child(name.c_str(), ZR_SAEWIZ_HIP_TRAVEL_CLASS);
  const bool driver = record.occupant.is_driver == 1;
  const bool seatlines = driver && ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_SEATLINES_CLASS);
  // TL23 is the one seat track travel of the occupant, whichever step it
  // is typed on: what the user set on the Setting step shows here, in place
  // of what the graph or this step read before.
  const double tl23 = settingTL23(step, name);
  TravelShown s = travelShownValues(step, record, tl23, graph, seatlines);
  // Set after the branches so that every branch shows this TL23, replacing what the step or graph
  // held.
  s.values[ZR_SAEWIZ_TRAVEL_TL23] = tl23;

  const int offset = WIZ_get_item_offset(step);
  // Without a graph child, the labels keep the text uiMain gave them.
  if (!graph.empty()) {
    for (const Calculated& c : kCalculated) {
      char label[64];
      std::snprintf(label, sizeof label, c.format, numberAt(travelChildPath(graph, c.graph), 0.0));
      mtChangeItemLabel(dialog, offset + c.item, label);
    }
  }
  mtAskItem(dialog, offset + kTravelOption)->ivalue = s.travelOption ? 1 : 0;
  mtAskItem(dialog, offset + kSeatPosOption)->ivalue = s.seatPosOption ? 1 : 0;
  tessun::selectChoice(*mtAskItem(dialog, offset + kPathway), s.pathway);
  for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i)
    mtAskItem(dialog, offset + kFirstValue + i)->text = tessun::formatValue(s.values[i]);
  setTravelSensitivity(dialog, offset, s.travelOption);
  // The seat position toggle is hidden only when is_driver is 0.
  if (record.occupant.is_driver == 0) mtChangeItemVisibility(dialog, offset + kSeatPosOption, false);
  // Pathway narrowing runs after setTravelSensitivity and only with the box on; otherwise it would
  // re-enable fields the box turned off.
  if (s.travelOption) ZR_SAEWIZ_seat_travel_set_pathway_sensitivity(s.pathway, dialog, offset);
  // The keep flag covers only this one construct.
  travelKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Input dimension parameters of hip point travel path");
}

void ZR_SAEWIZ_seat_travel_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_seat_travel_step*>(client);
  const int offset = WIZ_get_item_offset(step);
  step->setTravelOption(mtAskItem(data->dialog, offset + kTravelOption)->ivalue != 0);
  step->setSeatPosOption(mtAskItem(data->dialog, offset + kSeatPosOption)->ivalue != 0);
  step->setSeatTraMethod(mtAskItem(data->dialog, offset + kPathway)->ivalue);
  for (int i = 0; i < ZR_SAEWIZ_TRAVEL_VALUE_COUNT; ++i)
    step->setTravelValueStr(i, mtAskItem(data->dialog, offset + kFirstValue + i)->text.c_str());
  // The travel typed here is the Setting step's too, so that neither step
  // writes back one the user has changed since.
  const int tl23 = offset + kFirstValue + ZR_SAEWIZ_TRAVEL_TL23;
  // The TL23 text is also stored on the Setting group, so that step shows the same travel next.
  settingGroupOf(step)->setTL23Str(mtAskItem(data->dialog, tl23)->text.c_str());
  // The group becomes ready to apply only after every value, and the Setting group's TL23, has
  // been stored.
  step->askGroup()->setReadyForApply(true);
}
