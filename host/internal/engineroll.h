// The emulator's own side of host/engineroll.h: the points-list file that
// the envelope rule class builds from.
#pragma once

#include <string>
#include <vector>

#include "host/engineroll.h"

namespace host {

// The points-list file's full name in the session's temporary folder; ""
// when the folder cannot be made.
std::string pointsListPath();
// The points of a points-list file (x, y, z each); false when it cannot be
// read or a line holds no point.
bool readPointsFile(const std::string& path, std::vector<double>* xyz);
// The frame of a load case's three points: its origin, the unit X axis
// towards the X point and the unit Y axis towards the Y point made square
// to X; three points that span no plane give the world's X and Y axes.
void loadCaseFrame(const ENGINE_ROLL_points_s& p, double csys[9]);

}  // namespace host
