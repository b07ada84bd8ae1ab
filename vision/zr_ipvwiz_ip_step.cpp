// The instrument panel visibility wizard's instrument panel: a plane (one
// of the work part, picked or given in the host's plane dialog, which the
// wizard then makes and owns) or a set of faces kept as a smart collector
// when they change. Each choice keeps what the user selected for it while
// the user switches between them.
#include <vector>

#include "foundation/zr_library_state.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/plane.h"
#include "host/ui.h"
#include "host/wizard.h"
#include "vision/zr_ipvwiz_app.h"
#include "vision/zr_ipvwiz_selection.h"

namespace {

using namespace Corvane;

enum {
  kIntro = 0,
  kSeparator,
  kText,
  kFrame,
  kPlaneToggle,
  kPlaneText,
  kPlaneButton,
  kFacesToggle,
  kFacesText,
  kFrameEnd,
  kSelection,
  kItemCount
};

// Host types a plane of the instrument panel may have: a plane object and
// a datum plane.
constexpr int kPlaneType = 46;
constexpr int kDatumPlaneType = 197;
// The plane dialog's answer that takes a plane.
constexpr int kPlaneDialogOk = 3;

// What the dialog keeps while it is shown: what the selection showed for
// each choice, the face collectors and whether the user changed the faces.
struct IpDialogState {
  SEL_list_s planeList;
  SEL_list_s faceList;
  UI_SC_data_s collectors{};
  bool collectorsEnabled = false;
  bool changed = false;
};
IpDialogState state;

void resetState() { state = IpDialogState(); }
const tessun::LibraryStateReset kReset(resetState);

SEL_selection_p selection() { return ZR_IPVWIZ_ask_selection(); }
SEL_list_p sharedList() { return SEL_ask_selected_objects(selection()); }

ZR_IPVWIZ_ip_group* groupOf(ZR_WIZ_design_step* step) { return static_cast<ZR_IPVWIZ_ip_group*>(step->askGroup()); }

IP_Option_t optionOf(ZR_IPVWIZ_ip_group* group) {
  IP_Option_t option = IP_OPTION_PLANE;
  group->askIPOption(&option);
  return option;
}
tag_t planeOf(ZR_IPVWIZ_ip_group* group) {
  tag_t plane = NULL_TAG;
  group->askIPplane(&plane);
  return plane;
}
bool temporaryOf(ZR_IPVWIZ_ip_group* group) {
  bool temporary = false;
  group->askDefineTemp(&temporary);
  return temporary;
}
std::vector<tag_t> facesOf(ZR_IPVWIZ_ip_group* group) {
  int count = 0;
  tag_t* faces = nullptr;
  group->askIPGraphics(&count, &faces);
  return ZR_IPVWIZ_take_tags(count, faces);
}
tag_t collectorOf(ZR_IPVWIZ_ip_group* group) {
  tag_t collector = NULL_TAG;
  group->askIPCollector(&collector);
  return collector;
}

// Deletes a plane the wizard made, at once.
void deleteTemporaryPlane(tag_t plane) {
  int rc = UPDATE_log_entity_to_delete(plane);
  if (rc == 0) rc = UPDATE_do_delete_no_update();
  if (rc != 0) ERROR_raise(rc);
}

// A plane object must lie in the work part; faces and datum planes are
// taken from anywhere.
bool accepts(ZR_WIZ_design_step* step, tag_t object, int type) {
  if (optionOf(groupOf(step)) == IP_OPTION_FACES) return true;
  return type != kPlaneType || ZR_UTIL_is_in_work_part(object);
}

int ZR_IPVWIZ_ip_selection_filter(tag_t object, int type, void* client) {
  return accepts(static_cast<ZR_WIZ_design_step*>(client), object, type) ? 1 : 0;
}

int ZR_IPVWIZ_ip_collector_filter(tag_t object, int, void* client) {
  int type = 0, subtype = 0;
  if (int rc = RM_ask_entity_type_and_subtype(object, &type, &subtype)) ERROR_raise(rc);
  return accepts(static_cast<ZR_WIZ_design_step*>(client), object, type) ? 1 : 0;
}

void updateFilter(IP_Option_t option) {
  if (option == IP_OPTION_FACES) {
    SEL_enable_filter_triples(selection(), 0, nullptr);
    mtPromptArea("Select faces to define the instrument panel, then next when done");
  } else {
    const SEL_filter_triple_s planes[] = {{kPlaneType, -1, -1}, {kDatumPlaneType, -1, -1}};
    SEL_enable_filter_triples(selection(), 2, planes);
    mtPromptArea("Select a plane to define the instrument panel, then next when done");
  }
}

void enableCollectors() {
  if (state.collectorsEnabled) return;
  if (int rc = ZR_UTIL_enable_collectors(&state.collectors, selection(), 0)) ERROR_raise(rc);
  state.collectorsEnabled = true;
}

void disableCollectors() {
  if (!state.collectorsEnabled) return;
  ZR_UTIL_disable_collectors(&state.collectors.kind, selection());
  state.collectorsEnabled = false;
}

// Shows the list of the current choice, with the collectors on for faces
// only; Next needs something chosen.
void refresh(MT_dialog_p dialog, ZR_WIZ_design_step* step) {
  ZR_IPVWIZ_ip_group* group = groupOf(step);
  SEL_unhighlight_list(sharedList());
  if (optionOf(group) == IP_OPTION_FACES) {
    *sharedList() = state.faceList;
    enableCollectors();
    WIZ_change_next_sensitivity(dialog, !facesOf(group).empty());
  } else {
    *sharedList() = state.planeList;
    disableCollectors();
    WIZ_change_next_sensitivity(dialog, planeOf(group) != NULL_TAG);
  }
  SEL_highlight_list(sharedList());
}

void showOption(MT_dialog_p dialog, IP_Option_t option) {
  tessun::dialogItem(dialog, kPlaneToggle).ivalue = option == IP_OPTION_PLANE ? 1 : 0;
  tessun::dialogItem(dialog, kFacesToggle).ivalue = option == IP_OPTION_FACES ? 1 : 0;
  mtChangeItemSensitivity(dialog, kPlaneButton, option == IP_OPTION_PLANE);
}

// Whichever toggle the user touched is the choice, even one set already.
void ZR_IPVWIZ_ip_toggled_cb(MT_dialog_p dialog, int item, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  const IP_Option_t option = item == kPlaneToggle ? IP_OPTION_PLANE : IP_OPTION_FACES;
  showOption(dialog, option);
  groupOf(step)->setIPOption(option);
  updateFilter(option);
  refresh(dialog, step);
}

// The first object the event selected other than the plane held, 0 when none.
tag_t newlyPicked(const ZR_IPVWIZ_selection_event_s& event, tag_t held) {
  for (tag_t t : event.selected)
    if (t != held) return t;
  return NULL_TAG;
}

void ZR_IPVWIZ_ip_selected_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_IPVWIZ_ip_group* group = groupOf(step);
  const ZR_IPVWIZ_selection_event_s event = ZR_IPVWIZ_ask_selection_event();
  if (optionOf(group) == IP_OPTION_FACES) {
    std::vector<tag_t> faces = ZR_IPVWIZ_apply_selection_event(facesOf(group), event);
    group->setIPGraphics(static_cast<int>(faces.size()), faces.data());
    SEL_highlight_list(sharedList());
    if (event.changed()) state.changed = true;
    state.faceList = *sharedList();
  } else {
    const tag_t held = planeOf(group);
    tag_t plane = held;
    // A plane the wizard made goes as soon as the user picks or drops one.
    if (held != NULL_TAG && temporaryOf(group)) {
      deleteTemporaryPlane(held);
      plane = NULL_TAG;
      group->setIPplane(NULL_TAG);
      group->setDefineTemp(false);
    }
    if (tag_t picked = newlyPicked(event, held)) plane = picked;
    else if (!event.deselected.empty() && event.deselected.front() == held) plane = NULL_TAG;
    group->setIPplane(plane);
    ZR_IPVWIZ_show_list(plane != NULL_TAG ? std::vector<tag_t>{plane} : std::vector<tag_t>());
    SEL_highlight_list(sharedList());
    state.planeList = *sharedList();
  }
  refresh(dialog, step);
}

