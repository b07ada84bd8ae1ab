// The occupant packaging wizard's "Side View Dimension" step dialog with its
// sensitivity rule, check and picture dialog, and the group's write or
// delete of the occupant's side view, stomach contour and shin-knee contour
// children, its availability, icons and navigator children.
#include "packaging/zr_saewiz_side_view.h"

#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/memory.h"
#include "host/packaging.h"
#include "host/stepexp.h"
#include "host/ui.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"
#include "packaging/zr_saewiz_step_util.h"
#include "packaging/zr_vpack_util.h"

namespace {

using Corvane::ZR_SAEWIZ_app;
using Corvane::ZR_SAEWIZ_side_view_group;
using Corvane::ZR_SAEWIZ_side_view_step;

// Item indices of the step dialog; the sensitivity callback's loop from kPercent to kH68 relies on
// the percent field, H67 field, H68 label and H68 value staying in this order right after the
// floor toggle.
enum {
  kSideIntro = 0,
  kSideSeparator,
  kFloorOption,
  kPercent,
  kH67,
  kH68Label,
  kH68,
  kKneeOption,
  kKnee,
  kSideStomach,
  kSideShinKnee,
  kSideButtonFrame,
  kSideButtonRow,
  kSideUpdate,
  kSideIllustration,
  kSideButtonRowEnd,
  kSideButtonFrameEnd,
  kSideItemCount
};
// Guards the index list against an added or removed item, since uiMain builds exactly
// kSideItemCount items and the callbacks address them by these constants.
static_assert(kSideItemCount == 17, "the dialog has 17 items");

// The navigator children: each step marker with its node name (nodeDone
// says when a node is done).
enum Node { kFloorNode, kKneeNode, kStomachNode, kShinKneeNode, kNodeCount };
struct Marker {
  const char* marker;
  const char* name;
};
const Marker kMarker[kNodeCount] = {{"FLOOR_COVERING", "Floor Covering"},
                                    {"KNEE_CLEARANCE", "Knee Clearance"},
                                    {"STOMACH_CONTOUR", "Stomach Contour"},
                                    {"SHIN_KNEE_CONTOUR", "Shin Knee Contour"}};
// The nodes in navigator order: a class B driver's four, every other
// seat's two.
const Node kClassBDriverNodes[] = {kShinKneeNode, kStomachNode, kKneeNode, kFloorNode};
const Node kOtherNodes[] = {kFloorNode, kKneeNode};

// The picture dialog: the pictures with their captions, floor covering and
// knee clearance first.
const char* const kPicture[kNodeCount][2] = {
    {"vpack_floor_covering_illustration.bmp", "Floor Covering"},
    {"vpack_knee_clearance_illustration.bmp", "Knee Clearance"},
    {"vpack_stomach_contour_illustration.bmp", "Stomach Contour"},
    {"vpack_shinknee_contour_illustration.bmp", "Shin Knee"},
};
// Two columns: floor covering and knee clearance with their captions below
// them, then the two contours with theirs.
enum { kPictureGroup = 0, kFirstPicture, kPictureGroupEnd = kFirstPicture + 2 * kNodeCount, kPictureClose,
       kPictureCount };
// Maps a node to its picture in the two-column group: each pair of nodes takes two picture cells
// and then two caption cells, so node 0 gives 1, node 1 gives 2, node 2 gives 5 and node 3 gives
// 6.
int pictureItem(int node) { return kFirstPicture + (node / 2) * 4 + node % 2; }
// A caption sits one row below its picture, two cells further in the two-column layout: nodes 0 to
// 3 give items 3, 4, 7 and 8, leaving 9 for the group end, 10 for Close and a count of 11.
int captionItem(int node) { return pictureItem(node) + 2; }

// Set by "Illustration": the next display shows the step's own values.
bool sideKeepValues = false;
// Registers a reset that clears the flag, so a stale request cannot carry over into a new library
// state.
const tessun::LibraryStateReset sideReset([] { sideKeepValues = false; });

// The side view step is taken as the group's step at index 0.
ZR_SAEWIZ_side_view_step* sideStepOf(Corvane::WIZARD_step_group* group) {
  return static_cast<ZR_SAEWIZ_side_view_step*>(group->getStepAtIndex(0));
}

// A toggle counts as on for any nonzero value.
bool sideIsOn(MT_dialog_p dialog, int item) { return mtAskItem(dialog, item)->ivalue != 0; }

// A class B driver: the occupant instance's vehicle class is not A and the
// seat is the first of the first row.
bool classBDriver(const std::string& name) {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  // Row 0, position 0 is taken as the driver's seat.
  const bool driverSeat = record.occupant.occupant_row == 0 && record.occupant.row_position == 0;
  // The class is read from the occupant instance with 0 as the default, so an instance without the
  // value is not treated as class B.
  return driverSeat && zrvpack::readInteger(name, "vehicle_class", 0) != 0;
}

// The marker of a node, made when missing.
tag_t markerOf(const std::string& name, Node node) {
  tag_t tag = NULL_TAG;
  // The true argument creates the marker when it does not yet exist, so every call returns a
  // marker tag unless the status passed to zrvpack::check reports a failure.
  zrvpack::check(ZR_create_step_exp(name.c_str(), kMarker[node].marker, true, &tag));
  return tag;
}

// The navigator's child `index`, its marker made when missing; NULL_TAG past
// the seat's nodes.
tag_t sideChildAt(ZR_SAEWIZ_side_view_group* group, unsigned int index) {
  const std::string name = ZR_SAEWIZ_group_rule_name(group);
  // A class B driver has four nodes, every other seat two; indexes past them give NULL_TAG, which
  // the name and icon lookups turn into null.
  if (classBDriver(name)) return index < 4 ? markerOf(name, kClassBDriverNodes[index]) : NULL_TAG;
  return index < 2 ? markerOf(name, kOtherNodes[index]) : NULL_TAG;
}

// The node a marker stands for; kNodeCount for another tag. Only the
// occupant's existing markers are looked up.
Node nodeOf(const std::string& name, tag_t child) {
  if (child == NULL_TAG) return kNodeCount;
  for (int n = 0; n < kNodeCount; ++n) {
    tag_t tag = NULL_TAG;
    if (ZR_ask_step_exp_exist(name.c_str(), kMarker[n].marker, &tag) && tag == child) return static_cast<Node>(n);
  }
  return kNodeCount;
}

// Whether any side view child of the occupant has its option `index` on.
bool sideViewOption(const std::string& name, int index) {
  tessun::HostStringArray children;
  zrvpack::check(
      ZR_SAEWIZ_ask_child_instance(name.c_str(), ZR_SAEWIZ_SIDE_VIEW_CLASS, children.count(), children.strings()));
  for (int i = 0; i < children.size(); ++i)
    if (ZR_SAEWIZ_read_flag(children.data()[i], "Options", index)) return true;
  return false;
}

// Floor covering and knee clearance are done when a side view child has option bit 0 or 1 set; the
// two contours are done when their own child instance exists.
bool nodeDone(const std::string& name, Node node) {
  switch (node) {
    case kFloorNode:
      return sideViewOption(name, 0);
    case kKneeNode:
      return sideViewOption(name, 1);
    case kStomachNode:
      return ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_STOMACH_CLASS);
    default:
      return ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_SHIN_KNEE_CLASS);
  }
}

