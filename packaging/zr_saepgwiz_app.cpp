// The vehicle packaging application: its registration and stored values,
// the module state of a run, the tree of three groups, the initialisation
// from the general defaults or the part's vehicle packaging instance, the
// write of that instance, and the seat a run hands over.
#include "packaging/zr_saepgwiz_app.h"

#include <cstdio>
#include <string>

#include "foundation/zr_library_state.h"
#include "foundation/zr_rule_schema.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_tree.h"
#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/vehicle.h"
#include "packaging/zr_saepgwiz_classes.h"
#include "packaging/zr_saepgwiz_occ.h"
#include "packaging/zr_saepgwiz_report.h"
#include "packaging/zr_saepgwiz_seat.h"
#include "packaging/zr_saepgwiz_vehicle.h"
#include "packaging/zr_vpack_util.h"

namespace {

using zrvpack::readInteger;
using zrvpack::rulePath;

Corvane::ZR_WIZ_app* pgRunningApp = nullptr;
// Selection holder that ZR_SAEPGWIZ_ask_selection hands to the occupant list for its highlights.
SEL_selection_s pgSelectionHolder;
ZR_SAEPGWIZ_general_defaults_s generalDefaults = {};
// Records whether the last hand-off edits an occupant (true) or creates one.
bool handOffEdits = false;
// Set by a successful hand-off and cleared by ZR_SAEPGWIZ_take_resume.
bool resumeAtOccupants = false;

// On reset, the running slot, the defaults and both flags return to their initial values; the
// selection holder is left as it is.
const tessun::LibraryStateReset pgReset([] {
  pgRunningApp = nullptr;
  generalDefaults = {};
  handOffEdits = false;
  resumeAtOccupants = false;
});

// A text parameter cut to the wizard's 132 characters; empty when absent.
void readText(const char* name, const char* parameter, char* text) {
  char* found = nullptr;
  // The buffer is emptied first so that an absent parameter still leaves a valid string.
  text[0] = '\0';
  if (!tessun::ruleParameterFound(ZR_RL_ask_string(rulePath(name, parameter).c_str(), &found))) return;
  tessun::HostString held(found);
  // snprintf cuts the text to 132 characters plus the terminator, and a null result becomes empty.
  std::snprintf(text, ZR_SAEPGWIZ_TEXT_SIZE, "%s", found ? found : "");
}

// The tree: every group holds one step.
const tessun::TreeGroupRow kPgTreeGroups[] = {
    {tessun::groupFactory<Corvane::ZR_SAEPGWIZ_vehicle_groupFactory>(), "vehicle setting",
     "vehicle_class_sc.bmp", "vehicle_class_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEPGWIZ_occ_groupFactory>(), "Occupant List",
     "geometry_manikin_sc.bmp", "geometry_manikin_bc.bmp"},
    {tessun::groupFactory<Corvane::ZR_SAEPGWIZ_report_groupFactory>(), "Report", "report_sc.bmp", "sw_step_report.bmp"},
};
// One step in each group, in the groups' order.
const tessun::TreeStepRow kPgTreeSteps[] = {
    {0, tessun::stepFactory<Corvane::ZR_SAEPGWIZ_vehicle_stepFactory>(), "vehicle setting", "vehicle_class_sc.bmp", 1,
     "This step allows you to define vehicle setting parameters."},
    {1, tessun::stepFactory<Corvane::ZR_SAEPGWIZ_occ_stepFactory>(), "occupant list", "geometry_manikin_sc.bmp", 0,
     "This step allows you to create or modify the occupants in each designated seating position."},
    {2, tessun::stepFactory<Corvane::ZR_SAEPGWIZ_report_stepFactory>(), "report", "report_sc.bmp", 0,
     "This step allows you to generate a report. "},
};

Corvane::ZR_SAEPGWIZ_vehicle_group* vehicleGroup(Corvane::ZR_SAEPGWIZ_app* app) {
  // These casts depend on ZR_SAEPGWIZ_build_app adding the groups in the order of the index enum.
  return static_cast<Corvane::ZR_SAEPGWIZ_vehicle_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_VEHICLE_GROUP));
}
Corvane::ZR_SAEPGWIZ_occ_group* occGroup(Corvane::ZR_SAEPGWIZ_app* app) {
  return static_cast<Corvane::ZR_SAEPGWIZ_occ_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_OCC_GROUP));
}
Corvane::ZR_SAEPGWIZ_report_group* reportGroup(Corvane::ZR_SAEPGWIZ_app* app) {
  return static_cast<Corvane::ZR_SAEPGWIZ_report_group*>(app->getGroupAtIndex(ZR_SAEPGWIZ_REPORT_GROUP));
}

