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
// The one frame convention of the engine-roll services (the displaced
// clearance dataset, the envelope rule class, and through
// ZR_EVEWIZ_create_reference_csys the wizard's reports): a load case's
// frame is its origin, the unit X axis towards its X point and the unit Y
// axis towards its Y point made square to X (Z = X x Y); three points that
// span no plane give the world's X and Y axes at the origin. The engine as
// modelled stands at the frame of the roll file's first load case, and
// load case j carries it by the rigid motion that takes that frame onto
// case j's: the first case leaves it where it is.
void loadCaseFrame(const ENGINE_ROLL_points_s& p, double csys[9]);
// That motion as a 4x4 transform (rows; the translation in the last
// column): what stands at `from`'s frame goes to `to`'s.
void loadCaseMotion(const ENGINE_ROLL_points_s& from, const ENGINE_ROLL_points_s& to, double m[16]);

}  // namespace host