void ZR_IPVWIZ_ip_construct_cb(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_IPVWIZ_ip_group* group = groupOf(step);
  state.changed = false;
  ZR_UTIL_init_collector_data_b(&state.collectors);
  state.collectors.filter = ZR_IPVWIZ_ip_collector_filter;
  state.collectors.filterClient = step;
  WIZ_change_next_sensitivity(dialog, true);

  const IP_Option_t option = optionOf(group);
  if (tag_t plane = planeOf(group)) SEL_add_tag_to_list(&state.planeList, plane);
  const std::vector<tag_t> faces = facesOf(group);
  if (tag_t collector = collectorOf(group)) {
    tag_t loaded = NULL_TAG;
    ZR_UTIL_load_selection_list(&state.faceList, 1, &collector, &loaded);
  } else if (!faces.empty()) {
    std::vector<tag_t> copy = faces;
    tag_t loaded = NULL_TAG;
    ZR_UTIL_load_selection_list(&state.faceList, static_cast<int>(copy.size()), copy.data(), &loaded);
  }
  if (option == IP_OPTION_FACES) {
    *sharedList() = state.faceList;
    SEL_highlight_list(sharedList());
    enableCollectors();
    WIZ_change_next_sensitivity(dialog, !faces.empty());
  } else {
    *sharedList() = state.planeList;
    SEL_highlight_list(sharedList());
    WIZ_change_next_sensitivity(dialog, planeOf(group) != NULL_TAG);
  }
  showOption(dialog, option);
  updateFilter(option);
  static_cast<ZR_WIZ_app*>(step->askApp())->setCurrentDialogData(dialog);
}

