// The seat-belt anchorage wizard's option steps (the pelvic-restraint
// options of SAE J383 and the child restraint's seating position of SAE
// J1369) and their group, which records each completed option step with a
// step marker and lists the markers as its navigator children.
#include <cstdio>
#include <vector>

#include "foundation/zr_wiz_step_util.h"
#include "host/memory.h"
#include "host/ui.h"
#include "occupant_checks/zr_sbawiz_app.h"

namespace {

using Corvane::ZR_SBAWIZ_app;
using Corvane::ZR_SBAWIZ_chi_opt_step;
using Corvane::ZR_SBAWIZ_gen_opt_step;

// Item indexes of the general options dialog, used both to build the item array in uiMain and to
// address items through mtAskItem and mtChangeItemSensitivity, so their order must match the
// setup; kGeneralCount sizes the array.
enum { kOptionIntro = 0, kOptionSeparator, kLocation, kRouting, kSeatType, kGeneralCount };
// Item indexes of the child options dialog, with the same rule as the general ones; kChildCount
// sizes its item array.
enum { kChildIntro = 0, kChildSeparator, kPosition, kChildCount };

// Per option step (by index in the group): its marker, navigator name.
struct OptionStep {
  const char* marker;
  const char* name;
};
// Indexed by the step's index in the options group (0 general, 1 child, the order build_wizard
// adds them), so apply, markerTags and the navigator name and action lookups all depend on this
// order.
const OptionStep kOptionSteps[2] = {{Corvane::ZR_SBAWIZ_GENERAL_MARKER, "Anchorage Location"},
                                    {Corvane::ZR_SBAWIZ_CHILD_MARKER, "Seat Position"}};

// Both overloads cast the host's app to the seat-belt wizard's app, so they only hold for steps
// and groups built by ZR_SBAWIZ_build_wizard.
ZR_SBAWIZ_app* optionAppOf(Corvane::WIZARD_step* step) { return static_cast<ZR_SBAWIZ_app*>(step->askApp()); }
ZR_SBAWIZ_app* optionAppOf(Corvane::WIZARD_step_group* group) { return static_cast<ZR_SBAWIZ_app*>(group->askApp()); }

// The pelvic-restraint sensitivity rule: an anchorage on the seat assembly
// decides alone; otherwise the seat type counts only for a belt outside the
// seat.
void applySensitivity(MT_dialog_p dialog, int location, int routing) {
  // Routing stays sensitive only for an anchorage on vehicle structure, and seat type only when
  // routing is also 0; for example, location 1 greys both, while location 0 with routing 1 greys
  // seat type alone. This is the same order of precedence as ZR_SBAWIZ_zone_picture_index.
  mtChangeItemSensitivity(dialog, kRouting, location == 0);
  mtChangeItemSensitivity(dialog, kSeatType, location == 0 && routing == 0);
}

void locationChanged(MT_dialog_p dialog, int, void*) {
  // Both current values are re-read because changing the location can make both the routing and
  // the seat type boxes sensitive or grey.
  applySensitivity(dialog, mtAskItem(dialog, kLocation)->ivalue, mtAskItem(dialog, kRouting)->ivalue);
}

void routingChanged(MT_dialog_p dialog, int, void*) {
  // Only the seat type depends on routing here: the routing box can change only while it is
  // sensitive, which means location is 0.
  mtChangeItemSensitivity(dialog, kSeatType, mtAskItem(dialog, kRouting)->ivalue == 0);
}

void openGeneral(MT_dialog_p dialog, void* client) {
  // The client is the step itself, passed as the last argument of runStepDialog in uiMain.
  auto* step = static_cast<ZR_SBAWIZ_gen_opt_step*>(client);
  int location = 0, routing = 0, seatType = 0;
  // The radio boxes are built with 0 selected; here they get the stored options, and the
  // sensitivity is applied from those stored values so the dialog opens consistent with them.
  step->askGeneralOptions(&location, &routing, &seatType);
  tessun::selectChoice(*mtAskItem(dialog, kLocation), location);
  tessun::selectChoice(*mtAskItem(dialog, kRouting), routing);
  tessun::selectChoice(*mtAskItem(dialog, kSeatType), seatType);
  applySensitivity(dialog, location, routing);
  optionAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Choose anchorage location, belt routing type and seat type for the pelvic restraint system");
}

void closeGeneral(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SBAWIZ_gen_opt_step*>(client);
  // Greyed boxes keep what they show.
  step->setGeneralOptions(mtAskItem(data->dialog, kLocation)->ivalue, mtAskItem(data->dialog, kRouting)->ivalue,
                          mtAskItem(data->dialog, kSeatType)->ivalue);
  // The entered mark is what later entry checks of the step test.
  tessun::markStepEntered(step);
}

void openChild(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_SBAWIZ_chi_opt_step*>(client);
  int position = 0;
  // The stored position replaces the 0 the radio box was built with.
  step->askChildOptions(&position);
  tessun::selectChoice(*mtAskItem(dialog, kPosition), position);
  optionAppOf(step)->setCurrentDialogData(dialog);
  mtPromptArea("Choose the seating position");
}

void closeChild(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_SBAWIZ_chi_opt_step*>(client);
  // The position is stored on close rather than on each change, so the step only holds what the
  // dialog showed when it ended.
  step->setChildOptions(mtAskItem(data->dialog, kPosition)->ivalue);
  tessun::markStepEntered(step);
}

char* hostText(const char* text) {
  // The buffer is ZR_SBAWIZ_TEXT_SIZE bytes from SM_alloc; longer text is truncated by snprintf,
  // and the buffer is handed to the caller.
  auto* out = static_cast<char*>(SM_alloc(Corvane::ZR_SBAWIZ_TEXT_SIZE));
  std::snprintf(out, Corvane::ZR_SBAWIZ_TEXT_SIZE, "%s", text);
  return out;
}

// The markers' tags by step index; 0 where a marker does not exist.
void markerTags(Corvane::WIZARD_step_group* group, tag_t tags[2]) {
  // tags[i] is forced to NULL_TAG whenever the marker of step i is absent, so callers can test for
  // NULL_TAG alone.
  for (int i = 0; i < 2; ++i)
    if (!ZR_SBAWIZ_marker_exists(optionAppOf(group), kOptionSteps[i].marker, &tags[i])) tags[i] = NULL_TAG;
}

// The children in navigator order: the child options marker first.
std::vector<tag_t> children(Corvane::WIZARD_step_group* group) {
  tag_t tags[2];
  markerTags(group, tags);
  std::vector<tag_t> out;
  // The loop runs from index 1 down to 0 so the child marker comes first; with both markers the
  // result is {child, general}, and with only the general marker it is {general}.
  for (int i = 1; i >= 0; --i)
    if (tags[i] != NULL_TAG) out.push_back(tags[i]);
  return out;
}

tag_t childAt(Corvane::WIZARD_step_group* group, unsigned int index) {
  std::vector<tag_t> all = children(group);
  // An index past the end gives NULL_TAG, which the name and icon lookups turn into nullptr.
  return index < all.size() ? all[index] : NULL_TAG;
}

}  // namespace

