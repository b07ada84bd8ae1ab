// Features associated with an H-point design: the settings of an eyellipse
// (with head contour and EEC eye points) that follows the design, the dialog
// that collects them, and the writer of its %kz_zr_eyellipse instance whose
// position inputs refer to the H-point instance's output expressions.
#pragma once

// The settings of the associated features. The report step fills the
// instance name, seating position, vehicle class, ratio and the three
// creation flags; the dialog fills the rest.
struct ZR_HPD_associated_feature_s {
  char hpd_name[133];            // the %kz_zr_H_point_design_tool instance
  int seat_position;             // 0 driver, 1 passenger
  int vehicle_class;             // 0 class A, 1 class B
  bool create_eyellipse;
  bool create_head_contour;
  bool create_eec_points;
  int eyellipse_percentile;      // 0 tangent cutoff 95 %, 1 tangent cutoff 99 %, 2 inclusive 95 %, 5 both
  int head_percentile;           // 0 95 %, 1 99 %, 5 both
  int seat_track_travel;         // SAE band: 0 above 133 mm, 1 from 1 to 133 mm, 2 fixed seat
  int male_female_ratio;         // as the H-point record keeps it
  int eec_seat_track_travel;     // 0 above 158 mm, 1 146-158, 2 133-145, 3 121-132, 4 108-120, 5 below 108 mm
  int transmission_type;         // 0 with clutch pedal, 1 without
  double prp_to_swc;             // L6, part units
};

// The SAE seat-track band of a fixed seat (a passenger's).
enum { ZR_HPD_SEAT_TRACK_FIXED = 2 };

// Fills the settings with their neutral values: no instance, driver, class
// A, nothing to create, percentiles 0, bands 0, ratio 0, with clutch pedal,
// L6 609.0.
void ZR_HPD_init_associated_feature(ZR_HPD_associated_feature_s* settings);

// The "Create Associated Features" dialog over the settings: initial values
// from the general vehicle defaults, OK stores the choices into the settings
// and writes the associated instance. Returns the dialog's result (-2 OK,
// -3 cancel); `written`, when given, receives the writer's result (0 when
// nothing was written). Failing general defaults are raised.
int ZR_HPD_associated_feature_dialog(ZR_HPD_associated_feature_s* settings, int* written = nullptr);

// Writes the associated %kz_zr_eyellipse instance of the settings inside its
// own undo mark, which is deleted afterwards. A host failure inside the
// writer (an output expression that cannot be made, the mark, the name, the
// instance, the update) is reported with the writer's source name, its
// H-point failure message shown and the model undone to the mark; it goes
// no further. Returns 0 or that error's code. Only a failure to undo is
// raised, since the part could not be taken back.
int ZR_HPD_create_associated_eyellipse(const ZR_HPD_associated_feature_s* settings);
