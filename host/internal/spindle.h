// The emulator's own side of host/spindle.h: a spindle file's records read
// as the host itself reads them (the clearance service's configurations),
// without the readers' fault points.
#pragma once

#include <vector>

#include "host/spindle.h"

namespace host {
// compute: the six numbers of every record of a spindle file, in order.
// Returns 0, or the codes of ZR_EVTWIZ_read_spindle_file.
int readSpindleRecords(const char* path, std::vector<double>* records);
}  // namespace host
