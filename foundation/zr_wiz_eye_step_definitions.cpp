// The shared "Use Eye From" step: registration and stored choice, the
// filter every deriving wizard builds on, the dialog with its scope, list,
// graphics-pick and information handlers, the part-file choice, the
// coordinate-system check between parts and the link into the work part.
#include "foundation/zr_wiz_eye_step_definitions.h"

#include <cstdio>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/zr_wiz_app.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_linked_eyellipse.h"
#include "foundation/zrint_util_point.h"
#include "foundation/zrint_util_select.h"
#include "host/assembly.h"
#include "host/error.h"
#include "host/eyedata.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/vehicle.h"

namespace Corvane {

// Registers the eye step as a persistent class deriving from ZR_WIZ_design_step, under the same
// class group as the step base.
ZR_DEFINE_CLASS(ZR_WIZ_eye_step, ZR_WIZ_design_step, 0x17, "Corvane::ZR_WIZ_design_step", "Corvane::ZR_WIZ")

namespace {
const tessun::ClassRegistrar<ZR_WIZ_eye_step> eyeStepRegistrar;
}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_WIZ_eye_step, ZR_WIZ_design_step)

// ---------------------------------------------------------------------------
// Accessors.

void ZR_WIZ_eye_step::askEyellipse(char** feature, char** instance) {
  // An empty stored string means no choice and is returned as null. A non-empty one is returned as
  // a host copy, which the caller frees with SM_free, as choiceOf does.
  const char* f = OM_ask_string(this, Feature_NameAttId);
  const char* i = OM_ask_string(this, Instance_NameAttId);
  if (feature) *feature = *f ? SM_string_copy(f) : nullptr;
  if (instance) *instance = *i ? SM_string_copy(i) : nullptr;
}

void ZR_WIZ_eye_step::setEyellipse(char* feature, char* instance) {
  // A null argument is stored as "", which askEyellipse reads back as null.
  OM_set_string(this, Feature_NameAttId, feature ? feature : "");
  OM_set_string(this, Instance_NameAttId, instance ? instance : "");
}

// Each out pointer may be null to skip that field.
void ZR_WIZ_eye_step::askEyePart(tag_t* part, ZR_eye_select_t* scope, bool* loaded) {
  if (part) *part = OM_ask_tag(this, EyePartTagAttId);
  if (scope) *scope = static_cast<ZR_eye_select_t>(OM_ask_int(this, EyePartScopeAttId));
  if (loaded) *loaded = OM_ask_logical(this, EyePartLoadAttId);
}

void ZR_WIZ_eye_step::setEyePart(tag_t part, ZR_eye_select_t scope, bool loaded) {
  OM_set_tag(this, EyePartTagAttId, part);
  OM_set_int(this, EyePartScopeAttId, scope);
  OM_set_logical(this, EyePartLoadAttId, loaded);
}

void ZR_WIZ_eye_step::askEyePercentile(ZR_eye_percentile_type_t* percentile) {
  *percentile = static_cast<ZR_eye_percentile_type_t>(OM_ask_int(this, EyePercentileAttId));
}

void ZR_WIZ_eye_step::setEyePercentile(ZR_eye_percentile_type_t percentile) {
  OM_set_int(this, EyePercentileAttId, percentile);
}

// The tag array has n+1 slots but is filled only up to the shorter of the two stored arrays. Each
// name goes into its own 133-byte buffer and is cut to 132 characters. The caller frees what it
// asked for; selectInList frees the tags.
void ZR_WIZ_eye_step::askListData(int* count, char*** names, tag_t** tags) {
  int n = OM_ask_array_length(this, FeatNamesAttId);
  int nTags = OM_ask_array_length(this, FeatIDsAttId);
  if (count) *count = n;
  if (tags) {
    *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * (n + 1)));
    for (int i = 0; i < n && i < nTags; ++i) (*tags)[i] = OM_ask_tag_elem(this, FeatIDsAttId, i);
  }
  if (names) {
    *names = static_cast<char**>(SM_alloc(sizeof(char*) * (n + 1)));
    for (int i = 0; i < n; ++i) {
      (*names)[i] = static_cast<char*>(SM_alloc(133));
      std::snprintf((*names)[i], 133, "%s", OM_ask_string_elem(this, FeatNamesAttId, i));
    }
  }
}

void ZR_WIZ_eye_step::setListData(int count, char** names, tag_t* tags) {
  // A count of zero or less returns before the arrays are touched, so the entries stored before
  // stay as they were.
  if (count <= 0) return;
  OM_set_array_length(this, FeatIDsAttId, count);
  OM_set_array_length(this, FeatNamesAttId, count);
  for (int i = 0; i < count; ++i) {
    OM_set_tag_elem(this, FeatIDsAttId, i, tags[i]);
    OM_set_string_elem(this, FeatNamesAttId, i, names[i]);
  }
}

}  // namespace Corvane

// ---------------------------------------------------------------------------
// Dialog mechanics.