namespace Corvane {

// Radio box defaults of 0 are placeholders that openGeneral overwrites; only location and routing
// get change handlers, because seat type affects no other box.
int ZR_SBAWIZ_gen_opt_step::uiMain() {
  MT_item_s items[kGeneralCount];
  drawIntroArea(items, kOptionIntro);
  tessun::setSeparator(items[kOptionSeparator]);
  tessun::setChoice(items[kLocation], MT_RADIO_BOX, "Anchorage Location",
                    {"On Vehicle Structure", "On Seat Assembly"}, 0);
  tessun::setChoice(items[kRouting], MT_RADIO_BOX, "Belt Routing Type",
                    {"Belt Outside Seat or Through Seat Springs", "Seat Belt Routing to Anchorages"}, 0);
  tessun::setChoice(items[kSeatType], MT_RADIO_BOX, "Seat Type",
                    {"Movable Front Seats", "Movable Rear Seats", "Fixed Seats"}, 0);
  items[kLocation].valueChanged = locationChanged;
  items[kRouting].valueChanged = routingChanged;
  return tessun::runStepDialog(this, items, kGeneralCount, openGeneral, closeGeneral, this);
}

int ZR_SBAWIZ_chi_opt_step::uiMain() {
  MT_item_s items[kChildCount];
  drawIntroArea(items, kChildIntro);
  tessun::setSeparator(items[kChildSeparator]);
  // Choice order gives the positions 0 left, 1 right, 2 non-outboard that
  // ZR_sba_default_value_s::seat_position uses.
  tessun::setChoice(items[kPosition], MT_RADIO_BOX, "Seating Position", {"Left", "Right", "Non-Outboard"}, 0);
  return tessun::runStepDialog(this, items, kChildCount, openChild, closeChild, this);
}

void ZR_SBAWIZ_options_group::apply() {
  // The ready flag is cleared before any early return, so a call that does nothing still leaves
  // the group not ready.
  setReadyForApply(false);
  auto* step = static_cast<ZR_WIZ_design_step*>(askApp()->getCurrentStep());
  // Only a current step of this group, at index 0 or 1, is recorded; any other current step leaves
  // results and markers unchanged.
  if (!step || step->askGroup() != this) return;
  const int index = step->askIndex();
  if (index != 0 && index != 1) return;
  step->setResult(true);
  // The new marker makes the step appear among this group's navigator children; a host failure
  // while creating it is raised by ZR_SBAWIZ_create_marker.
  ZR_SBAWIZ_create_marker(optionAppOf(this), kOptionSteps[index].marker);
}

// The group opens only once the welcome step's status is set.
bool ZR_SBAWIZ_options_group::isAvailable() { return optionAppOf(this)->askWelcomeStep()->askStatus(); }

unsigned int ZR_SBAWIZ_options_group::askNumChildNodes() {
  // The count is that of the existing markers, 0 to 2.
  return static_cast<unsigned int>(children(this).size());
}

void ZR_SBAWIZ_options_group::askChildObjects(int* count, tag_t** objects) {
  std::vector<tag_t> all = children(this);
  *count = static_cast<int>(all.size());
  *objects = nullptr;
  // With no markers the count is 0 and the array stays nullptr, so nothing is allocated.
  if (all.empty()) return;
  *objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * all.size()));
  for (std::size_t i = 0; i < all.size(); ++i) (*objects)[i] = all[i];
}

