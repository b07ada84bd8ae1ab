// Defaults of a new H-point design, read from the host's general vehicle
// defaults for a vehicle class and from the tool's customer defaults; the
// zeroing of navigator action records; and the selection-change query.
#include "hpoint/zr_hpd_defaults.h"

#include <cstring>

#include "host/defaults.h"
#include "host/error.h"
#include "host/memory.h"
#include "hpoint/zr_hpdwiz_navigator.h"

void ZR_HPD_read_default_values(ZR_HPD_default_values_s* values, int vehicleClass) {
  ZR_default_value_s general;
  std::memset(&general, 0, sizeof general);
  // A design never starts from zeroed defaults.
  if (int rc = ZR_read_general_default_value(&general)) ERROR_raise(rc);
  if (int rc = ZR_reset_general_default_value_by_vehicle_class(vehicleClass, &general)) ERROR_raise(rc);

  values->back_angle = general.back_angle;
  values->seat_height = general.seat_height;
  values->sgrp_y = general.sgrp[1];
  values->sgrp_x = general.sgrp[0];
  values->sgrp_z = general.sgrp[2];
  values->lumbar_support = general.lumbar_support;
  values->cushion_angle = general.cushion_angle;
  values->heel_z = general.heel_z;
  values->heel_x = general.heel_x;
  values->heel_y = general.heel_y;
  // The host numbers seats from 1, the driver's being 1.
  values->seating_position = general.seat_position != 1 ? 1 : 0;
  values->vehicle_class = general.vehicle_class;
  values->male_female_ratio = general.male_female_ratio;

  int legLengthType = 0, method = 0;
  double pvAngle = 0.0;
  unsigned char moveAlong = 0;
  values->leg_length_type =
      ZR_DEFFILE_read_value(nullptr, ZR_HPD_LEG_LENGTH_TYPE_KEY, ZR_DEFFILE_INTEGER, &legLengthType) == 0
          ? legLengthType
          : 0;
  values->occ_position_method =
      ZR_DEFFILE_read_value(nullptr, ZR_HPD_OCC_POSITION_METHOD_KEY, ZR_DEFFILE_INTEGER, &method) == 0 ? method : 0;
  values->pv_angle = ZR_DEFFILE_read_value(nullptr, ZR_HPD_PV_ANGLE_KEY, ZR_DEFFILE_REAL, &pvAngle) == 0 ? pvAngle : 0.0;
  values->move_along =
      ZR_DEFFILE_read_value(nullptr, ZR_HPD_MOVE_ALONG_SGRP_CURVE_KEY, ZR_DEFFILE_LOGICAL, &moveAlong) == 0
          ? (moveAlong ? 1 : 0)
          : 0;

  if (values->seating_position != 0) {
    values->pv_angle = 0.0;
    values->move_along = 0;
  }
}

void ZR_HPD_init_mb3_action(ZR_HPDWIZ_nav_action_data* action) { std::memset(action, 0, sizeof *action); }

namespace {

void listTags(SEL_list_p list, int* count, tag_t** tags) {
  *count = 0;
  *tags = nullptr;
  if (!list) return;
  if (int rc = SEL_ask_num_objects_in_list(list, count)) ERROR_raise(rc);
  if (*count > 0) {
    if (int rc = SEL_ask_tags_in_list(list, tags)) ERROR_raise(rc);
  }
}

}  // namespace

void ZR_ask_selected_and_deselected_objects(SEL_selection_p selection, int* numSelected, tag_t** selected,
                                            int* numDeselected, tag_t** deselected) {
  listTags(selection ? SEL_ask_selected_objects(selection) : nullptr, numSelected, selected);
  listTags(selection ? SEL_ask_deselected_objects(selection) : nullptr, numDeselected, deselected);
}