namespace {

using Corvane::ZR_WIZ_eye_step;

constexpr const char* kSourceName = "zr_wiz_eye_step_definitions";
// The order follows ZR_eye_select_t: chosenScope turns a position in this array into a scope, and
// the other helpers index the array by scope.
const char* const kScopeNames[] = {"Work Part", "Display Part", "Component", "Part"};
// The three eyellipse classes whose instances fill the list; callers pass the count 3 with this
// array.
const char* const kEyellipseClasses[] = {"%kz_zr_eyellipse", "%kz_zr_extract_eyellipse", "%kz_zr_linked_eyellipse"};
constexpr int kBothPercentiles = 5;  // Population_Percentile: both tangent cut-off eyellipses
// The response from MENU_select_part_filename that choosePartFile treats as a confirmed file.
constexpr int kChooserOk = 2;

constexpr const char* kInconsistentTitle = "Inconsistent Vehicle Coordinate System";
constexpr const char* kPromptWorkPart = "Select Eye in work part or change scope to use Eye in other parts";

// One function-local static serves every eye step and every handler, and ZR_WIZ_ask_eye_step_state
// hands it out as well. The entry work part, the selection and the pending flags therefore belong
// to the dialog that is open.
ZR_WIZ_eye_step_state_s& state() {
  static ZR_WIZ_eye_step_state_s s;
  return s;
}

// The formatted path is cut to 399 characters.
std::string rulePath(const char* format, const std::string& name) {
  char text[400];
  std::snprintf(text, sizeof text, format, name.c_str());
  return text;
}

// The stored choice: the chosen instance's name, "" for none.
std::string choiceOf(ZR_WIZ_eye_step* step) {
  char* instance = nullptr;
  step->askEyellipse(nullptr, &instance);
  std::string name = instance ? instance : "";
  SM_free(instance);
  return name;
}

// setEyellipse takes a mutable char*, so the name is copied into a NUL-terminated buffer. An empty
// name is stored as "no choice".
void storeChoice(ZR_WIZ_eye_step* step, const std::string& name) {
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  step->setEyellipse(nullptr, name.empty() ? nullptr : buffer.data());
}

ZR_eye_select_t storedScope(ZR_WIZ_eye_step* step) {
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  step->askEyePart(nullptr, &scope, nullptr);
  return scope;
}

tag_t storedPart(ZR_WIZ_eye_step* step) {
  tag_t part = NULL_TAG;
  step->askEyePart(&part, nullptr, nullptr);
  return part;
}

// Dialog items are numbered from the step's own offset in the wizard's dialog, so every
// ZR_EYE_ITEM_* index is relative to that offset.
int item(ZR_WIZ_eye_step* step, int relative) { return WIZ_get_item_offset(step) + relative; }
MT_item_s* itemOf(MT_dialog_p d, ZR_WIZ_eye_step* step, int relative) { return mtAskItem(d, item(step, relative)); }

SEL_list_p selectedList() { return SEL_ask_selected_objects(&state().selection); }

// An occurrence is named by its prototype part. When OCC_ask_prototype gives NULL_TAG, the tag
// itself is named.
const char* partName(tag_t part) {
  tag_t prototype = OCC_ask_prototype(part);
  return PART_ask_name(prototype != NULL_TAG ? prototype : part);
}

// The simple name shown for a component: its part's name.
std::string componentName(tag_t component) { return partName(component); }

void setPartLabel(MT_dialog_p d, ZR_WIZ_eye_step* step, const char* text) {
  mtChangeItemLabel(d, item(step, ZR_EYE_ITEM_PART_NAME), text);
}

// Next is enabled only while an eyellipse instance is stored.
void setNextSensitivity(MT_dialog_p d, ZR_WIZ_eye_step* step) {
  WIZ_change_next_sensitivity(d, !choiceOf(step).empty());
}

// The entry work part, as it was shown (its component in an assembly).
tag_t entryContext() {
  // An assembly's work part is restored through its occurrence, so the same component becomes the
  // work part again.
  const ZR_WIZ_eye_step_state_s& s = state();
  return s.entryWorkOccurrence != NULL_TAG ? s.entryWorkOccurrence : s.entryWorkPart;
}

void returnToEntryIfNeeded() {
  // Nothing is done when the work part is already the entry part; a failed switch raises the host
  // error.
  if (CONTEXT_ask_work_part() != state().entryWorkPart) {
    if (int rc = ASSY_set_work_part(entryContext())) ERROR_raise(rc);
  }
}

// Opens a part file without showing it; a failure leaves no part.
tag_t openQuietly(const char* file) {
  tag_t part = NULL_TAG;
  try {
    PART_load_status_s status;
    int error = BASE_open_part_quietly(file, &part, &status);
    if (error == 0 && status.n_parts > 0) error = status.statuses[0];
    if (error == PART_ALREADY_OPEN) error = 0;
    (void)error;  // the caller sees a failed open as no part
  } catch (const Corvane::Error::Exception& e) {
    e.report(kSourceName, __LINE__);
    part = NULL_TAG;
  }
  return part;
}

// Switches the work part to the eye part (a part or a component) or back
// to the entry work part.
void switchWorkPart(tag_t eyePart, bool toEye, bool quiet) {
  // For a component, the prototype's file is opened quietly first when it is not loaded. The
  // switch back targets the entry context. `quiet` picks the quiet context switch or the assembly
  // switch. A plain part always uses the quiet switch.
  if (OCC_is_occurrence(eyePart)) {
    tag_t target = entryContext();
    if (toEye) {
      tag_t prototype = OCC_ask_prototype(eyePart);
      char* file = nullptr;
      int status = 0;
      if (PART_ask_file_name(prototype, &file) == 0 && PART_is_part_loaded_tol(file, &status) != 1)
        openQuietly(file);
      SM_free(file);
      target = eyePart;
    }
    if (int rc = quiet ? CONTEXT_set_work_part_quiet(target) : ASSY_set_work_part(target)) ERROR_raise(rc);
    return;
  }
  if (int rc = CONTEXT_set_work_part_quiet(toEye ? eyePart : entryContext())) ERROR_raise(rc);
}

// The vehicle coordinate system's matrix of a part, the identity when it has none.
void csysMatrix(tag_t part, double matrix[9]) {
  double origin[3];
  int type = 0;
  // On failure the matrix becomes the row-major identity: i%4==0 holds at indices 0, 4 and 8, the
  // diagonal.
  if (ZR_get_csys(part, origin, matrix, &type) != 0)
    for (int i = 0; i < 9; ++i) matrix[i] = i % 4 == 0 ? 1.0 : 0.0;
}

// The occurrence's rotation is taken out of the matrix through its transpose. If the transform
// cannot be read, the matrix stays as it is.
void removeRotation(tag_t occurrence, double matrix[9]) {
  double rotation[9], translation[3];
  if (OCC_ask_transform_of_part_occ(occurrence, rotation, translation) == 0)
    MTX3_multiply_transpose(matrix, rotation, matrix);
}

// Whether the eye part's vehicle coordinate system agrees with the work
// part's as the assembly places them.
bool csysConsistent(int scope, tag_t part) {
  // No comparison is needed without a part, when the part is the work part or its occurrence, or
  // in scope 0, the work part (kScopeNames[0]).
  if (part == NULL_TAG || part == CONTEXT_ask_work_part() || part == CONTEXT_ask_work_occurrence() || scope == 0)
    return true;
  double a[9], b[9];
  csysMatrix(CONTEXT_ask_work_part(), a);
  // The work part's rotation in the assembly is removed only outside Part scope, and only when the
  // work part is not the displayed part itself.
  if (scope != ZR_EYE_SELECT_PART && CONTEXT_ask_work_part() != CONTEXT_ask_displayed_part())
    removeRotation(CONTEXT_ask_work_occurrence(), a);
  MTX3_ortho_normalize(a);
  // The eye part's matrix can only be read with that part as work part, so it is switched to
  // quietly and back before comparing.
  switchWorkPart(part, true, true);
  csysMatrix(CONTEXT_ask_work_part(), b);
  switchWorkPart(part, false, true);
  if (scope != ZR_EYE_SELECT_PART && OCC_is_occurrence(part)) removeRotation(part, b);
  MTX3_ortho_normalize(b);
  // Both matrices are orthonormalized first, so only a real difference of orientation beyond 1e-10
  // counts as inconsistent.
  return MTX3_is_equal(a, b, 1e-10);
}

void showInconsistent(const char* first, const char* second) {
  const char* lines[] = {first, second};
  mtErrorDialog(kInconsistentTitle, lines, 2);
}

// Fills the list with the features of the current work part's eyellipses
// that the step accepts.
void fillList(MT_dialog_p d, ZR_WIZ_eye_step* step, ZR_eye_select_t scope) {
  MT_item_s* list = itemOf(d, step, ZR_EYE_ITEM_LIST);
  // The list is emptied first, so a raised error leaves it with no stale entries.
  list->choices.clear();
  list->ivalue = -1;
  // The names stay held while the filter asks the host about each.
  tessun::HostStringArray names;
  // The host allocates the instance names into `names`, which keeps them alive while
  // checkEyellipse asks about each one.
  if (int rc = ZR_UTIL_ask_rules_of_classes(3, kEyellipseClasses, names.count(), names.strings())) ERROR_raise(rc);
  std::vector<std::string> featureNames;
  std::vector<tag_t> tags;
  for (int i = 0; i < names.size(); ++i) {
    // Linked eyellipses are accepted only in work part scope.
    if (step->checkEyellipse(scope == ZR_EYE_SELECT_WORK_PART, names.data()[i])) {
      tag_t feature = NULL_TAG;
      char* featureName = nullptr;
      if (int rc = ZR_ask_feature_tag_and_name(names.data()[i], &feature, &featureName)) ERROR_raise(rc);
      // Names are cut to 132 characters, matching the 133-byte buffers askListData hands back.
      char buffer[133];
      std::snprintf(buffer, sizeof buffer, "%s", featureName ? featureName : "");
      featureNames.push_back(buffer);
      tags.push_back(feature);
      SM_free(featureName);
    }
  }
  std::vector<char*> pointers;
  // The pointers refer to the strings in featureNames, which stays unchanged until setListData has
  // copied them.
  for (std::string& n : featureNames) pointers.push_back(n.data());
  step->setListData(static_cast<int>(tags.size()), pointers.data(), tags.data());
  list->choices = featureNames;
  // Inserting with the selection flag leaves the first entry selected.
  list->ivalue = featureNames.empty() ? -1 : 0;
}

// Gives "" when the lookup fails or yields no name.
std::string instanceOfFeature(tag_t feature) {
  char* name = nullptr;
  std::string out;
  if (ZR_ask_instance_name_by_feature_tag(feature, &name) == 0 && name) out = name;
  SM_free(name);
  return out;
}

// Selects the stored choice (with name matching) or the list's selection
// in the list; returns the chosen instance name, "" for none.
std::string selectInList(MT_dialog_p d, ZR_WIZ_eye_step* step, bool matchName) {
  // With an empty list the selection is cleared and no choice results.
  MT_item_s* list = itemOf(d, step, ZR_EYE_ITEM_LIST);
  int entries = static_cast<int>(list->choices.size());
  if (entries == 0) {
    list->ivalue = -1;
    return "";
  }
  tag_t* tags = nullptr;
  int stored = 0;
  step->askListData(&stored, nullptr, &tags);
  // Indices past the stored tag array map to NULL_TAG, whose instance name is "".
  auto tagAt = [&](int i) { return i < stored ? tags[i] : NULL_TAG; };
  // Without name matching, the list's own selection stands; fillList leaves it at 0, or at -1 when
  // the list is empty.
  int index = list->ivalue;
  if (matchName) {
    std::string name = choiceOf(step);
    if (name.empty()) {
      // An edit never chooses for the user: a choice it lost (its
      // eyellipse gone or no longer usable) stays empty until the user
      // picks another.
      index = step->isAppEdit() ? -1 : 0;
    } else if (list->ivalue >= 0) {
      // The stored name is matched against each entry's instance. For example, with the stored
      // name EYE_2 and entries whose instances are EYE_1 and EYE_2, index becomes 1. When nothing
      // matches, index stays -1 and the choice is cleared.
      index = -1;
      for (int i = 0; i < entries && index < 0; ++i)
        if (instanceOfFeature(tagAt(i)) == name) index = i;
    }
  }
  std::string chosen;
  if (index >= 0 && index < entries) chosen = instanceOfFeature(tagAt(index));
  SM_free(tags);
  // An out-of-range index clears the selection, and the returned choice is then "".
  list->ivalue = index >= 0 && index < entries ? index : -1;
  return list->ivalue >= 0 ? chosen : "";
}

void updatePercentItem(MT_dialog_p d, ZR_WIZ_eye_step* step, const std::string& choice) {
  bool visible = false;
  // The percentile menu appears only for a chosen eyellipse whose Population_Percentile rule reads
  // kBothPercentiles, and only on steps that switch the item on.
  if (!choice.empty() && step->askPercentItemOnoff()) {
    int percentile = -1;
    visible = ZR_RL_ask_integer(rulePath("root:%s:Population_Percentile:", choice).c_str(), &percentile) == 0 &&
              percentile == kBothPercentiles;
  }
  mtChangeItemVisibility(d, item(step, ZR_EYE_ITEM_PERCENTILE), visible);
}

// Highlights the choice and makes "Information" available with it.
void highlightChoice(MT_dialog_p d, ZR_WIZ_eye_step* step) {
  std::string choice = choiceOf(step);
  // The choice is selected into the shared selection, which is what highlights it.
  if (!choice.empty()) ZR_UTIL_select_rule_instance(choice.c_str(), &state().selection);
  mtChangeItemSensitivity(d, item(step, ZR_EYE_ITEM_INFORMATION), !choice.empty());
}

// In scope "Part" the choice is previewed instead of highlighted.
void previewChoice(MT_dialog_p d, ZR_WIZ_eye_step* step, tag_t part) {
  std::string choice = choiceOf(step);
  if (!choice.empty()) ZR_UTIL_preview_eyellipse(part, choice.c_str());
  mtChangeItemSensitivity(d, item(step, ZR_EYE_ITEM_INFORMATION), !choice.empty());
}

// Fills the list, selects in it, and stores what is chosen.
void refreshChoice(MT_dialog_p d, ZR_WIZ_eye_step* step, ZR_eye_select_t scope, bool matchName) {
  fillList(d, step, scope);
  std::string chosen = selectInList(d, step, matchName);
  updatePercentItem(d, step, chosen);
  storeChoice(step, chosen);
}

// The scope menu offers what applies: its entries are the scope names left.
void hideScope(MT_dialog_p d, ZR_WIZ_eye_step* step, ZR_eye_select_t scope) {
  // Erasing a name shifts the later indices, so the current entry is found again by its name. For
  // example, in [Work Part, Display Part, Component, Part] with Component at 2, hiding Display
  // Part moves it to 1. When the current entry itself was hidden, the selection falls back to the
  // first entry.
  MT_item_s* menu = itemOf(d, step, ZR_EYE_ITEM_SCOPE);
  std::string current = menu->ivalue >= 0 && menu->ivalue < static_cast<int>(menu->choices.size())
                            ? menu->choices[menu->ivalue]
                            : "";
  for (std::size_t i = 0; i < menu->choices.size(); ++i)
    if (menu->choices[i] == kScopeNames[scope]) {
      menu->choices.erase(menu->choices.begin() + static_cast<long>(i));
      break;
    }
  menu->ivalue = 0;
  for (std::size_t i = 0; i < menu->choices.size(); ++i)
    if (menu->choices[i] == current) menu->ivalue = static_cast<int>(i);
}

void showScope(MT_dialog_p d, ZR_WIZ_eye_step* step, ZR_eye_select_t scope) {
  // A scope name that has been hidden leaves the selection unchanged.
  MT_item_s* menu = itemOf(d, step, ZR_EYE_ITEM_SCOPE);
  for (std::size_t i = 0; i < menu->choices.size(); ++i)
    if (menu->choices[i] == kScopeNames[scope]) menu->ivalue = static_cast<int>(i);
}

ZR_eye_select_t chosenScope(const MT_item_s* menu) {
  // The shown name is mapped back to its position in kScopeNames, because hideScope shifts the
  // menu's indices. An invalid selection gives the work part.
  if (menu->ivalue >= 0 && menu->ivalue < static_cast<int>(menu->choices.size()))
    for (int s = 0; s < 4; ++s)
      if (menu->choices[menu->ivalue] == kScopeNames[s]) return static_cast<ZR_eye_select_t>(s);
  return ZR_EYE_SELECT_WORK_PART;
}

// ---------------------------------------------------------------------------
// Handlers.

void onOpen(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  ZR_WIZ_eye_step_state_s& s = state();
  // The entry work part is recorded on every open, and the helpers later use it to return to the
  // entry part.
  s.entryWorkPart = CONTEXT_ask_work_part();
  s.entryWorkOccurrence = CONTEXT_ask_work_occurrence();
  tag_t displayed = CONTEXT_ask_displayed_part();
  // uiMain sets returningFromFile just before the part-file chooser. On that reopen the chosen
  // part is kept; any other open resets to work part scope.
  if (s.returningFromFile) s.returningFromFile = false;
  else step->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);

