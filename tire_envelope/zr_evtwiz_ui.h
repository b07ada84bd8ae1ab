// The tire envelope wizard's launch and its two entries, and the small
// services of a run (leaving the motion scenario is zr_evtwiz_scenario's):
// the tire-body instance test, removing the tire body with its clearance datasets, and the
// suspension-template set.
#pragma once

#include "foundation/zr_export.h"
#include "host/model.h"
#include "tire_envelope/zr_evtwiz_scenario.h"

// Results of the launch besides the wizard loop's -2 and -3.
constexpr int ZR_EVTWIZ_TIRE_BODY_EDIT = 1;  // a tire-body instance: nothing done
constexpr int ZR_EVTWIZ_NO_VPACK_DIR = -1;   // KZ_VPACK_DIR is not set: no wizard

// The menu command's entry: a create launch. Exported under its decorated
// (C++) name.
ZR_EXPORT void ZR_EVTWIZ_create_ui();
// The envelope instance's edit action: status[0] becomes 7 and status[2]
// -2, which it keeps whatever the run; the launch's result (-2 finished, -3
// cancelled, 0 failed, 1 a tire-body instance, -1 no KZ_VPACK_DIR) is
// returned. An object without a rule link or instance is edited unfilled.
// Exported under its plain name.
extern "C" ZR_EXPORT int ZR_EVTWIZ_edit_ui(tag_t object, void* unused, int status[3]);

// Runs the wizard in mode 0 (create) or 1 (edit `object`, an envelope rule
// instance) inside the undo mark "Tire_Envelope".
int ZR_EVTWIZ_launch(int mode, tag_t object);

// 1 when, in edit mode, the object belongs to a rule instance named
// "evt_tirebody" (one leading "%" dropped); else 0. A failed rule-engine
// query is raised.
int ZR_EVTWIZ_is_tire_body_instance(int mode, tag_t object);
// Removes the tire-body component copy and the "TIRE_BODY" clearance
// datasets of the work part and tells the user (skip not 0: nothing).
// Returns the last component-data query's status; host failures are raised.
int ZR_EVTWIZ_remove_tire_body(int skip);
// The suspension-template set the selection and template steps consult.
int ZR_EVTWIZ_ask_template_set();
