// The "Output & Display" group (display options of the 24 entities in three
// run-time arrays, availability, apply, navigator action), the row mechanics
// both display steps share, and the eyellipse display step.
#include "eyellipse/zr_elwiz_display.h"

#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_headp_display.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"
#include "host/wizard.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_ELWIZ_display_group, ZR_WIZ_step_group, 0x4f, "Corvane::ZR_WIZ_step_group", "Corvane::ZR_ELWIZ")

ZR_DEFINE_CLASS(ZR_ELWIZ_display_step, ZR_WIZ_design_step, 0x5d, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_ELWIZ")

namespace {
const tessun::ClassRegistrar<ZR_ELWIZ_display_group, ZR_ELWIZ_display_step> displayRegistrar;
}  // namespace

ZR_DEFINE_GROUP_FACTORY(ZR_ELWIZ_display_group, WIZARD_step_group)

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_display_step, ZR_ELWIZ_display_step)

// ---------------------------------------------------------------------------
// Group accessors.

void ZR_ELWIZ_display_group::askDisplayOptions(int entity, int* visible, int* layer, int* color) {
  // Every requested output starts at -1. That is what it keeps for an entity outside the arrays,
  // including any entity before setDisplayOptions has sized them. A null pointer skips that
  // output.
  if (visible) *visible = -1;
  if (layer) *layer = -1;
  if (color) *color = -1;
  if (entity < 0 || entity >= OM_ask_array_length(this, DisplayOutput_OnOffAttId)) return;
  if (visible) *visible = OM_ask_int_elem(this, DisplayOutput_OnOffAttId, entity);
  if (layer) *layer = OM_ask_int_elem(this, DisplayOutput_LayerAttId, entity);
  if (color) *color = OM_ask_int_elem(this, DisplayOutput_ColorAttId, entity);
}

void ZR_ELWIZ_display_group::setDisplayOptions(int entity, int visible, int layer, int color) {
  // All three arrays are sized together on the first store, so the length of the on/off array
  // stands for all three.
  if (OM_ask_array_length(this, DisplayOutput_OnOffAttId) == 0) {
    OM_set_array_length(this, DisplayOutput_OnOffAttId, ZR_ELWIZ_ENTITY_COUNT);
    OM_set_array_length(this, DisplayOutput_LayerAttId, ZR_ELWIZ_ENTITY_COUNT);
    OM_set_array_length(this, DisplayOutput_ColorAttId, ZR_ELWIZ_ENTITY_COUNT);
  }
  // An entity outside the arrays has no element to store into.
  if (entity < 0 || entity >= OM_ask_array_length(this, DisplayOutput_OnOffAttId)) return;
  // A negative value leaves its stored element as it was, so a caller can change one option by
  // passing -1 for the other two.
  if (visible >= 0) OM_set_int_elem(this, DisplayOutput_OnOffAttId, entity, visible);
  if (layer >= 0) OM_set_int_elem(this, DisplayOutput_LayerAttId, entity, layer);
  if (color >= 0) OM_set_int_elem(this, DisplayOutput_ColorAttId, entity, color);
}

// ---------------------------------------------------------------------------
// Group operations.