  tag_t part = NULL_TAG;
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  bool loaded = true;
  step->askEyePart(&part, &scope, &loaded);
  DISP_refresh();
  mtChangeItemVisibility(d, item(step, ZR_EYE_ITEM_PERCENTILE), false);

  // A chosen file that is the entry work part itself is treated as the work part scope.
  if (scope == ZR_EYE_SELECT_PART && part != NULL_TAG && part == s.entryWorkPart) {
    // The work part's own file: that is the work part.
    step->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
    scope = ZR_EYE_SELECT_WORK_PART;
    part = NULL_TAG;
  }
  bool fill = true;
  // An eye part in Part scope becomes the work part for the fill only when its vehicle coordinate
  // system agrees with the work part's. Otherwise the choice is dropped and the list stays empty.
  if (scope == ZR_EYE_SELECT_PART && part != NULL_TAG) {
    if (csysConsistent(ZR_EYE_SELECT_PART, part)) {
      setPartLabel(d, step, PART_ask_name(part));
      switchWorkPart(part, true, true);
    } else {
      showInconsistent("The Vehicle Coordinate System in selected part is inconsistent with one in work part in "
                       "assembly context.",
                       "Please reselect the part.");
      step->setEyellipse(nullptr, nullptr);
      fill = false;
    }
    mtPromptArea("Select Eye to use or select another part");
  } else if (scope == ZR_EYE_SELECT_PART) {
    fill = false;
  } else {
    setPartLabel(d, step, PART_ask_name(s.entryWorkPart));
    mtPromptArea(kPromptWorkPart);
  }