// What the dialog shows.
struct SideValues {
  ZR_vpack_side_view_data_s side = {};
  bool stomach = false;
  bool shinKnee = false;
};

// Only the numbers are kept; the two text buffers exist because the step's getters copy the stored
// text before evaluating it.
SideValues sideStepValues(ZR_SAEWIZ_side_view_step* step) {
  SideValues v;
  char text[ZR_SAEWIZ_TEXT_SIZE], h67[ZR_SAEWIZ_TEXT_SIZE];
  step->askFloorOption(&v.side.floor_covering_option);
  step->askKneeOption(&v.side.knee_clearance_option);
  step->askFloorValue(text, &v.side.depressed_percent, h67, &v.side.undepressed_fct);
  step->askKneeValue(text, &v.side.knee_clearance);
  step->askStomachOption(&v.stomach);
  step->askShinKneeOption(&v.shinKnee);
  return v;
}

// The check's two range rules: the test a value fails and the end of the
// sentence that names the rule after the value's name.
struct Rule {
  bool (*fails)(double value);
  const char* limit;
};
// Written as a negation so that a value for which both comparisons are false, such as NaN, also
// fails; 120 fails, while 0 and 100 pass.
const Rule kPercentRule = {[](double value) { return !(value >= 0.0 && value <= 100.0); },
                           " must be in the range - 0 - 100.0."};
