// The map between the H-point design tool's groups and the design record:
// filled from the groups before every write, and written back into the
// groups when an existing instance is edited. One file so that both
// directions follow one table.
#include <cstdio>
#include <cstring>

#include "host/hpd_record.h"
#include "host/memory.h"
#include "hpoint/zr_hpd_record.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hpdwiz_init.h"
#include "hpoint/zr_hpdwiz_occ.h"
#include "hpoint/zr_hpdwiz_sgrp.h"
#include "hpoint/zr_hpdwiz_shoe.h"
#include "hpoint/zr_hpdwiz_target.h"

namespace Corvane {

namespace {

// A text and its value into the record's text and value fields.
void take(char text[HPD_TEXT_SIZE], double* value, const char* fromText, double fromValue) {
  // snprintf cuts the text to HPD_TEXT_SIZE - 1 characters and always ends it with a terminator. A
  // null value pointer stores only the text; FillRecord relies on this for the SgRP arclength,
  // whose slot in its value table is null.
  std::snprintf(text, HPD_TEXT_SIZE, "%s", fromText);
  if (value) *value = fromValue;
}

// Replaces a record's object list by a copy of a group's.
void copyTags(int* count, tag_t** tags, int n, const tag_t* from) {
  // The record owns its list, so the old list is freed before the copy. The count is stored even
  // when it is zero or below; in that case the list stays null. `from` must hold at least n tags.
  SM_free(*tags);
  *tags = nullptr;
  *count = n;
  if (n <= 0) return;
  *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * n));
  std::memcpy(*tags, from, sizeof(tag_t) * n);
}

// The shoe values a passenger right, left or second right shoe group holds.
void fillShoe(ZR_HPDWIZ_shoe_group* g, HPD_apf_shoe_values_s* shoe, bool withAnkle) {
  // Options 0 and 1 and parameters 0 to 4 use the same indices that restoreShoe writes back, so a
  // fill followed by a restore returns the same values to the same slots.
  g->askOption(0, &shoe->use_bof);
  g->askOption(1, &shoe->floor_type);
  int n = 0;
  tag_t* tags = nullptr;
  // The group hands back its own list. The list is copied into the record and then freed, and the
  // same variables are reused for the floor geometry.
  g->askBOFGeometry(&n, &tags);
  copyTags(&shoe->n_bof_geometry, &shoe->bof_geometry, n, tags);
  SM_free(tags);
  g->askFloorGeometry(&n, &tags);
  copyTags(&shoe->n_floor_geometry, &shoe->floor_geometry, n, tags);
  SM_free(tags);
  char text[133];
  double value = 0;
  g->askParamStr(0, text, &value);
  take(shoe->shoe_angle_str, &shoe->shoe_angle, text, value);
  // Parameter 1 is the ankle angle and is read only on request. FillRecord asks for it for the
  // right shoe group but not for the second or left shoe groups.
  if (withAnkle) {
    g->askParamStr(1, text, &value);
    take(shoe->ankle_angle_str, &shoe->ankle_angle, text, value);
  }
  // Parameters 2, 3 and 4 go to heel_point x, y and z, in both text and value.
  for (int i = 0; i < 3; ++i) {
    g->askParamStr(2 + i, text, &value);
    take(shoe->heel_point_str[i], &shoe->heel_point[i], text, value);
  }
  g->ask_shoe_FRP_Point_tag(&shoe->heel_point_object);
  g->askBOFGeometry_collector(&shoe->bof_geometry_collector);
  g->askFloorGeometry_collector(&shoe->floor_geometry_collector);
}

// Mirrors fillShoe index for index: options 0 and 1, parameter 0, parameter 1 when withAnkle is
// set, parameters 2 to 4, then the heel point object and both collectors.
void restoreShoe(ZR_HPDWIZ_shoe_group* g, const HPD_apf_shoe_values_s& shoe, bool withAnkle) {
  g->setOption(0, shoe.use_bof);
  g->setOption(1, shoe.floor_type);
  g->setBOFGeometry(shoe.n_bof_geometry, shoe.bof_geometry);
  g->setFloorGeometry(shoe.n_floor_geometry, shoe.floor_geometry);
  g->setParamStr(0, shoe.shoe_angle_str);
  if (withAnkle) g->setParamStr(1, shoe.ankle_angle_str);
  for (int i = 0; i < 3; ++i) g->setParamStr(2 + i, shoe.heel_point_str[i]);
  g->set_shoe_FRP_Point_tag(shoe.heel_point_object);
  g->setBOFGeometry_collector(shoe.bof_geometry_collector);
  g->setFloorGeometry_collector(shoe.floor_geometry_collector);
}

}  // namespace

