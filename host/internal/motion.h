// The emulator's side of the motion and clearance services: what a test or
// a later motion service uses to open a scenario and to make a dataset.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/motion.h"

namespace host {

// Opens a scenario on a loaded part: the motion service's scenario data
// names it, and it becomes the displayed (root) and work part. `root` is
// the part whose scenario folder it comes from (host/mechanism.h), 0 for
// none. The mechanism's articulation state starts afresh.
void openScenario(tag_t part, const std::string& name, tag_t root = NULL_TAG);
// model: a scenario folder of `root` with its mechanism's definition:
// {"joints": [{"name", "origin": [x, y, z], "role", "side", "drive"}],
// "axis": {"name", "start", "end"}, "five_link": bool}, each optional.
// Returns the folder's tag.
// The drive joints of the open scenario's mechanism, in the order its part
// holds them; empty when no scenario is open or its part has no joints.
std::vector<tag_t> scenarioDriveJoints();
// The record of a joint of the open scenario's mechanism; false for a tag
// that is none.
bool scenarioJointRecord(tag_t joint, KMC_joint_s* record);
// The names of the scenario folders of the loaded parts of that name.
std::vector<std::string> scenarioFolderNames(const char* partName);
tag_t addScenarioFolder(tag_t root, const std::string& name, const nlohmann::json& definition);
// model: a new clearance dataset of a part; returns its tag.
tag_t addClearanceDataset(tag_t part, const std::string& name);

}  // namespace host