const Rule kAboveZeroRule = {[](double value) { return !(value > 0.0); }, " must be more than 0."};

}  // namespace

namespace Corvane {

ZR_DEFINE_GROUP_CLASS(ZR_SAEWIZ_side_view_group, 0x49, ZR_SAEWIZ_SCHEMA)
ZR_DEFINE_STEP_CLASS(ZR_SAEWIZ_side_view_step, 0x5c, ZR_SAEWIZ_SCHEMA)

void ZR_SAEWIZ_side_view_step::askFloorValue(char* percentText, double* percent, char* h67Text, double* h67) {
  // The value is stored as text and evaluated on each read, so an expression typed in the dialog
  // is kept as written.
  ZR_SAEWIZ_copy_text(OM_ask_string(this, DeprPerAttId), percentText);
  *percent = tessun::typedValue(percentText);
  ZR_SAEWIZ_copy_text(OM_ask_string(this, H67StrAttId), h67Text);
  *h67 = tessun::typedValue(h67Text);
}

// Nothing is evaluated here; CheckInput and apply read the numbers back through askFloorValue.
void ZR_SAEWIZ_side_view_step::setFloorValue(const char* percentText, const char* h67Text) {
  OM_set_string(this, DeprPerAttId, percentText);
  OM_set_string(this, H67StrAttId, h67Text);
}

void ZR_SAEWIZ_side_view_step::askKneeValue(char* text, double* value) {
  ZR_SAEWIZ_copy_text(OM_ask_string(this, KneeClearanceAttId), text);
  *value = tessun::typedValue(text);
}

void ZR_SAEWIZ_side_view_step::setKneeValue(const char* text) { OM_set_string(this, KneeClearanceAttId, text); }

// The checks run in table order and stop at the first failure, so at most one message is shown per
// call.
bool ZR_SAEWIZ_side_view_step::CheckInput() {
  const SideValues v = sideStepValues(this);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  // The knee clearance is L62 in the front row and L48 behind it; its
  // failure names the knee clearance, so that the user is sent to the value
  // that failed and not to the floor covering's thickness.
  const char* knee = record.occupant.layout_row == 0 ? "Minimum Knee Clearance (L62)" : "Minimum Knee Clearance (L48)";
  // The rules are held by reference to the namespace's constant Rule objects, which outlive the
  // table.
  const struct {
    double value;
    const char* name;
    const Rule& rule;
  } checks[] = {
      {v.side.depressed_percent, "Depress Percentage", kPercentRule},
      {v.side.undepressed_fct, "Undepress Thickness (H67)", kAboveZeroRule},
      {v.side.knee_clearance, knee, kAboveZeroRule},
  };
  for (const auto& c : checks) {
    if (!c.rule.fails(c.value)) continue;
    // For example, an H67 of 0 fails kAboveZeroRule and gives the title "Undepress Thickness
    // (H67):" and the text "Undepress Thickness (H67) must be more than 0."
    tessun::showRangeError(std::string(c.name) + ":", {c.name + std::string(c.rule.limit)});
    return false;
  }
  return true;
}

int ZR_SAEWIZ_side_view_step::uiMain() {
  // The button row depends on whether the two contour toggles are shown, so it is fixed before the
  // items are laid out.
  const int buttonRow = ZR_SAEWIZ_side_view_ask_button_row(askApp());
  MT_item_s items[kSideItemCount];
  drawIntroArea(items, kSideIntro);
  tessun::setSeparator(items[kSideSeparator]);
  tessun::setToggle(items[kFloorOption], "Display Floor Covering Dimensions", false);
  // Both display toggles share the sensitivity callback, which enables the fields of each toggle
  // from its state.
  items[kFloorOption].valueChanged = ZR_SAEWIZ_side_view_sensitivity_cb;
  tessun::setTextField(items[kPercent], "Depress Percentage %", "0.000000");
  tessun::setTextField(items[kH67], "Undepress Thickness(H67)", "0.000000");
  tessun::setLabel(items[kH68Label], "Depress Thickness(H68)");
  tessun::setLabel(items[kH68], "0.0");
  tessun::setToggle(items[kKneeOption], "Display Knee Clearance", false);
  items[kKneeOption].valueChanged = ZR_SAEWIZ_side_view_sensitivity_cb;
  tessun::setTextField(items[kKnee], "Minimum Knee Clearance(L62/L48)", "0.000000");
  tessun::setToggle(items[kSideStomach], "Stomach Contour", false);
  tessun::setToggle(items[kSideShinKnee], "Shin-Knee", false);
  // The button frame sits below the contour boxes of a class B driver and
  // below the knee clearance for every other seat.
  tessun::setBeginGroup(items[kSideButtonFrame], 1);
  items[kSideButtonFrame].row = buttonRow;
  ZR_SAEWIZ_set_update_row(&items[kSideButtonRow]);
  tessun::setEndGroup(items[kSideButtonFrameEnd]);

  // The construct callback fills the items from the step or the occupant, and the destroy callback
  // writes them back; the step itself is the client of both.
  const int result = tessun::runStepDialog(this, items, kSideItemCount, ZR_SAEWIZ_side_view_step_construct_cb,
                                           ZR_SAEWIZ_side_view_step_destroy_cb, this);
  // Pressing "Illustration" sets the one-shot flag, so that when the step dialog next opens it
  // shows the values the destroy callback stored instead of defaults or the children's values.
  if (ZR_SAEWIZ_update_row_pressed(this, result, kSideButtonRow)) {
    sideKeepValues = true;
    ZR_SAEWIZ_side_view_show_illustration();
  }
  return result;
}

void ZR_SAEWIZ_side_view_group::apply() {
  // The base group's apply runs first; the writes below happen only when the step's input passes
  // its check.
  ZR_WIZ_step_group::apply();
  ZR_SAEWIZ_side_view_step* step = sideStepOf(this);
  if (!ZR_SAEWIZ_input_checked(step)) return;
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  const SideValues v = sideStepValues(step);
  // One side view child holds both the floor covering and knee clearance dimensions, so it is
  // written when either option is on and deleted only when both are off.
  if (v.side.floor_covering_option || v.side.knee_clearance_option)
    ZR_VPACK_create_side_view(name.c_str(), &v.side, true);
  else
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_SIDE_VIEW_CLASS, true);
  // Each contour child is written or deleted on its own toggle, independently of the side view.
  if (v.stomach)
    ZR_VPACK_create_stomach(name.c_str(), true);
  else
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_STOMACH_CLASS, true);
  if (v.shinKnee)
    ZR_VPACK_create_shin_knee(name.c_str(), true);
  else
    ZR_VPACK_delete_child_instance(name.c_str(), ZR_SAEWIZ_SHIN_KNEE_CLASS, true);
}

