// The emulator's side of the motion and clearance services: what a test or
// a later motion service uses to open a scenario and to make a dataset.
#pragma once

#include <string>

#include "host/motion.h"

namespace host {

// Opens a scenario on a loaded part: the motion service's scenario data
// names it, and it becomes the displayed (root) and work part.
void openScenario(tag_t part, const std::string& name);
// model: a new clearance dataset of a part; returns its tag.
tag_t addClearanceDataset(tag_t part, const std::string& name);

}  // namespace host
