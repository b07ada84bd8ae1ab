// Entering and leaving the motion scenario that the motion group opens.
#pragma once

#include <string>

#include "host/model.h"

// Shows the master part again, unloads the scenario's part (the current
// root part, which callers pass) and deletes the scenario's user-interface
// data, then makes the master part the root part and the work part. With no
// scenario open there is nothing to leave. A host failure is raised with its
// code.
void ZR_EVTWIZ_leave_scenario(tag_t scenarioPart, tag_t masterPart);

// ---- opening the motion group's scenario ------------------------------------------

namespace Corvane {
class WIZARD_app;
class ZR_EVTWIZ_motion_group;
}  // namespace Corvane

// Whether the root part has a scenario of that name. A host failure is
// raised with its code.
bool ZR_EVTWIZ_scenario_exists(const std::string& name);
// The motion group's stored scenario name ("" for none).
std::string ZR_EVTWIZ_group_scenario_name(Corvane::ZR_EVTWIZ_motion_group* group);
// Whether the work part is the part of the scenario open now. A host
// failure is raised with its code.
bool ZR_EVTWIZ_work_is_motion_part();
// The master step's master part when it is loaded, else 0.
tag_t ZR_EVTWIZ_loaded_master_part(Corvane::WIZARD_app* app);
// Opens a scenario of the root part and initialises the host's motion
// simulation on it. A host failure is raised with its code.
void ZR_EVTWIZ_open_scenario(const std::string& name);