bool ZR_SAEWIZ_side_view_group::isAvailable() {
  // Every availability query also refreshes the group's icon, so the icon follows children written
  // or deleted since the last query.
  const bool available = ZR_SAEWIZ_occupant_exists(ZR_SAEWIZ_group_rule_name(this).c_str());
  ZR_SAEWIZ_update_side_view_icon(this);
  return available;
}

void ZR_SAEWIZ_side_view_group::askChildObjects(int* count, tag_t** objects) {
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  // The same class B test as sideChildAt, so the child objects and the navigator's indexed
  // children list the same markers in the same order.
  const bool classB = classBDriver(name);
  const Node* nodes = classB ? kClassBDriverNodes : kOtherNodes;
  const int n = classB ? 4 : 2;
  // Four slots cover the larger of the two node lists; the markers are made before the host array
  // is allocated.
  tag_t tags[4];
  for (int i = 0; i < n; ++i) tags[i] = markerOf(name, nodes[i]);
  *count = n;
  *objects = static_cast<tag_t*>(SM_alloc(n * sizeof(tag_t)));
  for (int i = 0; i < n; ++i) (*objects)[i] = tags[i];
}

unsigned int ZR_SAEWIZ_side_view_group::askNumChildNodes() { return ZR_SAEWIZ_num_child_nodes(this); }

