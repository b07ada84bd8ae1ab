// The H-point design record's defaults, the two rule writers that store it
// (the H-point design tool's own instance and the occupant packaging
// instance), the reader that fills it from an instance, and small queries on
// an H-point instance: leg display geometry, output geometry, member test.
#pragma once

#include <memory>

#include "foundation/zrint_util_select.h"
#include "host/hpd_record.h"
#include "host/model.h"

// Rule classes the writers write.
#define ZR_HPD_RULE_CLASS "%kz_zr_H_point_design_tool"
#define ZR_HPD_OCCUPANT_RULE_CLASS "%kz_zr_occupant_packaging"
#define ZR_HPD_LEG_RULE_CLASS "%hpd_leg"

// Codes ZR_HPD_create_hpd_rule raises when an input expression cannot be
// created; the tool's model update maps each back to the step owning it.
enum ZR_HPD_expression_error {
  ZR_HPD_ERR_AHP_X = 3772103,
  ZR_HPD_ERR_AHP_Y = 3772104,
  ZR_HPD_ERR_AHP_Z = 3772105,
  ZR_HPD_ERR_SGRP_X = 3772106,
  ZR_HPD_ERR_SGRP_Y = 3772107,
  ZR_HPD_ERR_SGRP_Z = 3772108,
  ZR_HPD_ERR_SEAT_HEIGHT = 3772109,
  ZR_HPD_ERR_PASS_AHP_X = 3772112,
  ZR_HPD_ERR_PASS_AHP_Y = 3772113,
  ZR_HPD_ERR_PASS_AHP_Z = 3772114,
  ZR_HPD_ERR_BACK_ANGLE = 3772123,
  ZR_HPD_ERR_ANKLE_ANGLE = 3772126,
  ZR_HPD_ERR_SHOE_ANGLE = 3772127,
  ZR_HPD_ERR_PASS_SHOE_ANGLE = 3772128,
  ZR_HPD_ERR_UPPER_LEG = 3772133,
  ZR_HPD_ERR_LOWER_LEG = 3772134,
  ZR_HPD_ERR_LUMBAR_SUPPORT = 3772135,
  ZR_HPD_ERR_CUSHION_ANGLE = 3772136,
  ZR_HPD_ERR_PV_ANGLE = 3772137,
  ZR_HPD_ERR_LATERAL_OFFSET = 3772138,
  ZR_HPD_ERR_ADJUST_VARIABLE = 3772139,
  ZR_HPD_ERR_2ND_AHP_X = 3772140,
  ZR_HPD_ERR_2ND_AHP_Y = 3772141,
  ZR_HPD_ERR_2ND_AHP_Z = 3772142,
  ZR_HPD_ERR_2ND_SHOE_ANGLE = 3772143,
  ZR_HPD_ERR_LT_AHP_X = 3772144,
  ZR_HPD_ERR_LT_AHP_Y = 3772145,
  ZR_HPD_ERR_LT_AHP_Z = 3772146,
  ZR_HPD_ERR_LT_SHOE_ANGLE = 3772147,
};

// Modes of the occupant packaging writer.
enum {
  ZR_HPD_OCC_FROM_VEHICLE_SHEET = 0,  // a spreadsheet row of the vehicle packaging wizard
  ZR_HPD_OCC_FROM_OCCUPANT_SHEET = 1, // the occupant packaging wizard's own spreadsheet path
  ZR_HPD_OCC_FROM_HPD_TOOL = 2,       // the H-point design tool run from the occupant packaging wizard
};

// Zeroes the record and sets its defaults (every tag list empty, floor type 2
// for all three shoes, lock type 1, SgRP by dimensions, move-along set, ...).
void ZR_HPD_init_values(HPD_apf_values_s* values);
// Releases what the record owns (its tag arrays and the adjustable-variable
// text) and leaves those fields empty; the record itself stays the caller's.
void ZR_HPD_free_values(HPD_apf_values_s* values);
// A record in host memory with what it owns, released when the holder goes
// (also when a host error leaves the scope).
struct ZR_HPD_values_free {
  void operator()(HPD_apf_values_s* values) const noexcept;
};
using ZR_HPD_values_ptr = std::unique_ptr<HPD_apf_values_s, ZR_HPD_values_free>;
// A new record in host memory, set as ZR_HPD_init_values sets it.
ZR_HPD_values_ptr ZR_HPD_new_values();

// Writes the %kz_zr_H_point_design_tool instance `name` under "root:"
// (replacing one of that name) and updates the model. Returns the rule
// engine's creation result. An input expression that cannot be created
// raises its ZR_HPD_ERR_* code (after the expression error dialog); any host
// error undoes the write and is raised again.
int ZR_HPD_create_hpd_rule(HPD_apf_values_s* values, const char* name);
// Writes the %kz_zr_occupant_packaging instance `name` (mode ZR_HPD_OCC_*).
// Modes 1 and 2 end with a model update. Sets no undo mark: the caller holds
// one. An adjustable-variable expression that cannot be created is left out
// of the instance and reported in the status area. Returns 0.
int ZR_HPD_create_occupant_packaging_rule(int mode, HPD_apf_values_s* values, const char* name);
// Fills the record from the instance `name` (either class). In expression
// mode (valueMode false) the texts receive the instance's input expressions,
// in value mode its computed values. Returns 1, the record untouched, when
// there is no such instance; else 0.
int ZR_HPD_read_rule_values(bool valueMode, const char* name, HPD_apf_values_s* values);

// Display geometry of one leg of the instance `name`: leg 0 right, 1 left,
// 2 second right, 3 centre, 4 second centre. The outputs start as 0, null
// and false; the array is host memory (SM_free).
void ZR_HPD_ask_leg_geometry(const char* name, int leg, int* count, tag_t** objects, bool* isLeg);
// True when the instance a path names ("root:NAME:...:") has the member, by
// its class or as a parameter of its own.
bool ZR_HPD_rule_has_member(const char* instancePath, const char* member);
// True when the object is one of the instance's "Output_Geometry" objects.
bool ZR_HPD_is_output_geometry(tag_t object, const char* name);