  if (fill) {
    // The stored choice is matched by name, so reopening shows what was chosen before.
    refreshChoice(d, step, scope, true);
    if (scope == ZR_EYE_SELECT_PART) {
      // The fill ran inside the eye part, so the work part goes back before the choice is
      // previewed.
      switchWorkPart(part, false, true);
      previewChoice(d, step, part);
    } else {
      highlightChoice(d, step);
    }
  }

  // The hides come before showScope, so the scope is selected at its position in the shortened
  // menu.
  if (displayed == s.entryWorkPart) hideScope(d, step, ZR_EYE_SELECT_DISPLAY_PART);
  if (!ASSY_is_assembly(displayed)) hideScope(d, step, ZR_EYE_SELECT_COMPONENT);
  showScope(d, step, scope);
  if (step->askPercentItemOnoff()) {
    ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_95;
    step->askEyePercentile(&percentile);
    // Menu position 1 is the "99%" entry that uiMain builds; any other percentile shows position
    // 0.
    itemOf(d, step, ZR_EYE_ITEM_PERCENTILE)->ivalue = percentile == ZR_EYE_PERCENTILE_99 ? 1 : 0;
  }
  mtChangeItemSensitivity(d, item(step, ZR_EYE_ITEM_SELECT_PART), scope == ZR_EYE_SELECT_PART);
  // An edit offers only the work part scope.
  if (step->isAppEdit()) {
    hideScope(d, step, ZR_EYE_SELECT_DISPLAY_PART);
    hideScope(d, step, ZR_EYE_SELECT_COMPONENT);
    hideScope(d, step, ZR_EYE_SELECT_PART);
  }
  setNextSensitivity(d, step);
  static_cast<Corvane::ZR_WIZ_app*>(step->askGroup()->askApp())->setCurrentDialogData(d);
}