// The lookup by tag only finds existing markers, so an unrelated tag gives null rather than
// creating anything.
char* ZR_SAEWIZ_side_view_group::askChildNodeNameOfTag(tag_t child) {
  const Node node = nodeOf(ZR_SAEWIZ_group_rule_name(this), child);
  return node == kNodeCount ? nullptr : ZR_SAEWIZ_node_text(kMarker[node].name);
}

char* ZR_SAEWIZ_side_view_group::askChildNodeIconOfTag(tag_t child) {
  const std::string name = ZR_SAEWIZ_group_rule_name(this);
  const Node node = nodeOf(name, child);
  if (node == kNodeCount) return nullptr;
  // The icon comes from the step together with whether the node's dimension or contour child is
  // done.
  return ZR_SAEWIZ_node_text(ZR_SAEWIZ_feature_icon(sideStepOf(this), nodeDone(name, node)));
}

// The lookup by index goes through sideChildAt and so creates the node's marker when it is
// missing.
char* ZR_SAEWIZ_side_view_group::askChildNodeName(unsigned int index) {
  return askChildNodeNameOfTag(sideChildAt(this, index));
}

const char* ZR_SAEWIZ_side_view_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(sideChildAt(this, index));
}

// The group and each leaf report the same number of context actions; the leaf list is chosen by
// the group number and the child index.
int ZR_SAEWIZ_side_view_group::askNumMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_side_view_group::askMb3Actions() {
  return ZR_SAEWIZ_group_actions(askGroupNumber());
}
int ZR_SAEWIZ_side_view_group::askNumLeafMb3Actions() { return ZR_SAEWIZ_GROUP_NUM_ACTIONS; }
WIZ_wiznav_3mb_action_s* ZR_SAEWIZ_side_view_group::askLeafMb3Actions(unsigned int child) {
  return ZR_SAEWIZ_child_actions(askGroupNumber(), static_cast<int>(child));
}

}  // namespace Corvane

void ZR_SAEWIZ_update_side_view_icon(ZR_SAEWIZ_side_view_group* group) {
  const std::string name = ZR_SAEWIZ_group_rule_name(group);
  bool exists = false;
  // The short-circuit stops querying after the first class with a child, so the check mark shows
  // when any one of the three children exists.
  for (const char* cls : {ZR_SAEWIZ_SIDE_VIEW_CLASS, ZR_SAEWIZ_STOMACH_CLASS, ZR_SAEWIZ_SHIN_KNEE_CLASS})
    exists = exists || ZR_SAEWIZ_has_child(name.c_str(), cls);
  group->setIcon(ZR_SAEWIZ_feature_icon(sideStepOf(group), exists));
}

