// What the windshield vision zone wizard's step dialogs share: the
// application and groups a step belongs to, the picking of windshield
// objects and shade band curves into a stored list (kept as a smart
// collector when the selection changed), and the wiper arms' default set.
#pragma once

#include <vector>

#include "host/select.h"
#include "host/ui.h"
#include "windshield/zr_wswiz_app.h"
#include "windshield/zr_wswiz_defaults.h"

namespace wswiz {

Corvane::ZR_WSWIZ_app* appOf(Corvane::WIZARD_step* step);
int standardOf(Corvane::ZR_WSWIZ_app* app);
// Whether the standard has test areas A and B only (ECE and GB).
bool withoutAreaC(int standard);

// The current step of a group's application when it belongs to the group;
// else null.
Corvane::ZR_WIZ_design_step* currentStepOf(Corvane::WIZARD_step_group* group);
// The step's status and check result become true.
void markDone(Corvane::ZR_WIZ_design_step* step);

// One list of the windshield group that a dialog's selection fills: its
// stored tags and collector, and whether the user picked or dropped
// anything since the dialog opened.
struct PickedList {
  void (Corvane::ZR_WSWIZ_ws_group::*ask)(int*, tag_t**);
  void (Corvane::ZR_WSWIZ_ws_group::*set)(int, tag_t*);
  void (Corvane::ZR_WSWIZ_ws_group::*askCollector)(tag_t*);
  void (Corvane::ZR_WSWIZ_ws_group::*setCollector)(tag_t);
  UI_SC_data_s collectors;
  bool changed;
};
// The stored tags of the list.
std::vector<tag_t> storedTags(Corvane::ZR_WSWIZ_ws_group* group, const PickedList& list);
// Sets up the shared selection for a dialog of `step` whose pick callback is
// `picked`; returns it for the dialog's selection item.
SEL_selection_p armSelection(Corvane::WIZARD_step* step, SEL_select_cb_f picked);
// On opening: loads the stored selection (its collector when there is one)
// into the shared list when it holds anything; returns the stored tags.
std::vector<tag_t> loadPicked(Corvane::ZR_WSWIZ_ws_group* group, PickedList* list);
// On opening, after the fields: highlight, collectors on, the dialog as the
// application's current one and the prompt.
void finishOpening(MT_dialog_p dialog, Corvane::WIZARD_step* step, PickedList* list, const char* prompt);
// On a pick: the stored tags with the picked ones added and the dropped
// ones removed; returns the new list.
std::vector<tag_t> takePicks(Corvane::ZR_WSWIZ_ws_group* group, PickedList* list);
// On closing: a changed selection becomes the list's collector; the
// collectors go off and the shared list is emptied.
void storePicked(Corvane::ZR_WSWIZ_ws_group* group, PickedList* list);

// The position of a point a step picked: the origin, and false, for no
// point or for one that is gone (deleted since it was picked), which the
// step then asks for again; any other failure of the host is raised.
bool pointPosition(tag_t point, double xyz[3]);
// Two picked points (a pair of pivots or of V points) of which those gone
// count as not picked: each gone point becomes none and its picked flag
// false. Returns whether any was gone.
bool forgetGonePoints(tag_t points[2], bool picked[2]);

// The left and right wiper arms of the default set of a pattern and
// driving side (the single arm's for both when the pattern is no other).
void defaultArms(const ZR_ws_default_value_s& values, int pattern, bool leftHandDrive, ZR_ws_wiper_arm_s* left,
                 ZR_ws_wiper_arm_s* right);

}  // namespace wswiz