void onScopeChanged(MT_dialog_p d, int itemIndex, void* client) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  ZR_WIZ_eye_step_state_s& s = state();
  tag_t part = NULL_TAG;
  ZR_eye_select_t old = ZR_EYE_SELECT_WORK_PART;
  bool loaded = true;
  step->askEyePart(&part, &old, &loaded);
  ZR_eye_select_t chosen = chosenScope(mtAskItem(d, itemIndex));
  // Choosing the scope that is already stored does nothing.
  if (chosen == old) return;
  // When leaving Part scope, the work part leaves the eye part, and the part is closed again if
  // the step opened it (loaded false).
  if (old == ZR_EYE_SELECT_PART && part != NULL_TAG) {
    step->setEyePart(NULL_TAG, chosen, true);
    switchWorkPart(part, false, true);
    if (!loaded) {
      if (int rc = base_Part_Close(part, 1, 1)) ERROR_raise(rc);
    }
  }
  // The selection is cleared so that no highlight from the old scope remains.
  SEL_free_list(selectedList());
  if (chosen != ZR_EYE_SELECT_PART) mtChangeItemSensitivity(d, item(step, ZR_EYE_ITEM_SELECT_PART), false);
  MT_item_s* list = itemOf(d, step, ZR_EYE_ITEM_LIST);
  switch (chosen) {
    case ZR_EYE_SELECT_WORK_PART:
      if (int rc = ASSY_set_work_part(entryContext())) ERROR_raise(rc);
      setPartLabel(d, step, PART_ask_name(s.entryWorkPart));
      // Without name matching, the first entry of the new list is chosen.
      refreshChoice(d, step, chosen, false);
      step->setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
      highlightChoice(d, step);
      mtPromptArea(kPromptWorkPart);
      break;
    case ZR_EYE_SELECT_DISPLAY_PART: {
      tag_t displayed = CONTEXT_ask_displayed_part();
      // The displayed part is used only when its coordinate system agrees. Otherwise the choice is
      // cleared and the stored scope stays as it was.
      if (csysConsistent(ZR_EYE_SELECT_DISPLAY_PART, displayed)) {
        if (int rc = ASSY_set_work_part(NULL_TAG)) ERROR_raise(rc);
        setPartLabel(d, step, PART_ask_name(displayed));
        refreshChoice(d, step, chosen, false);
        step->setEyePart(displayed, ZR_EYE_SELECT_DISPLAY_PART, true);
        highlightChoice(d, step);
        mtPromptArea("Select Eye in display part or change scope to use Eye in other parts");
      } else {
        showInconsistent("The Vehicle Coordinate System in selected part is inconsistnt with one in work part in "
                         "assembly context.",
                         "Please reselect the component part.");
        step->setEyellipse(nullptr, nullptr);
      }
      break;
    }
    case ZR_EYE_SELECT_COMPONENT:
      // In Component scope the list stays empty until a component is picked. componentPickPending
      // makes onFilter turn away everything but components until then.
      returnToEntryIfNeeded();
      list->choices.clear();
      list->ivalue = -1;
      step->setEyellipse(nullptr, nullptr);
      step->setEyePart(NULL_TAG, ZR_EYE_SELECT_COMPONENT, true);
      setPartLabel(d, step, "");
      highlightChoice(d, step);
      s.componentPickPending = true;
      mtPromptArea("Select Component which contains Eye");
      break;
    case ZR_EYE_SELECT_PART:
      // In Part scope the list stays empty until "Select Part" chooses a file.
      returnToEntryIfNeeded();
      setPartLabel(d, step, "");
      mtChangeItemSensitivity(d, item(step, ZR_EYE_ITEM_SELECT_PART), true);
      list->choices.clear();
      list->ivalue = -1;
      step->setEyePart(NULL_TAG, ZR_EYE_SELECT_PART, true);
      step->setEyellipse(nullptr, nullptr);
      highlightChoice(d, step);
      mtPromptArea("Select Part which contains Eye");
      break;
  }
  setNextSensitivity(d, step);
}

void onListChoice(MT_dialog_p d, int, void* client) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  DISP_refresh();
  SEL_free_list(selectedList());
  ZR_eye_select_t scope = storedScope(step);
  tag_t part = storedPart(step);
  // In Part scope the lookups need the eye part as work part, so it is switched to and then back.
  bool partScope = scope == ZR_EYE_SELECT_PART && part != NULL_TAG;
  if (partScope) switchWorkPart(part, true, true);
  // Name matching is off here, so the entry the user clicked is the one taken.
  std::string chosen = selectInList(d, step, false);
  updatePercentItem(d, step, chosen);
  storeChoice(step, chosen);
  if (scope == ZR_EYE_SELECT_PART) {
    if (partScope) {
      switchWorkPart(part, false, true);
      previewChoice(d, step, part);
    } else {
      mtChangeItemSensitivity(d, item(step, ZR_EYE_ITEM_INFORMATION), false);
    }
  } else {
    highlightChoice(d, step);
  }
  setNextSensitivity(d, step);
  step->setStatus(true);
}

bool acceptsEyellipseObject(ZR_WIZ_eye_step* step, tag_t object, bool allowLinked) {
  // An object counts only when it lies in the work part and its owning instance passes the step's
  // checkEyellipse.
  if (!ZRINT_objs_is_in_work_part(1, &object, true)) return false;
  char* name = nullptr;
  bool ok = ZR_ask_instance_name_by_child_object(object, &name) == 0 && name &&
            step->checkEyellipse(allowLinked, name);
  SM_free(name);
  return ok;
}