int ZR_SAEWIZ_side_view_ask_button_row(Corvane::WIZARD_app* app) {
  char name[ZR_SAEWIZ_TEXT_SIZE];
  static_cast<ZR_SAEWIZ_app*>(app)->askRuleName(name);
  // A class B driver's dialog shows the two contour toggles, so its button frame starts two rows
  // lower than every other seat's.
  return classBDriver(name) ? 10 : 8;
}

void ZR_SAEWIZ_side_view_step_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SAEWIZ_side_view_step*>(client);
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  const std::string name = ZR_SAEWIZ_group_rule_name(step->askGroup());
  const bool status = step->askStatus();
  const bool firstEdit = step->askFirstEdit();
  const bool classB = classBDriver(name);
  const std::string child = ZR_SAEWIZ_first_child(name.c_str(), ZR_SAEWIZ_SIDE_VIEW_CLASS);

  SideValues v;
  // Three cases: the step's stored values on a later display or after "Illustration"; the occupant
  // defaults for a step not yet completed, with both contours on only for a class B driver; and
  // the children's values on the first display of an edit.
  if ((status && !firstEdit) || sideKeepValues) {
    v = sideStepValues(step);
  } else if (!status) {
    v.side = record.side_view;
    v.stomach = classB;
    v.shinKnee = classB;
  } else {
    // The first display of an edit shows what the children hold; without a
    // side view child both display boxes are off.
    v.side = record.side_view;
    // The toggles are read from the first side view child's option bits 0 and 1, the same bits
    // nodeDone reads.
    v.side.floor_covering_option = !child.empty() && ZR_SAEWIZ_read_flag(child, "options", 0);
    v.side.knee_clearance_option = !child.empty() && ZR_SAEWIZ_read_flag(child, "options", 1);
    if (!child.empty()) {
      // Each number falls back to the occupant default when the child does not hold it.
      v.side.undepressed_fct = ZR_SAEWIZ_read_number(child, "undepressed_fct", v.side.undepressed_fct);
      v.side.depressed_percent = ZR_SAEWIZ_read_number(child, "depressed_percent", v.side.depressed_percent);
      v.side.knee_clearance = ZR_SAEWIZ_read_number(child, "knee_clearance", v.side.knee_clearance);
    }
    v.stomach = ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_STOMACH_CLASS);
    v.shinKnee = ZR_SAEWIZ_has_child(name.c_str(), ZR_SAEWIZ_SHIN_KNEE_CLASS);
  }

  mtAskItem(dialog, kFloorOption)->ivalue = v.side.floor_covering_option ? 1 : 0;
  mtAskItem(dialog, kKneeOption)->ivalue = v.side.knee_clearance_option ? 1 : 0;
  mtAskItem(dialog, kSideStomach)->ivalue = v.stomach ? 1 : 0;
  mtAskItem(dialog, kSideShinKnee)->ivalue = v.shinKnee ? 1 : 0;
  mtAskItem(dialog, kPercent)->text = tessun::formatValue(v.side.depressed_percent);
  mtAskItem(dialog, kH67)->text = tessun::formatValue(v.side.undepressed_fct);
  mtAskItem(dialog, kKnee)->text = tessun::formatValue(v.side.knee_clearance);
  // H68, the depressed thickness, as the values stand when the dialog opens.
  char h68[64];
  // For example, a depress percentage of 25 and an H67 of 20 give (100 - 25) * 20 * 0.01 =
  // 15.000000.
  std::snprintf(h68, sizeof h68, "%.6f", (100.0 - v.side.depressed_percent) * v.side.undepressed_fct * 0.01);
  mtChangeItemLabel(dialog, kH68, h68);
  // Only a class B driver gets the contour toggles; for every other seat they stay hidden.
  if (!classB) {
    mtChangeItemVisibility(dialog, kSideStomach, false);
    mtChangeItemVisibility(dialog, kSideShinKnee, false);
  }
  // The sensitivity rule is applied once to the loaded toggle states, since the value callback
  // only runs on later changes.
  ZR_SAEWIZ_side_view_sensitivity_cb(dialog);
  // The flag is cleared once used, so only the display right after "Illustration" keeps the step's
  // values.
  sideKeepValues = false;
  ZR_SAEWIZ_finish_construct(dialog, step, "Input floor covering and knee clearance dimension parameters");
}