char* ZR_SBAWIZ_options_group::askChildNodeNameOfTag(tag_t child) {
  tag_t tags[2];
  markerTags(this, tags);
  for (int i = 0; i < 2; ++i)
    if (child != NULL_TAG && tags[i] == child) return hostText(kOptionSteps[i].name);
  return nullptr;
}

char* ZR_SBAWIZ_options_group::askChildNodeIconOfTag(tag_t child) {
  tag_t tags[2];
  markerTags(this, tags);
  for (int i = 0; i < 2; ++i)
    if (child != NULL_TAG && tags[i] == child) return hostText("choose_options_sc.bmp");
  return nullptr;
}

char* ZR_SBAWIZ_options_group::askChildNodeName(unsigned int index) {
  // The index counts in navigator order (child marker first), not step order, which is why it goes
  // through childAt.
  return askChildNodeNameOfTag(childAt(this, index));
}

const char* ZR_SBAWIZ_options_group::askChildNodeIcon(unsigned int index) {
  return askChildNodeIconOfTag(childAt(this, index));
}

// Each leaf offers one menu action, the edit jump built below.
int ZR_SBAWIZ_options_group::askNumLeafMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_SBAWIZ_options_group::askLeafMb3ActionsOfTag(tag_t child) {
  tag_t tags[2];
  markerTags(this, tags);
  int step = 0;
  for (int i = 0; i < 2; ++i)
    if (child != NULL_TAG && tags[i] == child) step = i;
  // The action jumps to the step of this group whose marker was clicked.
  return ZR_SBAWIZ_edit_action(askGroupNumber(), step);
}

WIZ_wiznav_3mb_action_s* ZR_SBAWIZ_options_group::askLeafMb3Actions(unsigned int index) {
  return askLeafMb3ActionsOfTag(childAt(this, index));
}

}  // namespace Corvane