void freeTexts(int count, char** texts) {
  // A null array is skipped; otherwise each of the count strings is freed before the array itself.
  if (!texts) return;
  for (int i = 0; i < count; ++i) SM_free(texts[i]);
  SM_free(texts);
}

}  // namespace

void ZR_SAEPGWIZ_free_sht_instances(sht_instance_data_t* data) {
  SM_free(data->rows);
  SM_free(data->positions);
  freeTexts(data->count, data->names);
  *data = {0, nullptr, nullptr, nullptr};
}

namespace Corvane {

ZR_DEFINE_CLASS(ZR_SAEPGWIZ_app, ZR_WIZ_app, 0x14, "Corvane::ZR_WIZ_app", ZR_SAEPGWIZ_SCHEMA)

ZR_SAEPGWIZ_app* ZR_SAEPGWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                                const char* bannerBitmap) {
  return tessun::createObject<ZR_SAEPGWIZ_app>(ZR_SAEPGWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

void ZR_SAEPGWIZ_app::askRuleName(char* name) {
  // The stored name is truncated to the wizard's text size.
  std::snprintf(name, ZR_SAEPGWIZ_TEXT_SIZE, "%s", OM_ask_string(this, rule_nameAttId));
}
void ZR_SAEPGWIZ_app::setRuleName(const char* name) { OM_set_string(this, rule_nameAttId, name); }

char* ZR_SAEPGWIZ_app::askSprshtName() {
  const char* stored = OM_ask_string(this, SprshtNameAttId);
  // An empty stored name is reported as null; otherwise the caller receives a new copy to free.
  return stored[0] ? SM_string_copy(stored) : nullptr;
}
void ZR_SAEPGWIZ_app::setSprshtName(const char* name) { OM_set_string(this, SprshtNameAttId, name); }
int ZR_SAEPGWIZ_app::askTavomanagerMode() { return OM_ask_int(this, TavomanagerModeAttId); }
void ZR_SAEPGWIZ_app::setTavomanagerMode(int mode) { OM_set_int(this, TavomanagerModeAttId, mode); }

void ZR_SAEPGWIZ_app::askShtInstances(sht_instance_data_t* data) {
  *data = {OM_ask_array_length(this, ShtInstancesAttId), nullptr, nullptr, nullptr};
  // A count of 0 leaves every array null, matching the record's rule.
  if (data->count == 0) return;
  data->rows = static_cast<int*>(SM_alloc(sizeof(int) * data->count));
  data->positions = static_cast<int*>(SM_alloc(sizeof(int) * data->count));
  data->names = static_cast<char**>(SM_alloc(sizeof(char*) * data->count));
  for (int i = 0; i < data->count; ++i) {
    data->rows[i] = OM_ask_int_elem(this, ShtInstRowAttId, i);
    data->positions[i] = OM_ask_int_elem(this, ShtInstPosAttId, i);
    data->names[i] = SM_string_copy(OM_ask_string_elem(this, ShtInstancesAttId, i));
  }
}

void ZR_SAEPGWIZ_app::setShtInstances(sht_instance_data_t data) {
  // A negative count is treated as 0, so all three lists are emptied.
  const int count = data.count > 0 ? data.count : 0;
  OM_set_array_length(this, ShtInstRowAttId, count);
  OM_set_array_length(this, ShtInstPosAttId, count);
  OM_set_array_length(this, ShtInstancesAttId, count);
  for (int i = 0; i < count; ++i) {
    OM_set_int_elem(this, ShtInstRowAttId, i, data.rows[i]);
    OM_set_int_elem(this, ShtInstPosAttId, i, data.positions[i]);
    OM_set_string_elem(this, ShtInstancesAttId, i, data.names[i]);
  }
}

ZR_WIZ_design_step* ZR_SAEPGWIZ_app::askStepOfGroup(int index) {
  // Each group holds exactly one step, at index 0.
  return static_cast<ZR_WIZ_design_step*>(getGroupAtIndex(index)->getStepAtIndex(0));
}

void ZR_SAEPGWIZ_app::applyGroup(bool write) {
  auto* step = static_cast<ZR_WIZ_design_step*>(getCurrentStep());
  // The step is marked applied and valid before any write, so the write reads the groups in their
  // final state.
  step->setStatus(true);
  step->setResult(true);
  if (write) updateVehicle();
  // What the group's step held is taken: the finish applies the group again
  // only when the user has changed it since.
  step->askGroup()->setReadyForApply(false);
}

void ZR_SAEPGWIZ_app::updateVehicle() {
  ZR_vpack_vehicle_data_s data;
  // The record starts from the packaging library's initial values, and only the fields below are
  // overwritten.
  ZR_VPACK_init_vehicle_data(&data);
  ZR_SAEPGWIZ_vehicle_group* vehicle = vehicleGroup(this);
  data.vehicle_class = vehicle->askClass();
  data.transmission_type = vehicle->askTransType();
  data.driver_side = vehicle->askDriverSide();
  data.row_count = vehicle->askRowNum();
  data.positions_per_row = vehicle->askPosNum();

  // These pointers point into the record's own buffers, so askJobHead fills the header fields in
  // place.
  char* header[4] = {data.vehicle_code, data.analyst, data.department, data.date};
  ZR_SAEPGWIZ_report_group* report = reportGroup(this);
  report->askJobHead(&data.job_header, header);
  report->askRemarks(&data.comment_count, &data.comments);
  // Whether the create returns or throws, the destructor frees the comments, the spreadsheet copy
  // and the sheet arrays.
  struct Held {
    ZR_vpack_vehicle_data_s& d;
    sht_instance_data_t sheet;
    ~Held() {
      freeTexts(d.comment_count, d.comments);
      SM_free(d.spreadsheet_path);
      ZR_SAEPGWIZ_free_sht_instances(&sheet);
    }
  } held{data, {0, nullptr, nullptr, nullptr}};

  data.spreadsheet_path = askSprshtName();
  askShtInstances(&held.sheet);
  // The record only borrows these arrays; Held releases them after the create call.
  data.sheet_instance_count = held.sheet.count;
  data.sheet_instance_rows = held.sheet.rows;
  data.sheet_instance_positions = held.sheet.positions;
  data.sheet_instances = held.sheet.names;
  data.manager_mode = askTavomanagerMode();
  ZR_VPACK_create_packaging_guideline(&data, true);
}

void ZR_SAEPGWIZ_app::updateVpackData() {
  tessun::HostStringArray vehicles;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEPGWIZ_VEHICLE_CLASS, vehicles.count(), vehicles.strings()));
  // The load happens only when the part holds exactly one vehicle packaging instance; with none or
  // several, the wizard keeps its current values.
  if (vehicles.size() != 1) return;
  const char* name = vehicles.data()[0];
  // The settings as the writer's rows read them back; a parameter an
  // older instance lacks reads as the record's zero or empty text.
  ZR_vpack_vehicle_data_s read{};
  tessun::readRows(
      ZR_VPACK_vehicle_rows(),
      {"vehicle_class", "transmission_type", "driver_side", "row_acount", "pos_acount", "job_header?", "vehicle_code",
       "analyst", "department", "date"},
      [&](const char* parameter) { return rulePath(name, parameter); }, tessun::ruleParameterFound, &read);
  ZR_SAEPGWIZ_vehicle_group* vehicle = vehicleGroup(this);
  vehicle->setClass(read.vehicle_class);
  vehicle->setTransType(read.transmission_type);
  vehicle->setDriverSide(read.driver_side);
  vehicle->setRowNum(read.row_count);
  vehicle->setPosNum(read.positions_per_row);
  // The header pointers point into the record's own buffers.
  const char* header[4] = {read.vehicle_code, read.analyst, read.department, read.date};
  ZR_SAEPGWIZ_report_group* report = reportGroup(this);
  report->setJobHead(read.job_header, header);
  {
    // The comment list is released when this block ends, after setRemarks has taken it; an absent
    // list gives 0 remarks.
    tessun::HostStringArray comments;
    tessun::ruleParameterFound(
        ZR_RL_ask_string_list(rulePath(name, "comments").c_str(), comments.count(), comments.strings()));
    report->setRemarks(comments.size(), comments.data());
  }

  char path[ZR_SAEPGWIZ_TEXT_SIZE];
  // An absent path is stored as empty text, which askSprshtName then reports as null.
  readText(name, "spreadsheet_path", path);
  setSprshtName(path);
  int rowCount = 0, posCount = 0;
  int* rows = nullptr;
  int* positions = nullptr;
  // An absent list leaves its pointer null and its count 0.
  tessun::ruleParameterFound(ZR_RL_ask_integer_list(rulePath(name, "sht_instance_row").c_str(), &rowCount, &rows));
  tessun::HostArray<int> heldRows(rows);
  tessun::ruleParameterFound(
      ZR_RL_ask_integer_list(rulePath(name, "sht_instance_pos").c_str(), &posCount, &positions));
  tessun::HostArray<int> heldPositions(positions);
  tessun::HostStringArray names;
  tessun::ruleParameterFound(
      ZR_RL_ask_string_list(rulePath(name, "sht_instances").c_str(), names.count(), names.strings()));
  // The three lists describe the same occupants; a shorter one ends them.
  int count = names.size();
  // For example, 3 names with 2 rows and 3 positions give a count of 2; a null row or position
  // list gives 0.
  if (!rows || rowCount < count) count = rows ? rowCount : 0;
  if (!positions || posCount < count) count = positions ? posCount : 0;
  // The lists are written into the attributes before their holders release them at the end of the
  // function.
  setShtInstances({count, rows, positions, names.data()});
  // A missing manager mode is read as 0.
  setTavomanagerMode(readInteger(name, "tavomanager_mode", 0));
  setRuleName(name);
}

}  // namespace Corvane