void ZR_HPDWIZ_app::FillRecord(HPD_apf_values_s* r) {
  // The version is written on every fill, whatever the record held before.
  r->algorithm_version = 2;
  ZR_HPDWIZ_init_group* init = askInitGroup();
  init->askSeatPosition(&r->seating_position);
  init->askVehicleClass(&r->vehicle_class);
  init->askMaleFemaleRatio(&r->male_female_ratio);
  init->askLegType(&r->leg_length_type);
  char text[133];
  double value = 0;
  init->askLegLengthStr(0, text, &value);
  take(r->value_str[HPD_TEXT_UPPER_LEG], &r->upper_leg_length, text, value);
  init->askLegLengthStr(1, text, &value);
  take(r->value_str[HPD_TEXT_LOWER_LEG], &r->lower_leg_length, text, value);
  // Target value i is paired with its record field and its text slot: 0 back angle, 1 lumbar
  // support, 2 cushion angle, 3 plan-view angle.
  double* targets[4] = {&r->back_angle, &r->lumbar_support, &r->cushion_angle, &r->pv_angle};
  const int targetText[4] = {HPD_TEXT_BACK_ANGLE, HPD_TEXT_LUMBAR_SUPPORT, HPD_TEXT_CUSHION_ANGLE, HPD_TEXT_PV_ANGLE};
  for (int i = 0; i < 4; ++i) {
    askTargetGroup()->askTargetValueStr(i, text, &value);
    take(r->value_str[targetText[i]], targets[i], text, value);
  }
  HPD_apf_shoe_values_s& right = r->right_shoe;
  // With seating position 0, the occupant group supplies the right shoe: its AHP point becomes the
  // heel point object and its pedal geometry fills the BOF slots. With any other position, the
  // right and second shoe groups supply it.
  if (r->seating_position == 0) {
    ZR_HPDWIZ_occ_group* occ = askOccGroup();
    occ->askOption(0, &r->occ_position_method);
    occ->ask_AHP_Point_tag(&right.heel_point_object);
    int n = 0;
    tag_t* tags = nullptr;
    occ->askPedalGeometry(&n, &tags);
    copyTags(&right.n_bof_geometry, &right.bof_geometry, n, tags);
    SM_free(tags);
    occ->askOption(1, &right.use_bof);
    occ->askOption(2, &right.floor_type);
    occ->askOption(3, &r->clear_interference);
    occ->askOption(4, &r->lock_type);
    occ->askOption(5, &r->use_adjust_variable);
    occ->askOption(6, &r->associated_pv_angle);
    // This must follow the target loop. When associated_pv_angle is 1, occupant parameter 1
    // overwrites the plan-view text and value that the loop stored.
    if (r->associated_pv_angle == 1) {
      occ->askParamStr(1, text, &value);
      take(r->value_str[HPD_TEXT_PV_ANGLE], &r->pv_angle, text, value);
    }
    occ->askParamStr(0, text, &value);
    take(right.shoe_angle_str, &right.shoe_angle, text, value);
    occ->askParamStr(2, text, &value);
    take(right.ankle_angle_str, &right.ankle_angle, text, value);
    // Occupant parameters 4, 3 and 5 hold the AHP x, y and z. SetValuesFromRecord writes
    // heel_point_str[0] to 4, [1] to 3 and [2] to 5, so the two directions agree.
    const int ahp[3] = {4, 3, 5};  // x, y, z
    for (int i = 0; i < 3; ++i) {
      occ->askParamStr(ahp[i], text, &value);
      take(right.heel_point_str[i], &right.heel_point[i], text, value);
    }
    occ->askParamStr(6, text, &value);
    // The lateral offset text is kept in the right shoe, while its value is kept at the top level
    // of the record.
    take(right.lateral_offset_str, &r->lateral_offset, text, value);
    occ->askFloorGeometry(&n, &tags);
    copyTags(&right.n_floor_geometry, &right.floor_geometry, n, tags);
    SM_free(tags);
    occ->askVariableKind(&r->variable_type);
    char* adjust = nullptr;
    occ->askAdjustVariable(&adjust);
    // The old string is freed before it is replaced. A null variable is stored as a copy of an
    // empty string, so after this branch the field is never null.
    SM_free(r->adjust_variable_str);
    r->adjust_variable_str = SM_string_copy(adjust ? adjust : "");
    occ->askPedalGeometry_collector(&right.bof_geometry_collector);
    occ->askFloorGeometry_collector(&right.floor_geometry_collector);
  } else {
    fillShoe(askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP), &right, true);
    int add = 0;
    askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP)->askOption(4, &add);
    // Only an option value of exactly 1 counts as adding the second leg. The second shoe is filled
    // whether or not it is added.
    r->add_second_right_leg = add == 1;
    fillShoe(askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP), &r->second_right_shoe, false);
  }
  ZR_HPDWIZ_shoe_group* left = askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP);
  int position = 0;
  left->askOption(2, &position);
  r->position_left_shoe = position == 1;
  left->askOption(3, &r->copy_right_shoe_orientation);
  fillShoe(left, &r->left_shoe, false);

  // Picks the SgRP group whose values reach the record. The main group is used only when seating
  // position and position method are both 0. For example, seating 0 with method 1 reads the
  // pre-SgRP group.
  int sgrpGroup = (r->seating_position != 0 || r->occ_position_method != 0) ? ZR_HPDWIZ_PRE_SGRP_GROUP
                                                                           : ZR_HPDWIZ_SGRP_GROUP;
  ZR_HPDWIZ_sgrp_group* sgrp = askSgrpGroup(sgrpGroup);
  sgrp->askMoveAlong(&r->move_along);
  // Index i fills text slot HPD_TEXT_SGRP_ARCLENGTH + i. The six text slots must therefore follow
  // each other in this order: arclength, SgRP x, y, z, seat height, distance off. The arclength
  // has no value field, so its pointer is null.
  double* values[6] = {nullptr, &r->sgrp[0], &r->sgrp[1], &r->sgrp[2], &r->seat_height, &r->distance_off};
  for (int i = 0; i < 6; ++i) {
    sgrp->askParamStr(i, text, &value);
    take(r->value_str[HPD_TEXT_SGRP_ARCLENGTH + i], values[i], text, value);
  }
  sgrp->ask_SGRP_Point_tag(&r->sgrp_point);
  sgrp->askSelectSgrpType(&r->sgrp_type);
}