// Changed faces become the group's collector (none when they are not all
// in the work part); unchanged ones keep the collector they came from.
void ZR_IPVWIZ_ip_destroy_cb(DLG_cb_data_s*, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_design_step*>(client);
  ZR_IPVWIZ_ip_group* group = groupOf(step);
  const tag_t collector = collectorOf(group);
  if (optionOf(group) == IP_OPTION_FACES && state.changed)
    group->setIPCollector(ZR_IPVWIZ_store_list(facesOf(group), collector));
  else
    group->setIPCollector(collector);
  disableCollectors();
  step->askGroup()->setReadyForApply(true);
  SEL_free_list(sharedList());
  state.planeList = SEL_list_s();
  state.faceList = SEL_list_s();
}

// The plane dialog: an existing plane of the work part, or a plane the
// user gives, which the wizard makes and owns from then on.
void specifyPlane(ZR_WIZ_design_step* step) {
  ZR_IPVWIZ_ip_group* group = groupOf(step);
  ZR_UTIL_begin_api();
  int rc = 0;
  try {
    const bool temporary = temporaryOf(group);
    const tag_t held = planeOf(group);
    int response = 0;
    double orientation[9] = {0}, origin[3] = {0};
    tag_t given = NULL_TAG;
    rc = HK_UI_specify_plane("Specify IP plane", 0, 0, &response, orientation, origin, &given);
    if (rc == 0 && response == kPlaneDialogOk) {
      if (temporary && held != NULL_TAG) {
        deleteTemporaryPlane(held);
        group->setIPplane(NULL_TAG);
        group->setDefineTemp(false);
      }
      tag_t plane = NULL_TAG;
      bool made = false;
      if (given != NULL_TAG) {
        if (ZR_UTIL_is_in_work_part(given)) {
          plane = given;
        } else {
          const char* lines[] = {"Only the existing plane in work part is supported."};
          mtWarningDialog("Plane in Assembly Context", lines, 1);
        }
      } else {
        rc = HK_MODL_create_plane(origin, orientation + 6, &plane);
        made = rc == 0;
      }
      if (rc == 0) {
        group->setDefineTemp(made);
        group->setIPplane(plane);
        ZR_IPVWIZ_show_list(plane != NULL_TAG ? std::vector<tag_t>{plane} : std::vector<tag_t>());
        SEL_highlight_list(sharedList());
      }
    }
    if (rc == 0) DISP_refresh();
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  if (rc != 0) ERROR_raise(rc);
}

}  // namespace