// Address of the slot that the launch code fills while a run is active.
Corvane::ZR_WIZ_app** ZR_SAEPGWIZ_running_slot() { return &pgRunningApp; }
Corvane::ZR_SAEPGWIZ_app* ZR_SAEPGWIZ_ask_running_app() {
  return static_cast<Corvane::ZR_SAEPGWIZ_app*>(pgRunningApp);
}
SEL_selection_s* ZR_SAEPGWIZ_ask_selection() { return &pgSelectionHolder; }

int ZR_SAEPGWIZ_count_vehicles() {
  tessun::HostStringArray vehicles;
  zrvpack::check(ZR_RL_ask_rules(ZR_SAEPGWIZ_VEHICLE_CLASS, vehicles.count(), vehicles.strings()));
  return vehicles.size();
}

Corvane::ZR_SAEPGWIZ_app* ZR_SAEPGWIZ_build_app(int mode) {
  using namespace Corvane;
  // The title reads "Edit" whenever the part already holds an instance, even in mode 0; the
  // application's edit flag, though, is set only for mode 1.
  const bool edit = mode == 1 || ZR_SAEPGWIZ_count_vehicles() > 0;
  ZR_SAEPGWIZ_app* app = ZR_SAEPGWIZ_appFactory::object(edit ? "Edit Vehicle Packaging" : "Create Vehicle Packaging",
                                                        "Vehicle Packaging", "sphere_sc.bmp", "wizard_vpack.bmp");
  app->setEdit(mode == 1);
  WIZARD_step_group* groups[ZR_SAEPGWIZ_GROUP_COUNT];
  ZR_WIZ_design_step* steps[ZR_SAEPGWIZ_GROUP_COUNT];
  for (int i = 0; i < ZR_SAEPGWIZ_GROUP_COUNT; ++i) groups[i] = tessun::makeTreeGroup(app, kPgTreeGroups[i]);
  for (int i = 0; i < ZR_SAEPGWIZ_GROUP_COUNT; ++i) {
    steps[i] = tessun::makeTreeStep(app, kPgTreeSteps[i]);
    // Each step starts without a valid result until its group is applied.
    steps[i]->setResult(false);
  }
  for (int i = 0; i < ZR_SAEPGWIZ_GROUP_COUNT; ++i) groups[kPgTreeSteps[i].group]->addStep(steps[i]);
  // Adding the groups in index order is what lets vehicleGroup, occGroup and reportGroup find them
  // by enum index.
  for (int i = 0; i < ZR_SAEPGWIZ_GROUP_COUNT; ++i) app->addGroup(groups[i]);
  return app;
}