int onFilter(tag_t object, int type, void* client) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  ZR_eye_select_t scope = storedScope(step);
  // In work part scope, linked eyellipses may be picked. In display part scope they may not.
  switch (scope) {
    case ZR_EYE_SELECT_WORK_PART:
    case ZR_EYE_SELECT_DISPLAY_PART:
      return acceptsEyellipseObject(step, object, scope == ZR_EYE_SELECT_WORK_PART) ? 1 : 0;
    case ZR_EYE_SELECT_COMPONENT:
      // A component qualifies when it is an occurrence, not the one already stored, and not a
      // placement of the entry work part.
      if (type == ZR_TYPE_COMPONENT)
        return OCC_is_occurrence(object) && object != storedPart(step) &&
                       OCC_ask_prototype(object) != state().entryWorkPart
                   ? 1
                   : 0;
      // While a component pick is pending, only components can be picked.
      if (state().componentPickPending) return 0;
      return acceptsEyellipseObject(step, object, false) ? 1 : 0;
    case ZR_EYE_SELECT_PART:
      // Part scope takes its part through "Select Part", so nothing can be picked in the graphics.
      return 0;
  }
  return 1;  // a scope outside the four
}

void onSelect(MT_dialog_p d, void* client) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  ZR_WIZ_eye_step_state_s& s = state();
  tag_t object = ZR_UTIL_ask_last_selected(d, item(step, ZR_EYE_ITEM_SELECTION));
  if (object == NULL_TAG) return;
  int type = 0, subtype = 0;
  if (int rc = RM_ask_entity_type_and_subtype(object, &type, &subtype)) ERROR_raise(rc);
  if (type == ZR_TYPE_COMPONENT) {
    // Picking the stored component again only ends the pending pick.
    if (object == storedPart(step)) {
      s.componentPickPending = false;
    } else {
      SEL_free_list(selectedList());
      returnToEntryIfNeeded();
      // A new component becomes the work part and fills the list only when its coordinate system
      // agrees. Otherwise the pick stays pending.
      if (csysConsistent(ZR_EYE_SELECT_COMPONENT, object)) {
        step->setEyePart(object, storedScope(step), true);
        if (int rc = ASSY_set_work_part(object)) ERROR_raise(rc);
        setPartLabel(d, step, componentName(object).c_str());
        step->setEyellipse(nullptr, nullptr);
        refreshChoice(d, step, storedScope(step), false);
        highlightChoice(d, step);
        s.componentPickPending = false;
      } else {
        showInconsistent("The Vehicle Coordinate System in selected part is inconsistent with one in work part in "
                         "assembly context.",
                         "Please reselect the component part.");
        s.componentPickPending = true;
        step->setEyellipse(nullptr, nullptr);
      }
    }
    mtPromptArea("Select Eye to use or Select another component");
  } else {
    char* name = nullptr;
    if (ZR_ask_instance_name_by_child_object(object, &name) == 0 && name) {
      SEL_free_list(selectedList());
      // The picked instance is stored first, so that selectInList finds its entry by name. When
      // the list has no selection or no entry matches, the choice is cleared.
      step->setEyellipse(nullptr, name);
      std::string chosen = selectInList(d, step, true);
      updatePercentItem(d, step, chosen);
      storeChoice(step, chosen);
      highlightChoice(d, step);
    }
    SM_free(name);
  }
  setNextSensitivity(d, step);
}

void onInformation(MT_dialog_p, int, void* client) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  std::string choice = choiceOf(step);
  if (choice.empty()) return;
  tag_t part = storedPart(step);
  // In Part scope the feature lookup needs the eye part as work part, so it is switched to and
  // then back.
  bool partScope = storedScope(step) == ZR_EYE_SELECT_PART && part != NULL_TAG;
  if (partScope) switchWorkPart(part, true, true);
  tag_t feature = NULL_TAG;
  if (int rc = ZR_ask_feature_tag_and_name(choice.c_str(), &feature, nullptr)) ERROR_raise(rc);
  JAX_INFORMATION_display_feature_details(feature, 0);
  if (partScope) switchWorkPart(part, false, true);
}

void onClose(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_WIZ_eye_step*>(client);
  MT_dialog_p d = data->dialog;
  SEL_free_list(selectedList());
  DISP_refresh();
  const MT_item_s* percentile = itemOf(d, step, ZR_EYE_ITEM_PERCENTILE);
  // A percentile is stored only while its menu is shown. Otherwise ZR_EYE_PERCENTILE_NONE is
  // stored.
  step->setEyePercentile(step->askPercentItemOnoff() && percentile->visible
                             ? static_cast<ZR_eye_percentile_type_t>(percentile->ivalue)
                             : ZR_EYE_PERCENTILE_NONE);
  returnToEntryIfNeeded();
  // Only a stored choice marks the step done and lets the group apply.
  if (!choiceOf(step).empty()) {
    step->setStatus(true);
    step->askGroup()->setReadyForApply(true);
  }
}

// Chooser filter: every loaded part except the current work part.
bool otherLoadedPart(tag_t part, void*) { return part != CONTEXT_ask_work_part(); }

// After "Select Part": the part file the eyellipse comes from.
void choosePartFile(ZR_WIZ_eye_step* step) {
  // Component loading is switched off during the chooser and restored before any error is raised.
  int option = ASSY_ask_load_components();
  ASSY_set_load_components(0);
  char* file = nullptr;
  int response = 0;
  const int chosen = MENU_select_part_filename("Choose the Eye part", otherLoadedPart, nullptr, &file, &response);
  ASSY_set_load_components(option);
  if (chosen) ERROR_raise(chosen);
  if (response == kChooserOk && file) {
    int status = 0;
    // A part that is already loaded (state 1) is used as it is; any other state opens the file
    // quietly. A state of 0 is stored as not loaded, so only that part is closed again later.
    int loadedState = PART_is_part_loaded_tol(file, &status);
    tag_t part = loadedState == 1 ? PART_ask_part_tag(file) : openQuietly(file);
    step->setEyePart(part, ZR_EYE_SELECT_PART, loadedState != 0);
  }
  SM_free(file);
}

// Whether the step's list, as its dialog fills it in the work part, offers
// an eyellipse other than `name`.
bool listOffersAnother(ZR_WIZ_eye_step* step, const std::string& name) {
  // This repeats fillList's work-part filter, linked eyellipses included, skipping `name`.
  tessun::HostStringArray names;
  if (int rc = ZR_UTIL_ask_rules_of_classes(3, kEyellipseClasses, names.count(), names.strings())) ERROR_raise(rc);
  for (int i = 0; i < names.size(); ++i)
    if (names.data()[i] != name && step->checkEyellipse(true, names.data()[i])) return true;
  return false;
}

}  // namespace