namespace Corvane {

int ZR_IPVWIZ_ip_step::uiMain() {
  state.collectorsEnabled = false;
  state.planeList = SEL_list_s();
  state.faceList = SEL_list_s();
  MT_item_s items[kItemCount];
  drawIntroArea(items, kIntro);
  tessun::setSeparator(items[kSeparator]);
  tessun::setLabel(items[kText], "The instrument panel can be defined by a plane or by faces.");
  tessun::setBeginGroup(items[kFrame], 3);
  tessun::setToggle(items[kPlaneToggle], "Define Instrument Panel using a Plane", false);
  items[kPlaneToggle].bitmap = "plane";
  tessun::setLabel(items[kPlaneText], "Define Instrument Panel using a Plane");
  tessun::setButton(items[kPlaneButton], "plane function");
  items[kPlaneButton].bitmap = "toplanedialog_lc.bmp";
  tessun::setToggle(items[kFacesToggle], "Define Instrument Panel using Faces", false);
  items[kFacesToggle].bitmap = "composite_face";
  tessun::setLabel(items[kFacesText], "Define Instrument Panel using faces");
  for (int toggle : {kPlaneToggle, kFacesToggle}) {
    items[toggle].valueChanged = ZR_IPVWIZ_ip_toggled_cb;
    items[toggle].valueClient = this;
  }
  tessun::setEndGroup(items[kFrameEnd]);
  tessun::setSelection(items[kSelection]);
  items[kSelection].selection = selection();
  SEL_set_defaults(selection(), 32, 0, ZR_IPVWIZ_ip_selection_filter, ZR_IPVWIZ_ip_selected_cb, this);
  updateFilter(IP_OPTION_PLANE);
  const int result =
      tessun::runStepDialog(this, items, kItemCount, ZR_IPVWIZ_ip_construct_cb, ZR_IPVWIZ_ip_destroy_cb, this);
  // The wizard shows the step again after the plane dialog.
  if (result == WIZ_get_item_offset(this) + kPlaneButton) specifyPlane(this);
  return result;
}

bool ZR_IPVWIZ_ip_step::check_input() {
  ZR_IPVWIZ_ip_group* group = groupOf(this);
  const bool result =
      optionOf(group) == IP_OPTION_FACES ? !facesOf(group).empty() : planeOf(group) != NULL_TAG;
  mtClearStatusArea();
  if (!result) {
    mtStatusArea("No selection");
    const char* lines[] = {"No instrument panel selected."};
    mtErrorDialog("No selection", lines, 1);
  }
  setResult(result);
  return result;
}

void ZR_IPVWIZ_ip_group::apply() {
  auto* step = static_cast<ZR_IPVWIZ_ip_step*>(getStepAtIndex(0));
  step->setResult(step->check_input());
  step->setStatus(true);
}

bool ZR_IPVWIZ_ip_group::isAvailable() {
  ZR_WIZ_design_step* eye = static_cast<ZR_IPVWIZ_app*>(askApp())->askEllipseStep();
  return eye && eye->askStatus();
}

int ZR_IPVWIZ_ip_group::askNumMb3Actions() { return 1; }
WIZ_wiznav_3mb_action_s* ZR_IPVWIZ_ip_group::askMb3Actions() {
  return ZR_IPVWIZ_edit_action(NULL_TAG, askGroupNumber(), 0);
}

}  // namespace Corvane