// On close the dialog's values are stored as text and flags on the step, and the group is marked
// ready for apply.
void ZR_SAEWIZ_side_view_step_destroy_cb(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SAEWIZ_side_view_step*>(client);
  MT_dialog_p dialog = data->dialog;
  step->setFloorOption(sideIsOn(dialog, kFloorOption));
  step->setKneeOption(sideIsOn(dialog, kKneeOption));
  step->setFloorValue(mtAskItem(dialog, kPercent)->text.c_str(), mtAskItem(dialog, kH67)->text.c_str());
  step->setKneeValue(mtAskItem(dialog, kKnee)->text.c_str());
  step->setStomachOption(sideIsOn(dialog, kSideStomach));
  step->setShinKneeOption(sideIsOn(dialog, kSideShinKnee));
  step->askGroup()->setReadyForApply(true);
}

void ZR_SAEWIZ_side_view_sensitivity_cb(MT_dialog_p dialog, int, void*) {
  const bool floor = sideIsOn(dialog, kFloorOption);
  // The floor covering toggle enables the percent, H67 and both H68 items; the knee toggle enables
  // only the knee clearance field.
  for (int item = kPercent; item <= kH68; ++item) mtChangeItemSensitivity(dialog, item, floor);
  mtChangeItemSensitivity(dialog, kKnee, sideIsOn(dialog, kKneeOption));
}

// Shows all four pictures with their captions in two columns and a Close button; the
// post-constructor then hides the contour pair where it does not apply.
void ZR_SAEWIZ_side_view_show_illustration() {
  MT_item_s items[kPictureCount];
  tessun::setBeginGroup(items[kPictureGroup], 2);
  for (int n = 0; n < kNodeCount; ++n) {
    tessun::setBitmap(items[pictureItem(n)], kPicture[n][0]);
    tessun::setLabel(items[captionItem(n)], kPicture[n][1]);
  }
  tessun::setEndGroup(items[kPictureGroupEnd]);
  int result = 0;
  items[kPictureClose].kind = MT_CLOSE;
  // The Close button's result is bound to a local that is not used afterwards.
  items[kPictureClose].bound = &result;
  MT_dialog_s dialog;
  dialog.title = "";
  dialog.items = items;
  dialog.count = kPictureCount;
  dialog.postConstructors.push_back({ZR_SAEWIZ_side_view_illustration_construct_cb, nullptr});
  mtRunDialog(&dialog);
}

void ZR_SAEWIZ_side_view_illustration_construct_cb(MT_dialog_p dialog, void*) {
  ZR_SAEWIZ_occupant_defaults_s record;
  ZR_SAEWIZ_ask_occupant_defaults(&record);
  // Here the vehicle class comes from the occupant defaults record, not from the occupant instance
  // as in classBDriver.
  const bool classBDriverSeat =
      record.vehicle.vehicle_class != 0 && record.occupant.occupant_row == 0 && record.occupant.row_position == 0;
  if (classBDriverSeat) return;
  // Every seat other than a class B driver sees only the floor covering and knee clearance
  // pictures.
  for (int node : {kStomachNode, kShinKneeNode}) {
    mtChangeItemVisibility(dialog, pictureItem(node), false);
    mtChangeItemVisibility(dialog, captionItem(node), false);
  }
}