void ZR_HPDWIZ_app::RestoreShoeValues(int group, const HPD_apf_values_s* r) {
  const bool second = group == ZR_HPDWIZ_SECOND_SHOE_GROUP;
  // Any group other than the left or second shoe group reads the right shoe. The ankle angle is
  // restored for every group except the second one.
  const HPD_apf_shoe_values_s& shoe =
      group == ZR_HPDWIZ_LEFT_SHOE_GROUP ? r->left_shoe : second ? r->second_right_shoe : r->right_shoe;
  restoreShoe(askShoeGroup(group), shoe, !second);
}

void ZR_HPDWIZ_app::SetValuesFromRecord(const HPD_apf_values_s* r) {
  setVehicleCsys(const_cast<double*>(r->frame_origin), const_cast<double*>(r->frame_matrix));
  ZR_HPDWIZ_init_group* init = askInitGroup();
  init->setSeatPosition(r->seating_position);
  init->setVehicleClass(r->vehicle_class);
  init->setMaleFemaleRatio(r->male_female_ratio);
  init->setLegType(r->leg_length_type);
  init->setLegLengthStr(0, r->value_str[HPD_TEXT_UPPER_LEG]);
  init->setLegLengthStr(1, r->value_str[HPD_TEXT_LOWER_LEG]);
  const int targetText[4] = {HPD_TEXT_BACK_ANGLE, HPD_TEXT_LUMBAR_SUPPORT, HPD_TEXT_CUSHION_ANGLE, HPD_TEXT_PV_ANGLE};
  for (int i = 0; i < 4; ++i) askTargetGroup()->setTargetValueStr(i, r->value_str[targetText[i]]);

  const HPD_apf_shoe_values_s& right = r->right_shoe;
  // The occupant group is restored from the right shoe for every seating position, unlike
  // FillRecord, which reads it only for position 0.
  ZR_HPDWIZ_occ_group* occ = askOccGroup();
  occ->setOption(0, r->occ_position_method);
  occ->set_AHP_Point_tag(right.heel_point_object);
  occ->setPedalGeometry(right.n_bof_geometry, right.bof_geometry);
  occ->setOption(1, right.use_bof);
  occ->setOption(2, right.floor_type);
  occ->setOption(3, r->clear_interference);
  occ->setOption(4, r->lock_type);
  occ->setOption(5, r->use_adjust_variable);
  occ->setOption(6, r->associated_pv_angle);
  occ->setParamStr(0, right.shoe_angle_str);
  occ->setParamStr(2, right.ankle_angle_str);
  occ->setParamStr(3, right.heel_point_str[1]);
  occ->setParamStr(4, right.heel_point_str[0]);
  occ->setParamStr(5, right.heel_point_str[2]);
  // The plan-view text goes to occupant parameter 1 whatever associated_pv_angle holds.
  occ->setParamStr(1, r->value_str[HPD_TEXT_PV_ANGLE]);
  occ->setParamStr(6, right.lateral_offset_str);
  occ->setFloorGeometry(right.n_floor_geometry, right.floor_geometry);
  occ->setPedalGeometry_collector(right.bof_geometry_collector);
  occ->setFloorGeometry_collector(right.floor_geometry_collector);
  // The variable kind and adjust variable are written only for position method 1. A null string is
  // passed on as an empty one.
  if (r->occ_position_method == 1) {
    occ->setVariableKind(r->variable_type);
    occ->setAdjustVariable(r->adjust_variable_str ? r->adjust_variable_str : "");
    occ->setOption(5, r->use_adjust_variable);
  }

  // The right shoe group is restored in every case, with the ankle angle included.
  restoreShoe(askShoeGroup(ZR_HPDWIZ_RIGHT_SHOE_GROUP), right, true);
  ZR_HPDWIZ_shoe_group* left = askShoeGroup(ZR_HPDWIZ_LEFT_SHOE_GROUP);
  left->setOption(2, r->position_left_shoe ? 1 : 0);
  left->setOption(3, r->copy_right_shoe_orientation);
  // Option 4 of the left group and option 4 of the second group both receive add_second_right_leg.
  left->setOption(4, r->add_second_right_leg ? 1 : 0);
  restoreShoe(left, r->left_shoe, true);
  // The second shoe group is restored only for seating position 1.
  if (r->seating_position == 1) {
    ZR_HPDWIZ_shoe_group* second = askShoeGroup(ZR_HPDWIZ_SECOND_SHOE_GROUP);
    second->setOption(4, r->add_second_right_leg ? 1 : 0);
    restoreShoe(second, r->second_right_shoe, false);
  }
  // FillRecord reads only one SgRP group, so both groups get the same record values here. The main
  // group takes six parameters, ending with the distance off at index 5. The pre-SgRP group takes
  // the first five.
  for (int g : {ZR_HPDWIZ_SGRP_GROUP, ZR_HPDWIZ_PRE_SGRP_GROUP}) {
    ZR_HPDWIZ_sgrp_group* sgrp = askSgrpGroup(g);
    sgrp->setMoveAlong(r->move_along);
    int count = g == ZR_HPDWIZ_SGRP_GROUP ? 6 : 5;
    for (int i = 0; i < count; ++i) sgrp->setParamStr(i, r->value_str[HPD_TEXT_SGRP_ARCLENGTH + i]);
    sgrp->set_SGRP_Point_tag(r->sgrp_point);
    sgrp->setSelectSgrpType(r->sgrp_type);
  }
}

}  // namespace Corvane