ZR_WIZ_eye_step_state_s* ZR_WIZ_ask_eye_step_state() { return &state(); }

// An unset parameter gives "". Only a reference, or a name ending in ':', yields an instance. A
// leading '@' and a "root:" prefix (in any case) are stripped, and the text up to the next ':' is
// returned. For example, "@root:EYE_1:" becomes "root:EYE_1:", then "EYE_1:", then "EYE_1".
std::string ZR_WIZ_ask_referenced_instance(const char* path) {
  constexpr int kNoParameter = 620003;
  KBL_rule_value_t value;
  const int rc = KBL_evaluate_rule_to_value(path ? path : "", &value);
  if (rc == kNoParameter) return "";
  if (rc != 0) ERROR_raise(rc);
  std::string text = value.text;
  const bool reference = value.kind == KBL_rule_value_t::kReference;
  const bool underRoot = value.kind == KBL_rule_value_t::kName && !text.empty() && text.back() == ':';
  if (!reference && !underRoot) return "";
  if (!text.empty() && text.front() == '@') text.erase(0, 1);
  std::string head = text.substr(0, 5);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head == "root:") text.erase(0, 5);
  return text.substr(0, text.find(':'));
}

// A missing instance, or one that is no eyellipse, gives false. Every other host error is raised.
bool ZR_WIZ_ask_eyellipse_data(const char* instance, ZR_eyellipse_param_s* data) {
  constexpr int kNoInstance = 620002;
  constexpr int kNotEyellipse = 670001;
  const int rc = ZR_ask_eyellipse_data(instance ? instance : "", data);
  if (rc == kNoInstance || rc == kNotEyellipse) return false;
  if (rc != 0) ERROR_raise(rc);
  return true;
}

