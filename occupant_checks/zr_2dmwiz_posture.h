// The 2D manikin wizard's posture values: the record the reach checks and
// the steps read from the application's texts, the standard sizes' segment
// lengths from the host's rule function, the check of a step's values, and
// the step points (SgRP, heel point, steering wheel centre) between the
// texts, the graphics window and the point dialog.
#pragma once

#include <vector>

#include "occupant_checks/zr_2dmwiz_app.h"

// The posture values, evaluated from the application's texts. Coordinates
// in the vehicle coordinate system and part units, angles in degrees.
struct ZR_2dm_posture_values_s {
  int type;                  // 0 driver, 1 passenger
  double sgrp[3];            // DimStr 0, 1, 2
  double ahp[3];             // DimStr 4, 1, 5: the heel point lies in the SgRP's y plane
  double back_angle;         // DimStr 3
  double pedal_angle;        // DimStr 6
  double l11, h17;           // DimStr 7, 8 (driver only, else 0)
  double sw_angle;           // DimStr 9 (driver only, else 0)
  double w9;                 // DimStr 10 (driver only, else 0)
};

// The label of a posture value (DimStr index) in the steps and messages;
// the pedal plane's for a passenger too ("" for no value).
const char* ZR_2DMWIZ_dim_label(int index);

// Fills the record from the application's texts, each evaluated in the work
// part (a text that does not evaluate counts as 0; a failing host service
// is raised).
void ZR_2DMWIZ_read_posture_values(Corvane::ZR_2DMWIZ_app* app, ZR_2dm_posture_values_s* values);

// The standard size's segment lengths in millimetres (order of UsrPara:
// leg, thigh, forearm, arm, torso, shoulder to hip, hand minus hand grip,
// hand) from the host's rule function, through a dynamic rule that is
// undone again: the part is left as it was. `count` is 0 when the host has
// no table for the size. The caller frees `lengths` with SM_free. Returns
// 0; a failing host call is raised with the part as it was.
int ZR_2DMWIZ_query_segment_lengths(int standard, int percOption, int* count, double** lengths);

// The eight segment lengths of the application's size in part units: the
// user-defined size as it is, a standard size queried and converted from
// millimetres. Missing lengths are 0; `found` tells whether the query gave
// any.
std::vector<double> ZR_2DMWIZ_segment_lengths_in_part_units(Corvane::ZR_2DMWIZ_app* app, bool* found = nullptr);

// Runs validateDim on the listed DimStr indexes in order and sets the
// step's check result: false at the first value refused.
bool ZR_2DMWIZ_validate_step_dims(Corvane::ZR_2DMWIZ_app* app, Corvane::ZR_WIZ_design_step* step,
                                  const int* indexes, int count);

// The step points in absolute coordinates, from the texts.
void ZR_2DMWIZ_ask_sgrp_point(Corvane::ZR_2DMWIZ_app* app, double point[3]);
void ZR_2DMWIZ_ask_ahp_point(Corvane::ZR_2DMWIZ_app* app, double point[3]);
void ZR_2DMWIZ_ask_swc_point(Corvane::ZR_2DMWIZ_app* app, double point[3]);
// Stores a point given in the vehicle coordinate system into the texts
// ("%f"): the SgRP's x, y, z; the heel point's x and z; the steering wheel
// centre as L11 and H17 from the heel point.
void ZR_2DMWIZ_set_sgrp_point(Corvane::ZR_2DMWIZ_app* app, const double point[3]);
void ZR_2DMWIZ_set_ahp_point(Corvane::ZR_2DMWIZ_app* app, const double point[3]);
void ZR_2DMWIZ_set_swc_point(Corvane::ZR_2DMWIZ_app* app, const double point[3]);

// Asks for the step's point with the point dialog, starting at its current
// position; a cancelled dialog changes nothing.
void ZR_2DMWIZ_pick_sgrp_point(Corvane::ZR_WIZ_design_step* step);
void ZR_2DMWIZ_pick_ahp_point(Corvane::ZR_WIZ_design_step* step);
void ZR_2DMWIZ_pick_swc_point(Corvane::ZR_WIZ_design_step* step);