void ZR_SAEPGWIZ_read_general_defaults() {
  ZR_default_value_s values = {};
  zrvpack::check(ZR_read_general_default_value(&values));
  // The general values are replaced by those belonging to the chosen vehicle class.
  zrvpack::check(ZR_reset_general_default_value_by_vehicle_class(values.vehicle_class, &values));
  generalDefaults = {values.vehicle_class, values.transmission_type, values.driver_side, values.row_count,
                     values.positions_per_row};
}

void ZR_SAEPGWIZ_ask_general_defaults(ZR_SAEPGWIZ_general_defaults_s* defaults) { *defaults = generalDefaults; }

void ZR_SAEPGWIZ_init_app(Corvane::ZR_SAEPGWIZ_app* app) {
  ZR_SAEPGWIZ_read_general_defaults();
  const tag_t part = CONTEXT_ask_work_part();
  double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  int type = 0;
  // Any existing instance takes this path; with more than one, updateVpackData changes nothing, so
  // only the coordinate system is set.
  if (ZR_SAEPGWIZ_count_vehicles() > 0) {
    // A part without a vehicle coordinate system works in the one the host
    // gives by default.
    if (ZR_get_csys(part, origin, matrix, &type) != 0)
      zrvpack::check(ZR_create_csys_by_default(part, origin, matrix, &type));
    app->setVehicleCsys(origin, matrix);
    app->updateVpackData();
    return;
  }
  char* next = nullptr;
  // A new run takes the next free rule name of the vehicle packaging class.
  zrvpack::check(CK_RL_auto_get_next_rule_name(ZR_SAEPGWIZ_VEHICLE_CLASS, &next));
  tessun::HostString name(next);
  zrvpack::check(ZR_create_csys_by_default(part, origin, matrix, &type));
  app->setVehicleCsys(origin, matrix);
  // A null name is stored as empty text.
  app->setRuleName(name ? name.get() : "");
  app->setSprshtName(nullptr);
  app->setShtInstances({0, nullptr, nullptr, nullptr});
  app->setTavomanagerMode(0);
  Corvane::ZR_SAEPGWIZ_vehicle_group* vehicle = vehicleGroup(app);
  vehicle->setClass(generalDefaults.vehicle_class);
  vehicle->setTransType(generalDefaults.transmission_type);
  vehicle->setDriverSide(generalDefaults.driver_side);
  vehicle->setRowNum(generalDefaults.row_count);
  vehicle->setPosNum(generalDefaults.positions_per_row);
  // A new run starts with no job header and no remarks.
  const char* empty[4] = {"", "", "", ""};
  reportGroup(app)->setJobHead(false, empty);
  reportGroup(app)->setRemarks(0, nullptr);
}

