// The load of a windshield vision zone run: right after the build, the
// application's groups and steps are filled from the customer defaults
// (create) or from the edited %kz_zr_windshield_vision_zones instance
// (edit), and the step expressions made to match the stored standard and V
// points method; and the driving-side rule the load and the wiper steps
// choose the tandem wiper defaults by.
#pragma once

#include "host/model.h"
#include "windshield/zr_wswiz_classes.h"

// Fills the application for mode 0 (create) or 1 (edit `object`, the host
// object of the edited rule; none in create mode).
void ZR_WSWIZ_load_parameters(Corvane::ZR_WSWIZ_app* app, int mode, tag_t object);

// True for a left-hand-drive vehicle: for ECE and GB the left-side flag of
// the calculate V points step (method 0) or the select V points step
// (method 1), true for another method; for the other standards the
// "Driving_Side" of the chosen eyellipse instance, true when it cannot be
// read.
bool ZR_WSWIZ_ask_driving_side(Corvane::ZR_WSWIZ_app* app);