bool ZR_ELWIZ_display_group::isAvailable() {
  // The step that must be checked depends on the options. With EEC alone it is the class B1
  // parameter step. With head, with or without eye, it is step 2 of the options group. With eye
  // alone, or with no option at all, it is step 0 of the options group for OCT1985, and otherwise
  // any one of the four parameter steps.
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(this);
  int options[3];
  app->askStandardGroup()->askEyeHeadOptions(options);
  bool eye = options[ZR_ELWIZ_OPTION_EYE] == 1;
  bool head = options[ZR_ELWIZ_OPTION_HEAD] == 1;
  if (!eye && !head) {
    if (options[ZR_ELWIZ_OPTION_EEC] == 1) return app->isStepChecked(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
  } else if (head) {
    return app->isStepChecked(ZR_ELWIZ_OPTION_GROUP, 2);
  }
  if (app->askStandard() == ZR_ELWIZ_OCT1985) return app->isStepChecked(ZR_ELWIZ_OPTION_GROUP, 0);
  for (int step : {ZR_ELWIZ_CLASS_A_STEP, ZR_ELWIZ_CLASS_B2_STEP, ZR_ELWIZ_2002_AS_STEP, ZR_ELWIZ_2002_FS_STEP})
    if (app->isStepChecked(ZR_ELWIZ_PARAMETER_GROUP, step)) return true;
  return false;
}

void ZR_ELWIZ_display_group::apply() {
  WIZARD_step* current = askApp()->getCurrentStep();
  // Only a current step of this group is applied. The casts rely on index 0 being the eyellipse
  // display step and index 1 the head position display step.
  if (!current || current->askGroup() != this) return;
  if (current->askIndex() == 0)
    ZR_ELWIZ_apply_check(static_cast<ZR_ELWIZ_display_step*>(current));
  else if (current->askIndex() == 1)
    ZR_ELWIZ_apply_check(static_cast<ZR_ELWIZ_headp_display_step*>(current));
}

int ZR_ELWIZ_display_group::askNumMb3Actions() { return 1; }

WIZ_wiznav_3mb_action_s* ZR_ELWIZ_display_group::askMb3Actions() {
  int options[3];
  ZR_ELWIZ_app_of(this)->askStandardGroup()->askEyeHeadOptions(options);
  // The second argument is 0 when the eye option is on and 1 otherwise, the same indexes apply
  // uses for the two display steps.
  return ZR_ELWIZ_make_edit_action(askGroupNumber(), options[ZR_ELWIZ_OPTION_EYE] == 1 ? 0 : 1);
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Row mechanics of the display steps.

namespace {

// A row's toggle makes its layer and colour available exactly when on.
void displayRowToggled(MT_dialog_p dialog, int item, void*) {
  // Relies on the layout from ZR_ELWIZ_build_display_items, where the layer and colour fields
  // directly follow each row's toggle.
  bool on = mtAskItem(dialog, item)->ivalue != 0;
  mtChangeItemSensitivity(dialog, item + 1, on);
  mtChangeItemSensitivity(dialog, item + 2, on);
}

}  // namespace

int ZR_ELWIZ_count_display_items(const ZR_ELWIZ_display_section_s* sections, int numSections) {
  // Items 0 and 1 are the intro area and its separator. Each section adds a separator except the
  // first, a label, a begin group and an end group, three column labels if it has them, and three
  // items per row. For this file's sections that is 2 + 18 + 19 + 19 + 7 + 7 = 72 items.
  int count = 2;
  for (int s = 0; s < numSections; ++s)
    count += (s > 0 ? 1 : 0) + 3 + (sections[s].columnLabels ? 3 : 0) + 3 * sections[s].numRows;
  return count;
}

void ZR_ELWIZ_build_display_items(MT_item_s* items, const ZR_ELWIZ_display_section_s* sections, int numSections,
                                  int* rowItems) {
  // The layout must match ZR_ELWIZ_count_display_items item for item, or the vector is overrun.
  // For the first section, its label is item 2, the group begins at 3, the column labels are 4 to
  // 6, and its first toggle is 7.
  int at = 2;
  int row = 0;
  for (int s = 0; s < numSections; ++s) {
    const ZR_ELWIZ_display_section_s& section = sections[s];
    if (s > 0) tessun::setSeparator(items[at++]);
    tessun::setLabel(items[at++], section.label);
    tessun::setBeginGroup(items[at++], 3);
    if (section.columnLabels)
      for (const char* column : {"Disp", "Layer", "Color"}) tessun::setLabel(items[at++], column);
    for (int r = 0; r < section.numRows; ++r) {
      // rowItems receives each row's toggle index in section order, and the show, store and
      // OCT1985 code address rows only through it.
      rowItems[row++] = at;
      tessun::setToggle(items[at], section.rows[r].label, false);
      items[at].bitmap = section.rows[r].picture;
      items[at].valueChanged = displayRowToggled;
      // The layer and colour fields answer to "Layer" and "Color" (then
      // "Layer#2", ...) in the dialog's order of rows.
      tessun::setIntegerField(items[at + 1], "Layer", 0);
      tessun::setIntegerField(items[at + 2], "Color", 0);
      at += 3;
    }
    tessun::setEndGroup(items[at++]);
  }
}

int ZR_ELWIZ_run_display_step(Corvane::ZR_WIZ_design_step* step, const ZR_ELWIZ_display_section_s* sections,
                              int numSections, int* rowItems, MT_post_constructor_f open, MT_destructor_f close) {
  // The intro area fills item 0 and the separator fills item 1, so the sections start at item 2.
  // The step itself is the client that the open and close callbacks receive.
  std::vector<MT_item_s> items(ZR_ELWIZ_count_display_items(sections, numSections));
  step->drawIntroArea(items.data(), 0);
  tessun::setSeparator(items[1]);
  ZR_ELWIZ_build_display_items(items.data(), sections, numSections, rowItems);
  return tessun::runStepDialog(step, items.data(), static_cast<int>(items.size()), open, close, step);
}

void ZR_ELWIZ_show_display_rows(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step,
                                const ZR_ELWIZ_display_section_s* sections, int numSections, const int* rowItems) {
  // The defaults record supplies the values until the step has a status; after that, the group's
  // stored arrays replace them. If those arrays were never sized, the values become -1 and the
  // toggle shows off.
  auto* group = static_cast<Corvane::ZR_ELWIZ_display_group*>(step->askGroup());
  const ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  int row = 0;
  for (int s = 0; s < numSections; ++s) {
    for (int r = 0; r < sections[s].numRows; ++r) {
      int entity = sections[s].rows[r].entity;
      int visible = rec->entity_visible[entity], layer = rec->entity_layer[entity], color = rec->entity_color[entity];
      if (step->askStatus()) group->askDisplayOptions(entity, &visible, &layer, &color);
      ZR_ELWIZ_show_display_row(dialog, rowItems[row++], visible, layer, color);
    }
  }
}

void ZR_ELWIZ_store_display_rows(MT_dialog_p dialog, Corvane::ZR_WIZ_design_step* step,
                                 const ZR_ELWIZ_display_section_s* sections, int numSections, const int* rowItems) {
  auto* group = static_cast<Corvane::ZR_ELWIZ_display_group*>(step->askGroup());
  int row = 0;
  for (int s = 0; s < numSections; ++s) {
    for (int r = 0; r < sections[s].numRows; ++r) {
      int visible = 0, layer = 0, color = 0;
      // Every row is stored, including rows the dialog has hidden, and the first store sizes the
      // group's arrays.
      ZR_ELWIZ_read_display_row(dialog, rowItems[row++], &visible, &layer, &color);
      group->setDisplayOptions(sections[s].rows[r].entity, visible, layer, color);
    }
  }
}

void ZR_ELWIZ_show_display_row(MT_dialog_p dialog, int item, int visible, int layer, int color) {
  // Any visible value other than 1 shows as off, and the layer and colour fields are dimmed to
  // match, as displayRowToggled does on a click.
  mtAskItem(dialog, item)->ivalue = visible == 1 ? 1 : 0;
  mtAskItem(dialog, item + 1)->ivalue = layer;
  mtAskItem(dialog, item + 2)->ivalue = color;
  mtChangeItemSensitivity(dialog, item + 1, visible == 1);
  mtChangeItemSensitivity(dialog, item + 2, visible == 1);
}

void ZR_ELWIZ_read_display_row(MT_dialog_p dialog, int item, int* visible, int* layer, int* color) {
  *visible = mtAskItem(dialog, item)->ivalue;
  *layer = mtAskItem(dialog, item + 1)->ivalue;
  *color = mtAskItem(dialog, item + 2)->ivalue;
}

void ZR_ELWIZ_set_display_row_sensitivity(MT_dialog_p dialog, int item, bool sensitive) {
  for (int i = 0; i < 3; ++i) mtChangeItemSensitivity(dialog, item + i, sensitive);
}

bool ZR_ELWIZ_check_display_layers(Corvane::ZR_ELWIZ_display_group* group, int first, int last) {
  // Entities first to last inclusive must have a stored layer from 1 to 256. An entity with no
  // stored value reads -1 and fails, and only the first failure is reported.
  for (int entity = first; entity <= last; ++entity) {
    int layer = -1;
    group->askDisplayOptions(entity, nullptr, &layer, nullptr);
    if (layer < 1 || layer > 256) {
      tessun::showRangeError("layer:", {"The layer must be entered a value between 1 and 256."});
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The eyellipse display step.

namespace Corvane {

namespace {

// Each row holds an index into ZR_ELWIZ_entities, a label and a picture. The right eye uses
// entities 8 to 11 and the middle eye 4 to 7, so the dialog order (left, right, middle) differs
// from the table order.
const ZR_ELWIZ_display_row_s kLeftEye[] = {{0, "Surface(3D)", "eyellipse_3d"},
                                           {1, "Contour(2D)", "eyellipse_2d"},
                                           {2, "Axis", "eyellipse_centerline"},
                                           {3, "Centroid", "eyellipse_center"}};
const ZR_ELWIZ_display_row_s kRightEye[] = {{8, "Surface(3D)", "eyellipse_3d"},
                                            {9, "Contour(2D)", "eyellipse_2d"},
                                            {10, "Axis", "eyellipse_centerline"},
                                            {11, "Centroid", "eyellipse_center"}};
const ZR_ELWIZ_display_row_s kMiddleEye[] = {{4, "Surface(3D)", "eyellipse_3d"},
                                             {5, "Contour(2D)", "eyellipse_2d"},
                                             {6, "Axis", "eyellipse_centerline"},
                                             {7, "Centroid", "eyellipse_center"}};
const ZR_ELWIZ_display_row_s kEyePoints[] = {{13, "SAE Eye Points", "eyellipse_eye_point"}};
const ZR_ELWIZ_display_row_s kPivotPoints[] = {{12, "SAE Pivot Points", "eyellipse_pivot_point"}};

const ZR_ELWIZ_display_section_s kSections[] = {
    {"Left Eye", true, kLeftEye, 4},          {"Right Eye", true, kRightEye, 4},
    {"Middle Eye", true, kMiddleEye, 4},      {"SAE Eye Points", false, kEyePoints, 1},
    {"SAE Pivot Points", false, kPivotPoints, 1},
};
// Must equal the number of entries in kSections and their total rows, 4 + 4 + 4 + 1 + 1 = 14. The
// two point sections occupy items 58 to 71 of the 72-item layout.
constexpr int kNumSections = 5;
constexpr int kNumRows = 14;
// The rows of each step dialog, in section order (entity of row i).
const int kRowEntity[kNumRows] = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 13, 12};
// The two point sections, separators included.
constexpr int kPointSectionsFirst = 58;
constexpr int kPointSectionsLast = 71;

// The dialog's row items, filled by uiMain (one dialog runs at a time).
int rowItems[kNumRows];

// Whether the SAE eye and pivot points apply: class A, eyellipse percentile
// tangent cut-off 95 % or both, and an adjustable seat on the JUN1997 or
// SEP2002 page.
bool saePointsApply(ZR_ELWIZ_app* app, int standard) {
  int vehicleClass = 0, percentile = 0;
  app->askClassGroup()->askClassOptions(&vehicleClass, &percentile);
  // Vehicle class 0 is required, with percentile code 0 or 5. The travel code then comes from the
  // JUN1997 class A page or the SEP2002 page and must not be 2; any other standard gives false.
  if (vehicleClass != 0 || (percentile != 0 && percentile != 5)) return false;
  if (standard == ZR_ELWIZ_JUN1997) {
    char l31[133], w20[133], h70[133], l40[133];
    int tl23 = 0, tl23Eec = 0;
    auto* page = static_cast<ZR_ELWIZ_para_class_a_step*>(app->askStep(ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP));
    page->askparaclassaParameters(l31, w20, h70, l40, &tl23, &tl23Eec);
    return tl23 != 2;
  }
  if (standard == ZR_ELWIZ_SEP2002) return ZR_ELWIZ_ask_2002_travel_code(app) != 2;
  return false;
}

void displayOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_ELWIZ_display_step*>(client);
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);
  WIZ_step_enable_finish_button(dialog);
  int options[3];
  app->askStandardGroup()->askEyeHeadOptions(options);
  int standard = app->askStandard();

  // The rows are filled first, so the OCT1985 block below can override the surface toggles after
  // they are set.
  ZR_ELWIZ_show_display_rows(dialog, step, kSections, kNumSections, rowItems);

  bool points = saePointsApply(app, standard);
  for (int i = kPointSectionsFirst; i <= kPointSectionsLast; ++i) mtChangeItemVisibility(dialog, i, points);

  // An OCT1985 eyellipse has no surface.
  if (standard == ZR_ELWIZ_OCT1985) {
    for (int r = 0; r < kNumRows; ++r) {
      int entity = kRowEntity[r];
      // Entities 0, 4 and 8 are the three *_3D surfaces of the table.
      if (entity != 0 && entity != 4 && entity != 8) continue;
      // The toggle is cleared as well as hidden, so displayClosed stores the hidden surface as not
      // displayed.
      mtAskItem(dialog, rowItems[r])->ivalue = 0;
      for (int i = 0; i < 3; ++i) mtChangeItemVisibility(dialog, rowItems[r] + i, false);
    }
  }

  // Finish is enabled only when no head or EEC step follows, and Next only when one does.
  bool more = options[ZR_ELWIZ_OPTION_HEAD] == 1 || options[ZR_ELWIZ_OPTION_EEC] == 1;
  WIZ_change_finish_sensitivity(dialog, !more);
  WIZ_change_next_sensitivity(dialog, more);

  ZR_ELWIZ_show_step_dialog(step, dialog, "Please set the display and output options");
}

void displayClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_display_step*>(client);
  // The rows are stored first and the step is marked entered afterwards, and check_input needs
  // that mark before it will look at the layers.
  ZR_ELWIZ_store_display_rows(data->dialog, step, kSections, kNumSections, rowItems);
  tessun::markStepEntered(step);
  WIZ_step_disable_finish_button(data->dialog);
}

}  // namespace

int ZR_ELWIZ_display_step::uiMain() {
  return ZR_ELWIZ_run_display_step(this, kSections, kNumSections, rowItems, displayOpened, displayClosed);
}

bool ZR_ELWIZ_display_step::check_input(bool) {
  // The report flag is ignored. After the first close, entities 0 to 13, exactly those in
  // kRowEntity, must each have a valid layer.
  if (!tessun::checkStepEntered(this, "No parameters entered for the Eyellipse Display Step.")) return false;
  return ZR_ELWIZ_check_display_layers(static_cast<ZR_ELWIZ_display_group*>(askGroup()), 0, 13);
}

}  // namespace Corvane