void ZR_SAEPGWIZ_ask_occupant_handoff(Corvane::ZR_SAEPGWIZ_app* app, int* row, int* position, bool* edit,
                                      tag_t* occupant) {
  Corvane::ZR_SAEPGWIZ_occ_group* group = occGroup(app);
  group->askRowPos(row, position);
  *edit = group->askIsEditOcc();
  // The seat is recorded before any check, so it is already set even when an edit then fails.
  ZR_SAEPGWIZ_set_selected_seat(*row, *position);
  handOffEdits = *edit;
  // A create needs no occupant: it sets the resume flag and leaves occupant untouched.
  if (!*edit) {
    resumeAtOccupants = true;
    return;
  }
  char name[ZR_SAEPGWIZ_TEXT_SIZE];
  group->askOccInst(name);
  tag_t instance = NULL_TAG, feature = NULL_TAG;
  const std::string path = std::string("root:") + name + ":";
  // The instance tag is fetched only when a name is chosen and its rule exists, and the feature
  // only when the instance was found.
  if (name[0] && ZR_RL_ask_rule_exist(path.c_str())) zrvpack::check(KBL_ask_tag_from_name(path.c_str(), &instance));
  if (instance) zrvpack::check(ZR_ask_feature_tag_and_name(name, &feature, nullptr));
  if (!feature) {
    // Editing some other occupant instead would change the wrong seat.
    const std::string line = name[0] ? std::string("The occupant \"") + name + "\" can't be found in the part."
                                     : std::string("No occupant is chosen for the seat.");
    const char* lines[] = {line.c_str(), "Nothing is handed to the occupant packaging wizard."};
    mtErrorDialog("Edit Occupant", lines, 2);
    // The failure is raised after the dialog has been shown, so the resume flag stays unset and
    // the next run does not open at the occupant list.
    throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "The occupant to edit can't be found");
  }
  *occupant = feature;
  resumeAtOccupants = true;
}

bool ZR_SAEPGWIZ_ask_handoff_edits() { return handOffEdits; }

void ZR_SAEPGWIZ_set_resume(bool resume) { resumeAtOccupants = resume; }
bool ZR_SAEPGWIZ_take_resume() {
  // Reading the flag also clears it, so only the first call after a hand-off returns true.
  const bool resume = resumeAtOccupants;
  resumeAtOccupants = false;
  return resume;
}

int ZR_SAEPGWIZ_hand_off_seat(Corvane::ZR_WIZ_design_step* step, bool edit) {
  auto* group = static_cast<Corvane::ZR_SAEPGWIZ_occ_group*>(step->askGroup());
  group->setIsEditOcc(edit);
  // Applying the occupant group writes the vehicle packaging instance before control passes to the
  // occupant packaging wizard.
  group->apply();
  return ZR_SAEPGWIZ_HAND_OFF;
}