namespace Corvane {

bool ZR_WIZ_eye_step::filterEyellipse(bool allowLinked, char* instance) {
  std::string path = rulePath("root:%s:", instance ? instance : "");
  bool linked = ZR_is_instance_of_class(path.c_str(), "%kz_zr_linked_eyellipse");
  bool known = linked || ZR_is_instance_of_class(path.c_str(), "%kz_zr_eyellipse") ||
               ZR_is_instance_of_class(path.c_str(), "%kz_zr_extract_eyellipse");
  // Only instances of the three eyellipse classes pass, and a linked one passes only when
  // allowLinked is set.
  if (!known || (linked && !allowLinked)) return false;
  tag_t feature = NULL_TAG;
  if (int rc = ZR_ask_feature_tag_and_name(instance, &feature, nullptr)) ERROR_raise(rc);
  // In an edit in the entry work part, the feature must pass MODL_check_eid_time_stamp against the
  // app's feature record. In other parts an edit accepts it. A new wizard turns away suppressed
  // features.
  if (isAppEdit()) {
    if (CONTEXT_ask_work_part() == state().entryWorkPart) {
      auto* app = static_cast<ZR_WIZ_app*>(askGroup()->askApp());
      if (!MODL_check_eid_time_stamp(app->askFrec(), feature, 0)) return false;
    }
    return true;
  }
  int suppressed = 0;
  if (feature != NULL_TAG && SUP_ask_suppress_flag(feature, &suppressed) == 0 && suppressed) return false;
  return true;
}

// The base step accepts every name. fillList, acceptsEyellipseObject, listOffersAnother and
// askChoiceState all ask through checkEyellipse.
bool ZR_WIZ_eye_step::checkEyellipse(bool, char*) { return true; }

// Choices are judged in this order: none stored, then another part's choice (ready), then a
// missing rule (gone), then the step's own check (ready or unusable).
ZR_WIZ_eye_step::ChoiceState ZR_WIZ_eye_step::askChoiceState() {
  std::string name = choiceOf(this);
  if (name.empty()) return ChoiceState::kNone;
  // An eyellipse of another part is linked in by the group's apply.
  if (storedPart(this) != NULL_TAG) return ChoiceState::kReady;
  if (!ZR_RL_ask_rule_exist(rulePath("root:%s:", name).c_str())) return ChoiceState::kGone;
  return checkEyellipse(true, name.data()) ? ChoiceState::kReady : ChoiceState::kUnusable;
}

bool ZR_WIZ_eye_step::checkChoiceReady() {
  const ChoiceState choice = askChoiceState();
  if (choice == ChoiceState::kReady) return true;
  const std::string name = choiceOf(this);
  std::string first = "Eyellipse not defined.";
  if (choice == ChoiceState::kGone) first = "The eyellipse \"" + name + "\" no longer exists.";
  if (choice == ChoiceState::kUnusable) first = "The eyellipse \"" + name + "\" can no longer be used here.";
  // The first line names the failure: none, gone or unusable.
  const char* lines[] = {first.c_str(), "Go to the eyellipse selection step to choose one."};
  mtErrorDialog("Input Data not Ready", lines, 2);
  return false;
}

void ZR_WIZ_eye_step::apply() {
  // Status is set whether or not the check passes; the result carries the check.
  setStatus(true);
  setResult(checkChoiceReady());
}

void ZR_WIZ_eye_step::reviewLoadedChoice(const char* title) {
  // Judged as the step's dialog judges when it opens on this work part.
  state().entryWorkPart = CONTEXT_ask_work_part();
  state().entryWorkOccurrence = CONTEXT_ask_work_occurrence();
  const std::string name = choiceOf(this);
  const ChoiceState choice = askChoiceState();
  if (choice == ChoiceState::kGone || choice == ChoiceState::kUnusable) {
    const std::string first =
        "The eyellipse \"" + name + "\" this feature was made from " +
        (choice == ChoiceState::kGone ? "no longer exists." : "can no longer be used by it.");
    const char* const choose = "Choose another eyellipse in its step, or cancel the edit.";
    const char* const none = "No other eyellipse of this part can be chosen for it; cancel the edit.";
    // The second line says whether the list would offer anything other than the lost eyellipse.
    const char* lines[] = {first.c_str(), listOffersAnother(this, name) ? choose : none};
    mtWarningDialog(title, lines, 2);
    setResult(false);
    return;
  }
  ZR_eye_percentile_type_t percentile = ZR_EYE_PERCENTILE_NONE;
  askEyePercentile(&percentile);
  // Only a ready choice in the work part, on a step with the percentile item and a stored
  // percentile, goes on to the percentile check.
  if (choice != ChoiceState::kReady || storedPart(this) != NULL_TAG || !askPercentItemOnoff() ||
      percentile == ZR_EYE_PERCENTILE_NONE)
    return;
  // The percentile is a choice only while the eyellipse carries both; one
  // that carries a single percentile leaves none (as the step stores when
  // it shows no choice), and the user is told when the one chosen is not
  // the one it carries now.
  int offered = -1;
  if (!tessun::ruleParameterFound(
          ZR_RL_ask_integer(rulePath("root:%s:Population_Percentile:", name).c_str(), &offered)))
    offered = -1;
  if (offered == kBothPercentiles) return;
  // For example, a stored 99% with Population_Percentile 1 is kept unannounced, while a stored 95%
  // with 1 is reported. In both cases the stored percentile is cleared.
  const bool gone = percentile == ZR_EYE_PERCENTILE_99 ? offered != 1 : offered == 1;
  setEyePercentile(ZR_EYE_PERCENTILE_NONE);
  if (!gone) return;
  const std::string first = "The eyellipse \"" + name + "\" no longer offers the " +
                            (percentile == ZR_EYE_PERCENTILE_99 ? "99%" : "95%") +
                            " eyellipse this feature was made with.";
  const char* lines[] = {first.c_str(), "The edit opens on the eyellipse it offers now."};
  mtWarningDialog(title, lines, 2);
}

// Returns 0 when the choice can be used afterwards, else 1.
int ZR_WIZ_eye_step::createLinkEyellipse(FEATURE_RECORD* frec) {
  tag_t part = NULL_TAG;
  ZR_eye_select_t scope = ZR_EYE_SELECT_WORK_PART;
  bool loaded = true;
  askEyePart(&part, &scope, &loaded);
  // An eyellipse of the work part needs no link; it fails as a choice the
  // wizard cannot use (none, gone, or no longer one its filter takes), as
  // a link fails that gives no name.
  if (part == NULL_TAG) return askChoiceState() == ChoiceState::kReady ? 0 : 1;
  std::string name = choiceOf(this);
  tag_t feature = NULL_TAG;
  char* linkedName = nullptr;
  // Only a file opened by "Select Part" that was not loaded before is closed after linking.
  bool closeAfter = scope == ZR_EYE_SELECT_PART && !loaded;
  int rc = 0;
  try {
    rc = ZR_UTIL_create_linked_eyellipse(scope, part, name.c_str(), frec, &feature, &linkedName);
  } catch (...) {
    // A part opened only to read the eyellipse goes again on a failure too.
    // The failure being passed on is the one to report.
    if (closeAfter) tessun::releaseQuietly([part] { (void)base_Part_Close(part, 1, 1); });
    throw;
  }
  // If closing fails, the linked name is freed before the close error is raised.
  if (closeAfter) {
    if (int closed = base_Part_Close(part, 1, 1)) {
      SM_free(linkedName);
      ERROR_raise(closed);
    }
  }
  // After linking, the choice is the linked instance in the work part, so the eye part is cleared.
  setEyePart(NULL_TAG, ZR_EYE_SELECT_WORK_PART, true);
  setEyellipse(nullptr, linkedName);
  int result = rc != 0 || !linkedName ? 1 : 0;
  SM_free(linkedName);
  return result;
}

int ZR_WIZ_eye_step::uiMain() {
  MT_item_s items[ZR_EYE_ITEM_COUNT];
  // The introduction fills items 0 and 1, and the separator follows at 2.
  drawIntroArea(items, 0);
  tessun::setSeparator(items[2]);
  tessun::setChoice(items[ZR_EYE_ITEM_SCOPE], MT_OPTION_MENU, "Use Eye From",
                    {kScopeNames[0], kScopeNames[1], kScopeNames[2], kScopeNames[3]}, 0);
  items[ZR_EYE_ITEM_SCOPE].valueChanged = onScopeChanged;
  items[ZR_EYE_ITEM_SCOPE].valueClient = this;
  tessun::setButton(items[ZR_EYE_ITEM_SELECT_PART], "Select Part");
  items[ZR_EYE_ITEM_SELECT_PART].bitmap = "fileopen";
  tessun::setSeparator(items[5]);
  tessun::setLabel(items[6], "All Qualified Eyes in Part: ");
  tessun::setLabel(items[ZR_EYE_ITEM_PART_NAME], " ");
  tessun::setChoice(items[ZR_EYE_ITEM_LIST], MT_LIST, "", {}, -1);
  items[ZR_EYE_ITEM_LIST].valueChanged = onListChoice;
  items[ZR_EYE_ITEM_LIST].valueClient = this;
  tessun::setButton(items[ZR_EYE_ITEM_INFORMATION], "Information", onInformation, this);
  items[ZR_EYE_ITEM_INFORMATION].bitmap = "information";
  tessun::setChoice(items[ZR_EYE_ITEM_PERCENTILE], MT_OPTION_MENU, "Available Eyellipse Percentile", {"95%", "99%"},
                    0);
  items[ZR_EYE_ITEM_SELECTION] = MT_item_s();
  items[ZR_EYE_ITEM_SELECTION].kind = MT_SELECTION;
  items[ZR_EYE_ITEM_SELECTION].selection = &state().selection;

  // onFilter and onSelect receive the step as client data and read the shared state.
  SEL_set_defaults(&state().selection, 4, 0, onFilter, onSelect, this);
  const SEL_filter_triple_s triples[] = {{ZR_TYPE_POINT, 0, -1}, {6, 2, -1}, {ZR_TYPE_LINE, 0, -1},
                                         {ZR_TYPE_COMPONENT, 0, -1}};
  SEL_enable_filter_triples(&state().selection, 4, triples);

  int result = tessun::runStepDialog(this, items, ZR_EYE_ITEM_COUNT, onOpen, onClose, this);
  // Returning through "Select Part" sets returningFromFile, so the next onOpen keeps the part
  // chosen here instead of resetting the scope.
  if (result == item(this, ZR_EYE_ITEM_SELECT_PART)) {
    state().returningFromFile = true;
    choosePartFile(this);
  }
  return result;
}

}  // namespace Corvane
