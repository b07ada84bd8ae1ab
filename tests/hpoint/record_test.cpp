// Tests of the H-point design record and its rule instances: the record's
// defaults, the tool writer's decision table (which inputs become "_exp_v1"
// expressions and which plain numbers) as golden parameter texts, its error
// codes and undo, the occupant packaging writer, reading instances back in
// expression and value mode, and the leg, member and output-geometry queries.
#include "hpoint/zr_hpd_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/expr.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/memory.h"

namespace record_test {

using Lines = std::vector<std::string>;

// Copies value into a fixed text field of the record, cut to HPD_TEXT_SIZE bytes including the
// terminating zero.
void setText(char* text, const char* value) { std::snprintf(text, HPD_TEXT_SIZE, "%s", value); }

// Each test gets a fresh session, a part "hpd" in units 0, and rec initialised with algorithm
// version 2.
class HpdRecord : public ::testing::Test {
 protected:
  void SetUp() override { startPart(0); }
  // Frees the texts and lists the record owns.
  void TearDown() override { ZR_HPD_free_values(&rec); }

  void startPart(int units) {
    // Frees before ZR_HPD_init_values overwrites the pointers, so case loops that call startPart
    // per case do not lose the previous case's allocations. The first call sees rec zeroed by its
    // initializer.
    ZR_HPD_free_values(&rec);
    host::resetSession();
    part = host::newPart("hpd", units);
    KBL_init_part(part);
    ZR_HPD_init_values(&rec);
    // The expected parameter texts below show the tool's writer putting this value into
    // Algorithm_version.
    rec.algorithm_version = 2;
  }

  // Adds a named entity to `in`, or to the fixture's part when `in` is NULL_TAG. Extractions are
  // found again by name.
  tag_t object(const char* name, int type, int subtype = 0, tag_t in = NULL_TAG) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.name = name;
    return host::addObject(in ? in : part, e);
  }

  // Null when the work part has no instance of that name.
  static const host::RuleInstance* instance(const char* name) { return host::findRule(host::session().model.workPart, name); }

  // "name=value" of every parameter, one a line.
  static std::string params(const char* name) {
    const host::RuleInstance* inst = instance(name);
    // A missing instance compares as "<no instance>", so a text comparison fails readably.
    if (!inst) return "<no instance>";
    std::string s;
    for (const host::RuleParam& q : inst->params) s += q.name + "=" + q.value + "\n";
    return s;
  }
  // The names of the parameters that are among `wanted`, in written order.
  static std::string names(const char* name, const std::set<std::string>& wanted) {
    std::string s;
    for (const host::RuleParam& q : instance(name)->params)
      if (wanted.count(q.name)) s += (s.empty() ? "" : " ") + q.name;
    return s;
  }
  // Points into the instance's parameter list; null when the name is absent.
  static const std::string* param(const char* inst, const char* name) {
    for (const host::RuleParam& q : instance(inst)->params)
      if (q.name == name) return &q.value;
    return nullptr;
  }
  // The formula of the expression an expression parameter names.
  static std::string formula(const char* inst, const char* name) {
    // The parameter's value is the expression's name, and the formula comes from the work part's
    // expressions.
    const std::string* v = param(inst, name);
    if (!v) return "<no parameter>";
    auto& exprs = host::workPart().expressions;
    auto it = exprs.find(*v);
    return it == exprs.end() ? "<no expression>" : it->second.formula;
  }
  // Each entry is the line list of one message with this title, in transcript order.
  static std::vector<Lines> messages(const char* title) {
    std::vector<Lines> all;
    for (const auto& e : host::session().transcript)
      if (e.contains("message") && e["message"] == title) all.push_back(e["lines"].get<Lines>());
    return all;
  }

  void setTags(int* count, tag_t** tags, std::vector<tag_t> list) {
    // Frees the old list, then allocates one slot more than the count, so even an empty list gets
    // an allocation. The record owns the result.
    SM_free(*tags);
    *count = static_cast<int>(list.size());
    *tags = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * (list.size() + 1)));
    for (std::size_t i = 0; i < list.size(); ++i) (*tags)[i] = list[i];
  }

  tag_t part = NULL_TAG;
  // Value-initialised so the first startPart frees zeroed pointers.
  HPD_apf_values_s rec{};
};

// ---------------------------------------------------------------------------
// The record's defaults.

TEST_F(HpdRecord, InitValuesSetsTheDocumentedDefaults) {
  HPD_apf_values_s v;
  // Filled with a non-zero byte first, so every field checked below must have been written by
  // ZR_HPD_init_values.
  std::memset(&v, 0x5a, sizeof v);
  ZR_HPD_init_values(&v);
  EXPECT_EQ(v.algorithm_version, 0);
  for (double x : v.frame_origin) EXPECT_EQ(x, 0.0);
  for (double x : v.frame_matrix) EXPECT_EQ(x, 0.0);
  EXPECT_EQ(v.lower_leg_length, 400.0);
  EXPECT_EQ(v.upper_leg_length, 445.0);
  EXPECT_EQ(v.seat_height, 0.0);
  EXPECT_EQ(v.distance_off, 0.0);
  EXPECT_EQ(v.leg_length_type, 0);
  EXPECT_EQ(v.seating_position, 0);
  EXPECT_EQ(v.back_angle, 22.0);
  EXPECT_EQ(v.cushion_angle, 0.0);
  EXPECT_EQ(v.lumbar_support, 0.0);
  EXPECT_EQ(v.pv_angle, 0.0);
  EXPECT_FALSE(v.position_left_shoe);
  EXPECT_FALSE(v.add_second_right_leg);
  EXPECT_EQ(v.occ_position_method, 0);
  EXPECT_EQ(v.sgrp_point, NULL_TAG);
  EXPECT_EQ(v.sgrp_type, 1);
  EXPECT_EQ(v.move_along, 1);
  EXPECT_EQ(v.copy_right_shoe_orientation, 0);
  EXPECT_EQ(v.use_adjust_variable, 0);
  EXPECT_EQ(v.variable_type, 1);
  EXPECT_EQ(v.lock_type, 1);
  EXPECT_EQ(v.adjust_variable, 800.0);
  EXPECT_STREQ(v.adjust_variable_str, "800.0");
  EXPECT_STREQ(v.reserved_str, "250");
  EXPECT_EQ(v.seat_track_travel, 120.0);
  EXPECT_EQ(v.dpoint_floor_distance, 285.0);
  // The twelve value texts: the two leg lengths as whole numbers, the back angle as "22.0", the
  // rest as "0.0".
  const char* texts[12] = {"445", "400", "22.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"};
  for (int i = 0; i < 12; ++i) EXPECT_STREQ(v.value_str[i], texts[i]) << i;
  // The three shoes start alike.
  for (const HPD_apf_shoe_values_s* s : {&v.right_shoe, &v.left_shoe, &v.second_right_shoe}) {
    EXPECT_EQ(s->ankle_angle, 0.0);
    EXPECT_EQ(s->shoe_angle, 51.0);
    EXPECT_STREQ(s->shoe_angle_str, "90.0");  // not a copy of the number
    EXPECT_STREQ(s->ankle_angle_str, "51.0");
    EXPECT_STREQ(s->lateral_offset_str, "0.0");
    EXPECT_EQ(s->host_value_3, 325.0);
    EXPECT_TRUE(s->host_flag);
    EXPECT_EQ(s->floor_type, 2);
    EXPECT_EQ(s->n_floor_geometry, 0);
    EXPECT_EQ(s->floor_geometry, nullptr);
    EXPECT_EQ(s->n_bof_geometry, 0);
    EXPECT_EQ(s->bof_geometry, nullptr);
    EXPECT_EQ(s->heel_point_object, NULL_TAG);
    EXPECT_EQ(s->use_bof, 0);
    for (const auto& t : s->heel_point_str) EXPECT_STREQ(t, "0.0");
  }
  ZR_HPD_free_values(&v);
  // Freeing also nulls the owned adjustable-variable text.
  EXPECT_EQ(v.adjust_variable_str, nullptr);
}

// ---------------------------------------------------------------------------
// The tool's writer: whole instances.

TEST_F(HpdRecord, DriverForwardInstanceGolden) {
  // Forward driver: the ankle is given as a number and the shoe angle as a text formula.
  rec.right_shoe.ankle_angle = 87.5;
  setText(rec.right_shoe.shoe_angle_str, "60+1");
  rec.sgrp[0] = 3000.0;
  rec.seat_height = 270.0;
  // 0 means the instance was created.
  EXPECT_EQ(ZR_HPD_create_hpd_rule(&rec, "hpd1"), 0);
  // Numbers are written with six decimals. An expression parameter's value is the name of its
  // expression, here equal to the parameter name. adjust_variable keeps the text "800.0" as typed.
  EXPECT_EQ(params("hpd1"),
            "Algorithm_version=2\n"
            "seating_position=0\n"
            "vehicle_class=0\n"
            "male_female_ratio=0\n"
            "UI_leg_length_type=0\n"
            "upper_leg_length=445.000000\n"
            "lower_leg_length=400.000000\n"
            "back_angle_exp_v1=back_angle_exp_v1\n"
            "lumbar_support_exp_v1=lumbar_support_exp_v1\n"
            "cushion_angle_exp_v1=cushion_angle_exp_v1\n"
            "target_pv_angle=0.000000\n"
            "occ_position_method=0\n"
            "rt_use_BOF?=FALSE\n"
            "rt_shoe_floor_type=2\n"
            "rt_clear_interference?=FALSE\n"
            "rt_lock_type=1\n"
            "AssociatedPVAngle?=FALSE\n"
            "rt_shoe_angle_exp_v1=rt_shoe_angle_exp_v1\n"
            "pv_angle_exp_v1=pv_angle_exp_v1\n"
            "rt_ankle_angle=87.500000\n"
            "rt_ahp_x_exp_v1=rt_ahp_x_exp_v1\n"
            "rt_ahp_y_exp_v1=rt_ahp_y_exp_v1\n"
            "rt_ahp_z_exp_v1=rt_ahp_z_exp_v1\n"
            "rt_lateral_offset=0.000000\n"
            "rt_BOF_geometry={}\n"
            "rt_BOF_geometry_collector={}\n"
            "use_variable_toggle=0\n"
            "variable_type=1\n"
            "adjust_variable=800.0\n"
            "is_copy_right_shoe_orientation=0\n"
            "lt_use_BOF?=FALSE\n"
            "lt_shoe_floor_type=2\n"
            "position_left_shoe?=FALSE\n"
            "lt_shoe_angle=51.000000\n"
            "lt_ahp_x=0.000000\n"
            "lt_ahp_y=0.000000\n"
            "lt_ahp_z=0.000000\n"
            "lt_BOF_geometry={}\n"
            "lt_BOF_geometry_collector={}\n"
            "UI_move_along_SgRP_curve?=TRUE\n"
            "UI_SgRP_arclength=0.000000\n"
            "UI_distance_off=0.000000\n"
            "input_sgrp_x=3000.000000\n"
            "input_sgrp_y=0.000000\n"
            "input_sgrp_z=0.000000\n"
            "seat_height_exp_v1=seat_height_exp_v1\n"
            "select_sgrp_type=1\n"
            "Invoke_UI?=True\n"
            "inTree?=FALSE\n");
  EXPECT_EQ(formula("hpd1", "rt_shoe_angle_exp_v1"), "60+1");
  // The back angle's default text becomes its formula.
  EXPECT_EQ(formula("hpd1", "back_angle_exp_v1"), "22.0");
  // The back and plan-view angles get the angle unit type; the lumbar support and heel coordinates
  // get length.
  EXPECT_EQ(host::workPart().expressions["back_angle_exp_v1"].unitType, "angle");
  EXPECT_EQ(host::workPart().expressions["lumbar_support_exp_v1"].unitType, "length");
  EXPECT_EQ(host::workPart().expressions["rt_ahp_x_exp_v1"].unitType, "length");
  EXPECT_EQ(host::workPart().expressions["pv_angle_exp_v1"].unitType, "angle");
  // The writer leaves no undo mark of its own.
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HpdRecord, PassengerInstanceGolden) {
  // A passenger with a second right shoe whose texts are set but whose leg is not added.
  rec.seating_position = 1;
  rec.pv_angle = 3.5;
  rec.right_shoe.ankle_angle = 92.0;
  setText(rec.second_right_shoe.shoe_angle_str, "45+5");
  setText(rec.second_right_shoe.heel_point_str[0], "10*2");
  EXPECT_EQ(ZR_HPD_create_hpd_rule(&rec, "pass"), 0);
  // With the second leg off, its texts are written as numbers: "45+5" gives rt_2nd_shoe_angle 50
  // and "10*2" gives rt_2nd_ahp_x 20. The passenger writes pv_angle plainly, the SgRP as
  // expressions, and no accelerator-shoe block.
  EXPECT_EQ(params("pass"),
            "Algorithm_version=2\n"
            "seating_position=1\n"
            "vehicle_class=0\n"
            "male_female_ratio=0\n"
            "UI_leg_length_type=0\n"
            "upper_leg_length=445.000000\n"
            "lower_leg_length=400.000000\n"
            "back_angle_exp_v1=back_angle_exp_v1\n"
            "lumbar_support_exp_v1=lumbar_support_exp_v1\n"
            "cushion_angle_exp_v1=cushion_angle_exp_v1\n"
            "target_pv_angle=3.500000\n"
            "pv_angle=3.500000\n"
            "rt_use_BOF?=FALSE\n"
            "rt_shoe_floor_type=2\n"
            "rt_ankle_angle=92.000000\n"
            "rt_shoe_angle_exp_v1=rt_shoe_angle_exp_v1\n"
            "rt_ahp_x_exp_v1=rt_ahp_x_exp_v1\n"
            "rt_ahp_y_exp_v1=rt_ahp_y_exp_v1\n"
            "rt_ahp_z_exp_v1=rt_ahp_z_exp_v1\n"
            "rt_BOF_geometry={}\n"
            "rt_BOF_geometry_collector={}\n"
            "rt_2nd_use_BOF?=FALSE\n"
            "rt_2nd_shoe_floor_type=2\n"
            "add_2nd_right_leg?=FALSE\n"
            "rt_2nd_shoe_angle=50.000000\n"
            "rt_2nd_ahp_x=20.000000\n"
            "rt_2nd_ahp_y=0.000000\n"
            "rt_2nd_ahp_z=0.000000\n"
            "rt_2nd_BOF_geometry={}\n"
            "rt_2nd_BOF_geometry_collector={}\n"
            "is_copy_right_shoe_orientation=0\n"
            "lt_use_BOF?=FALSE\n"
            "lt_shoe_floor_type=2\n"
            "position_left_shoe?=FALSE\n"
            "lt_shoe_angle=51.000000\n"
            "lt_ahp_x=0.000000\n"
            "lt_ahp_y=0.000000\n"
            "lt_ahp_z=0.000000\n"
            "lt_BOF_geometry={}\n"
            "lt_BOF_geometry_collector={}\n"
            "UI_move_along_SgRP_curve?=FALSE\n"
            "UI_SgRP_arclength=0.000000\n"
            "UI_distance_off=0.000000\n"
            "sgrp_x_exp_v1=sgrp_x_exp_v1\n"
            "sgrp_y_exp_v1=sgrp_y_exp_v1\n"
            "sgrp_z_exp_v1=sgrp_z_exp_v1\n"
            "Input_Seat_Height=0.000000\n"
            "select_sgrp_type=1\n"
            "Invoke_UI?=True\n"
            "inTree?=FALSE\n");
}

// ---------------------------------------------------------------------------
// The writer's decision table, case by case: the names written for the
// inputs a case decides.

struct DriverCase {
  const char* id;
  // method: 0 forward, 1 reverse. bof 1 uses the pedal. floor: 0 faces, 1 point, 2 dimensions.
  // lock is the reverse lock type. sgrpType: 0 by point, 1 by dimensions. The remaining fields are
  // flags.
  int method, bof, floor, lock, clear, associated, moveAlong, sgrpType, adjust;
  // The expected filtered names, space-separated, in written order.
  const char* expected;
};

// Both spellings of each input the table decides, so the filtered names show which one the writer
// chose.
const std::set<std::string> kDriverInputs = {
    "rt_shoe_angle_exp_v1", "rt_shoe_angle", "pv_angle_exp_v1", "pv_angle", "rt_ankle_angle_exp_v1",
    "rt_ankle_angle", "rt_ahp_x_exp_v1", "rt_ahp_x", "rt_ahp_y_exp_v1", "rt_ahp_y", "rt_ahp_z_exp_v1", "rt_ahp_z",
    "rt_lateral_offset_exp_v1", "rt_lateral_offset", "rt_floor_geometry", "rt_floor_geometry_collector",
    "adjust_variable_exp", "adjust_variable", "input_sgrp_x", "sgrp_x_exp_v1", "seat_height_exp_v1",
    "Input_Seat_Height", "UI_move_along_SgRP_curve?"};

TEST_F(HpdRecord, DriverDecisionTable) {
  // Forward rows: the pedal makes the shoe angle and heel x, y plain. Floor faces make heel z
  // plain and add the geometry with its collector. A floor point makes the whole heel plain and
  // adds geometry without a collector. Clear interference makes the lateral offset an expression.
  // An associated plan view makes pv_angle plain.
  const DriverCase cases[] = {
      {"forward, dimensions", 0, 0, 2, 1, 0, 0, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 "
       "rt_lateral_offset adjust_variable UI_move_along_SgRP_curve? input_sgrp_x seat_height_exp_v1"},
      {"forward, pedal, dimensions", 0, 1, 2, 1, 0, 0, 1, 1, 0,
       "rt_shoe_angle pv_angle_exp_v1 rt_ankle_angle rt_ahp_x rt_ahp_y rt_ahp_z_exp_v1 rt_lateral_offset "
       "adjust_variable UI_move_along_SgRP_curve? input_sgrp_x seat_height_exp_v1"},
      {"forward, floor faces", 0, 0, 0, 1, 0, 0, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z "
       "rt_lateral_offset rt_floor_geometry rt_floor_geometry_collector adjust_variable UI_move_along_SgRP_curve? "
       "input_sgrp_x seat_height_exp_v1"},
      {"forward, floor point", 0, 0, 1, 1, 0, 0, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset "
       "rt_floor_geometry adjust_variable UI_move_along_SgRP_curve? input_sgrp_x seat_height_exp_v1"},
      {"forward, pedal, floor faces", 0, 1, 0, 1, 0, 0, 1, 1, 0,
       "rt_shoe_angle pv_angle_exp_v1 rt_ankle_angle rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset "
       "rt_floor_geometry rt_floor_geometry_collector adjust_variable UI_move_along_SgRP_curve? input_sgrp_x "
       "seat_height_exp_v1"},
      {"forward, clear interference", 0, 0, 2, 1, 1, 0, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 "
       "rt_lateral_offset_exp_v1 adjust_variable UI_move_along_SgRP_curve? input_sgrp_x seat_height_exp_v1"},
      {"forward, associated plan view", 0, 0, 2, 1, 0, 1, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 "
       "rt_lateral_offset adjust_variable UI_move_along_SgRP_curve? input_sgrp_x seat_height_exp_v1"},
      {"forward, off the curve, by dimensions", 0, 0, 2, 1, 0, 0, 0, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 "
       "rt_lateral_offset adjust_variable UI_move_along_SgRP_curve? sgrp_x_exp_v1 Input_Seat_Height"},
      {"forward, off the curve, by point", 0, 0, 2, 1, 0, 0, 0, 0, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 "
       "rt_lateral_offset adjust_variable UI_move_along_SgRP_curve? input_sgrp_x Input_Seat_Height"},
      {"forward, on the curve, by point", 0, 0, 2, 1, 0, 0, 1, 0, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 "
       "rt_lateral_offset adjust_variable UI_move_along_SgRP_curve? input_sgrp_x seat_height_exp_v1"},
      {"reverse, A46 and H30", 1, 0, 2, 0, 1, 0, 1, 1, 0,
       "rt_shoe_angle pv_angle_exp_v1 rt_ankle_angle_exp_v1 rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset "
       "adjust_variable UI_move_along_SgRP_curve? sgrp_x_exp_v1 seat_height_exp_v1"},
      {"reverse, A47 and H30", 1, 0, 2, 1, 0, 0, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset "
       "adjust_variable UI_move_along_SgRP_curve? sgrp_x_exp_v1 seat_height_exp_v1"},
      {"reverse, A46 and A47", 1, 0, 2, 2, 0, 0, 1, 1, 0,
       "rt_shoe_angle_exp_v1 pv_angle_exp_v1 rt_ankle_angle_exp_v1 rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset "
       "adjust_variable UI_move_along_SgRP_curve? sgrp_x_exp_v1 Input_Seat_Height"},
      {"reverse, H30 only", 1, 0, 2, 3, 0, 0, 1, 1, 0,
       "rt_shoe_angle pv_angle_exp_v1 rt_ankle_angle rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset adjust_variable "
       "UI_move_along_SgRP_curve? sgrp_x_exp_v1 seat_height_exp_v1"},
      {"reverse, adjustable variable", 1, 0, 2, 3, 0, 0, 1, 1, 1,
       "rt_shoe_angle pv_angle_exp_v1 rt_ankle_angle rt_ahp_x rt_ahp_y rt_ahp_z rt_lateral_offset "
       "adjust_variable_exp UI_move_along_SgRP_curve? sgrp_x_exp_v1 seat_height_exp_v1"},
  };
  // Reverse rows write the heel plain and the SgRP x as an expression. Lock 0 and 3 write the shoe
  // angle plain; lock 0 and 2 make the ankle an expression; lock 2 writes Input_Seat_Height. With
  // the adjustable variable on, adjust_variable_exp is written.
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.id);
    // A fresh part per case, so the previous case's expressions are gone and "hpd" is created
    // anew.
    startPart(0);
    rec.occ_position_method = c.method;
    rec.right_shoe.use_bof = c.bof;
    rec.right_shoe.floor_type = c.floor;
    rec.lock_type = c.lock;
    rec.clear_interference = c.clear;
    rec.associated_pv_angle = c.associated;
    rec.move_along = c.moveAlong;
    // Forward SgRP: off the curve by dimensions gives sgrp_x_exp_v1, otherwise input_sgrp_x. The
    // seat height is an expression on the curve and Input_Seat_Height off it.
    rec.sgrp_type = c.sgrpType;
    rec.use_adjust_variable = c.adjust;
    // A floor point needs a point object; without one no floor geometry is written, as the next
    // test shows.
    if (c.floor == 1) rec.right_shoe.heel_point_object = object("heel", host::kTypePoint);
    // The result is not checked; the filtered names are.
    ZR_HPD_create_hpd_rule(&rec, "hpd");
    EXPECT_EQ(names("hpd", kDriverInputs), c.expected);
    // The curve flag is written as TRUE or FALSE in every row.
    EXPECT_EQ(*param("hpd", "UI_move_along_SgRP_curve?"), c.moveAlong ? "TRUE" : "FALSE");
  }
}

TEST_F(HpdRecord, FloorPointWithoutObjectWritesNoFloorGeometry) {
  rec.right_shoe.floor_type = 1;
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  // With no heel point object the parameter is absent.
  EXPECT_EQ(param("hpd", "rt_floor_geometry"), nullptr);
  rec.right_shoe.heel_point_object = object("heel", host::kTypePoint);
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  // With one, it lists the object's tag in braces.
  EXPECT_EQ(*param("hpd", "rt_floor_geometry"), "{" + std::to_string(rec.right_shoe.heel_point_object) + "}");
}

struct PassengerCase {
  const char* id;
  // bof and floor belong to the right shoe; added, bof2 and floor2 to the second right shoe. The
  // rest are the left shoe's flag, the copy of the right shoe's orientation, its bof and its
  // floor.
  int bof, floor;
  bool added;
  int bof2, floor2;
  bool leftPositioned;
  int leftCopy, leftBof, leftFloor;
  const char* expected;
};

const std::set<std::string> kPassengerInputs = {
    "rt_shoe_angle_exp_v1", "rt_shoe_angle", "rt_ahp_x_exp_v1", "rt_ahp_x", "rt_ahp_y_exp_v1", "rt_ahp_y",
    "rt_ahp_z_exp_v1", "rt_ahp_z", "rt_2nd_shoe_angle_exp_v1", "rt_2nd_shoe_angle", "rt_2nd_ahp_x_exp_v1",
    "rt_2nd_ahp_x", "rt_2nd_ahp_y_exp_v1", "rt_2nd_ahp_y", "rt_2nd_ahp_z_exp_v1", "rt_2nd_ahp_z", "lt_shoe_angle_exp_v1",
    "lt_shoe_angle", "lt_ahp_x_exp_v1", "lt_ahp_x", "lt_ahp_y_exp_v1", "lt_ahp_y", "lt_ahp_z_exp_v1", "lt_ahp_z"};

TEST_F(HpdRecord, PassengerAndLeftShoeDecisionTable) {
  // In these rows, a second leg not added and a left shoe that is unpositioned or copies the right
  // orientation are written plain. Otherwise each shoe follows one rule: BOF makes the angle, x
  // and y plain; faces make z plain; a point makes x, y and z plain.
  const PassengerCase cases[] = {
      {"right free, dimensions; no second; left unpositioned", 0, 2, false, 0, 2, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"right BOF, dimensions", 1, 2, false, 0, 2, false, 0, 0, 2,
       "rt_shoe_angle rt_ahp_x rt_ahp_y rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x rt_2nd_ahp_y rt_2nd_ahp_z "
       "lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"right BOF, faces", 1, 0, false, 0, 2, false, 0, 0, 2,
       "rt_shoe_angle rt_ahp_x rt_ahp_y rt_ahp_z rt_2nd_shoe_angle rt_2nd_ahp_x rt_2nd_ahp_y rt_2nd_ahp_z "
       "lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"right free, faces", 0, 0, false, 0, 2, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z rt_2nd_shoe_angle rt_2nd_ahp_x rt_2nd_ahp_y "
       "rt_2nd_ahp_z lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"right free, point", 0, 1, false, 0, 2, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x rt_ahp_y rt_ahp_z rt_2nd_shoe_angle rt_2nd_ahp_x rt_2nd_ahp_y rt_2nd_ahp_z "
       "lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"second free, dimensions", 0, 2, true, 0, 2, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle_exp_v1 "
       "rt_2nd_ahp_x_exp_v1 rt_2nd_ahp_y_exp_v1 rt_2nd_ahp_z_exp_v1 lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"second free, faces", 0, 2, true, 0, 0, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle_exp_v1 "
       "rt_2nd_ahp_x_exp_v1 rt_2nd_ahp_y_exp_v1 rt_2nd_ahp_z lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"second BOF, dimensions", 0, 2, true, 1, 2, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z_exp_v1 lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"second free, point", 0, 2, true, 0, 1, false, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle_exp_v1 rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"left free, dimensions", 0, 2, false, 0, 2, true, 0, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle_exp_v1 lt_ahp_x_exp_v1 lt_ahp_y_exp_v1 lt_ahp_z_exp_v1"},
      {"left copying the right shoe", 0, 2, false, 0, 2, true, 1, 0, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z"},
      {"left BOF, dimensions", 0, 2, false, 0, 2, true, 0, 1, 2,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle lt_ahp_x lt_ahp_y lt_ahp_z_exp_v1"},
      {"left free, faces", 0, 2, false, 0, 2, true, 0, 0, 0,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle_exp_v1 lt_ahp_x_exp_v1 lt_ahp_y_exp_v1 lt_ahp_z"},
      {"left free, point", 0, 2, false, 0, 2, true, 0, 0, 1,
       "rt_shoe_angle_exp_v1 rt_ahp_x_exp_v1 rt_ahp_y_exp_v1 rt_ahp_z_exp_v1 rt_2nd_shoe_angle rt_2nd_ahp_x "
       "rt_2nd_ahp_y rt_2nd_ahp_z lt_shoe_angle_exp_v1 lt_ahp_x lt_ahp_y lt_ahp_z"},
  };
  for (const PassengerCase& c : cases) {
    SCOPED_TRACE(c.id);
    startPart(0);
    rec.seating_position = 1;
    rec.right_shoe.use_bof = c.bof;
    rec.right_shoe.floor_type = c.floor;
    // added decides whether the second shoe's inputs can become expressions.
    rec.add_second_right_leg = c.added;
    rec.second_right_shoe.use_bof = c.bof2;
    rec.second_right_shoe.floor_type = c.floor2;
    rec.position_left_shoe = c.leftPositioned;
    rec.copy_right_shoe_orientation = c.leftCopy;
    rec.left_shoe.use_bof = c.leftBof;
    rec.left_shoe.floor_type = c.leftFloor;
    ZR_HPD_create_hpd_rule(&rec, "pass");
    EXPECT_EQ(names("pass", kPassengerInputs), c.expected);
    EXPECT_EQ(param("pass", "occ_position_method"), nullptr);  // no accelerator shoe block
    // The flag follows added.
    EXPECT_EQ(*param("pass", "add_2nd_right_leg?"), c.added ? "TRUE" : "FALSE");
  }
}

TEST_F(HpdRecord, LegLengthTypes) {
  // Types 0 and 1 write the leg lengths as numbers; type 2 writes them as expressions.
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    startPart(0);
    rec.leg_length_type = type;
    setText(rec.value_str[HPD_TEXT_UPPER_LEG], "450+1");
    ZR_HPD_create_hpd_rule(&rec, "hpd");
    EXPECT_EQ(names("hpd", {"upper_leg_length", "lower_leg_length", "upper_leg_length_exp_v1",
                            "lower_leg_length_exp_v1"}),
              type == 2 ? "upper_leg_length_exp_v1 lower_leg_length_exp_v1" : "upper_leg_length lower_leg_length");
    if (type == 2) {
      EXPECT_EQ(formula("hpd", "upper_leg_length_exp_v1"), "450+1");
    }
  }
}

// ---------------------------------------------------------------------------
// Failures of the tool's writer.

struct FailureCase {
  const char* id;
  int seat;          // 0 driver, 1 passenger
  // Returns the record text that the case makes unreadable.
  char* (*text)(HPD_apf_values_s*);
  // Makes the writer turn that text into an expression; null when the default record already does.
  void (*setup)(HPD_apf_values_s*);
  // The code the writer raises for that text.
  int code;
};

TEST_F(HpdRecord, ExpressionThatCannotBeMadeRaisesItsCodeAndUndoes) {
  const FailureCase cases[] = {
      {"upper leg", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_UPPER_LEG]; },
       [](HPD_apf_values_s* v) { v->leg_length_type = 2; }, 3772133},
      {"lower leg", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_LOWER_LEG]; },
       [](HPD_apf_values_s* v) { v->leg_length_type = 2; }, 3772134},
      {"back angle", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_BACK_ANGLE]; }, nullptr, 3772123},
      {"lumbar", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_LUMBAR_SUPPORT]; }, nullptr, 3772135},
      {"cushion", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_CUSHION_ANGLE]; }, nullptr, 3772136},
      {"driver shoe angle", 0, [](HPD_apf_values_s* v) { return v->right_shoe.shoe_angle_str; }, nullptr, 3772127},
      {"passenger shoe angle", 1, [](HPD_apf_values_s* v) { return v->right_shoe.shoe_angle_str; }, nullptr,
       3772128},
      {"plan view", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_PV_ANGLE]; }, nullptr, 3772137},
      {"ankle", 0, [](HPD_apf_values_s* v) { return v->right_shoe.ankle_angle_str; },
       [](HPD_apf_values_s* v) {
         // An ankle expression needs the reverse method with lock 0, as in the driver decision
         // table.
         v->occ_position_method = 1;
         v->lock_type = 0;
       },
       3772126},
      {"driver heel y", 0, [](HPD_apf_values_s* v) { return v->right_shoe.heel_point_str[1]; }, nullptr, 3772104},
      {"passenger heel z", 1, [](HPD_apf_values_s* v) { return v->right_shoe.heel_point_str[2]; }, nullptr,
       3772114},
      {"lateral offset", 0, [](HPD_apf_values_s* v) { return v->right_shoe.lateral_offset_str; },
       [](HPD_apf_values_s* v) { v->clear_interference = 1; }, 3772138},
      {"adjustable variable", 0, [](HPD_apf_values_s* v) { return v->adjust_variable_str; },
       [](HPD_apf_values_s* v) {
         // Turns the adjustable variable on and gives it a 14-byte buffer. "nope+1" needs 7 bytes
         // with its zero and fits, while the default "800.0" has only 6.
         v->use_adjust_variable = 1;
         SM_free(v->adjust_variable_str);
         v->adjust_variable_str = SM_string_copy("800.000000000");
       },
       3772139},
      {"second heel x", 1, [](HPD_apf_values_s* v) { return v->second_right_shoe.heel_point_str[0]; },
       [](HPD_apf_values_s* v) { v->add_second_right_leg = true; }, 3772140},
      {"second shoe angle", 1, [](HPD_apf_values_s* v) { return v->second_right_shoe.shoe_angle_str; },
       [](HPD_apf_values_s* v) { v->add_second_right_leg = true; }, 3772143},
      {"left heel z", 0, [](HPD_apf_values_s* v) { return v->left_shoe.heel_point_str[2]; },
       [](HPD_apf_values_s* v) { v->position_left_shoe = true; }, 3772146},
      {"left shoe angle", 0, [](HPD_apf_values_s* v) { return v->left_shoe.shoe_angle_str; },
       [](HPD_apf_values_s* v) { v->position_left_shoe = true; }, 3772147},
      {"SgRP z", 1, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_SGRP_Z]; }, nullptr, 3772108},
      {"seat height", 0, [](HPD_apf_values_s* v) { return v->value_str[HPD_TEXT_SEAT_HEIGHT]; }, nullptr, 3772109},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.id);
    startPart(0);
    rec.seating_position = c.seat;
    if (c.setup) c.setup(&rec);
    // An earlier instance of the same name stays as it was.
    ZR_HPD_create_hpd_rule(&rec, "hpd");
    // A copy of the work part, to compare after the failure.
    const host::Part before = host::workPart();
    char* text = c.text(&rec);
    // Overwrites the text in place with a formula that does not evaluate.
    std::strcpy(text, "nope+1");
    // One OK answer for the one expression message.
    host::user().add({{"message", "Expression"}, {"press", "OK"}});
    try {
      ZR_HPD_create_hpd_rule(&rec, "hpd");
      ADD_FAILURE() << "no error raised";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), c.code);
    }
    // The part equals the snapshot: the earlier instance and its expressions are back, and no undo
    // mark remains.
    EXPECT_TRUE(host::workPart() == before);
    EXPECT_TRUE(host::markNames().empty());
    // The queued answer was used.
    EXPECT_TRUE(host::user().done());
    ASSERT_EQ(messages("Expression").size(), 1u);
    // The message's first line is the bad formula.
    EXPECT_EQ(messages("Expression")[0].at(0), "nope+1");
    nlohmann::json reported;
    // Keeps the last transcript entry that carries an exception.
    for (const auto& e : host::session().transcript)
      if (e.contains("exception")) reported = e;
    EXPECT_EQ(reported["exception"], c.code);
    // That entry records the case's code and the reporting file name.
    EXPECT_EQ(reported["file"], "zr_hpdwiz_util");
  }
}

TEST_F(HpdRecord, HostErrorUndoesTheWriteAndIsRaisedAgain) {
  // A first write of the driver instance to restore to.
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  const host::Part before = host::workPart();
  // The second write differs, as a passenger.
  rec.seating_position = 1;
  // A fault on the model update with code 4242; the other fault fields keep their defaults.
  host::Fault f;
  f.call = "UPDATE_do_update";
  f.code = 4242;
  host::armFault(f);
  try {
    ZR_HPD_create_hpd_rule(&rec, "hpd");
    ADD_FAILURE() << "no error raised";
  } catch (const Corvane::Error::Exception& e) {
    // The host error is raised again with its own code.
    EXPECT_EQ(e.askCode(), 4242);
  }
  // The work part is back to the first write.
  EXPECT_TRUE(host::workPart() == before);
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(HpdRecord, CreationResultIsReturned) {
  host::Fault f;
  f.call = "ZR_RL_create_child_rule";
  f.code = 620005;
  host::armFault(f);
  // A failure status from creating the instance is returned rather than raised, and no instance is
  // left.
  EXPECT_EQ(ZR_HPD_create_hpd_rule(&rec, "hpd"), 620005);
  EXPECT_EQ(instance("hpd"), nullptr);
}

TEST_F(HpdRecord, TextThatIsNoNumberLeavesTheInstanceValid) {
  // The adjustable variable is written as typed when unused; a text that is
  // no number must not break the literal, nor one that reads as a number
  // that is not finite, which no literal holds.
  for (const char* text : {"L31 - \"x\\", "1e999", "-1e999", "inf", "NaN"}) {
    SCOPED_TRACE(text);
    SM_free(rec.adjust_variable_str);
    rec.adjust_variable_str = SM_string_copy(text);
    rec.adjust_variable = 812.5;
    EXPECT_EQ(ZR_HPD_create_hpd_rule(&rec, "hpd"), 0);
    // The number 812.5 is written in its place, with six decimals.
    EXPECT_EQ(*param("hpd", "adjust_variable"), "812.500000");
  }
}

// ---------------------------------------------------------------------------
// Geometry parameters.

TEST_F(HpdRecord, GeometryListsCollectorsAndExtraction) {
  tag_t pedal = object("pedal", host::kTypeLine);
  tag_t collector = object("collector", host::kTypeSmartCollector);
  // The NULL_TAG entry is dropped from the written list.
  setTags(&rec.right_shoe.n_bof_geometry, &rec.right_shoe.bof_geometry, {pedal, NULL_TAG});
  rec.right_shoe.bof_geometry_collector = collector;
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  // One tag in braces; the collector likewise.
  EXPECT_EQ(*param("hpd", "rt_BOF_geometry"), "{" + std::to_string(pedal) + "}");
  EXPECT_EQ(*param("hpd", "rt_BOF_geometry_collector"), "{" + std::to_string(collector) + "}");

  // A floor face of another part: extracted into the work part, and the
  // tool's instance then drops the collector.
  tag_t assembly = host::newPart("assembly", 0, false);
  // With the assembly displayed, its face is not the work part's.
  host::session().model.displayPart = assembly;
  tag_t face = object("floor", host::kTypeSolid, host::kSolidFace, assembly);
  tag_t floorCollector = object("floor_collector", host::kTypeSmartCollector);
  rec.right_shoe.floor_type = 0;
  setTags(&rec.right_shoe.n_floor_geometry, &rec.right_shoe.floor_geometry, {face});
  rec.right_shoe.floor_geometry_collector = floorCollector;
  // The writer extracts the face into the work part under the name "EXTRACT(floor)".
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  tag_t extract = NULL_TAG;
  for (const auto& [tag, e] : host::workPart().objects)
    if (e.name == "EXTRACT(floor)") extract = tag;
  ASSERT_NE(extract, NULL_TAG);
  // The extraction is a face, like its source.
  EXPECT_EQ(host::workPart().objects[extract].subtype, host::kSolidFace);
  EXPECT_EQ(*param("hpd", "rt_floor_geometry"), "{" + std::to_string(extract) + "}");
  // The instance lists the extraction with an empty collector.
  EXPECT_EQ(*param("hpd", "rt_floor_geometry_collector"), "{}");
  // The record keeps the user's selection.
  EXPECT_EQ(rec.right_shoe.floor_geometry[0], face);

  // The occupant writer keeps the collector exactly when it extracted.
  ZR_HPD_create_occupant_packaging_rule(0, &rec, "occ");
  EXPECT_EQ(*param("occ", "rt_floor_geometry_collector"), "{" + std::to_string(floorCollector) + "}");
  // The BOF collector set above is written empty here.
  EXPECT_EQ(*param("occ", "rt_BOF_geometry_collector"), "{}");
}

TEST_F(HpdRecord, SgrpPointIsWrittenWhenSet) {
  rec.sgrp_point = object("sgrp", host::kTypePoint);
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  // The point's tag in braces under sgrp_point_tag.
  EXPECT_EQ(*param("hpd", "sgrp_point_tag"), "{" + std::to_string(rec.sgrp_point) + "}");
}

// ---------------------------------------------------------------------------
// The occupant packaging writer.

TEST_F(HpdRecord, OccupantDriverGolden) {
  // The occupant writer takes these number fields directly: lateral offset, heel x, SgRP z, seat
  // height and distance off.
  rec.lateral_offset = 12.0;
  rec.right_shoe.heel_point[0] = 2150.0;
  rec.sgrp[2] = 600.0;
  rec.seat_height = 270.0;
  rec.distance_off = 1.5;
  // Mode 0 makes no model update, as the last occupant test shows.
  EXPECT_EQ(ZR_HPD_create_occupant_packaging_rule(0, &rec, "occ1"), 0);
  // The occupant writer uses its own rule class.
  EXPECT_EQ(instance("occ1")->ruleClass, "%kz_zr_occupant_packaging");
  // Algorithm_version is 3 although rec holds 2. Back, lumbar and cushion go out as target_*
  // numbers, and the shoe angle and heel come from the number fields.
  EXPECT_EQ(params("occ1"),
            "Algorithm_version=3\n"
            "layout_row=0\n"
            "layout_pos=0\n"
            "male_female_ratio=0\n"
            "seat_track_travel=120.000000\n"
            "restraint_system_type=0\n"
            "dis_dpoint_floor=285.000000\n"
            "UI_leg_length_type=0\n"
            "upper_leg_length=445.000000\n"
            "lower_leg_length=400.000000\n"
            "target_back_angle=22.000000\n"
            "target_lumbar_support=0.000000\n"
            "target_cushion_angle=0.000000\n"
            "target_pv_angle=0.000000\n"
            "occ_position_method=0\n"
            "rt_use_BOF?=FALSE\n"
            "rt_shoe_floor_type=2\n"
            "rt_clear_interference?=FALSE\n"
            "rt_lock_type=1\n"
            "AssociatedPVAngle?=FALSE\n"
            "rt_lateral_offset=12.000000\n"
            "rt_shoe_angle=51.000000\n"
            "pv_angle=0.000000\n"
            "rt_ankle_angle=0.000000\n"
            "rt_ahp_x=2150.000000\n"
            "rt_ahp_y=0.000000\n"
            "rt_ahp_z=0.000000\n"
            "rt_BOF_geometry={}\n"
            "rt_BOF_geometry_collector={}\n"
            "use_variable_toggle=0\n"
            "variable_type=1\n"
            "adjust_variable=800.0\n"
            "lt_use_BOF?=FALSE\n"
            "lt_shoe_floor_type=2\n"
            "position_left_shoe?=FALSE\n"
            "lt_shoe_angle=51.000000\n"
            "lt_ahp_x=0.000000\n"
            "lt_ahp_y=0.000000\n"
            "lt_ahp_z=0.000000\n"
            "lt_BOF_geometry={}\n"
            "lt_BOF_geometry_collector={}\n"
            "UI_move_along_SgRP_curve?=TRUE\n"
            "UI_SgRP_arclength=0.000000\n"
            "UI_distance_off=1.500000\n"
            "input_sgrp_x=0.000000\n"
            "input_sgrp_y=0.000000\n"
            "input_sgrp_z=600.000000\n"
            "Input_Seat_Height=270.000000\n"
            "select_sgrp_type=1\n"
            "inTree?=FALSE\n");
  // Every input is a number: no expression parameters.
  for (const host::RuleParam& q : instance("occ1")->params) EXPECT_EQ(q.name.find("_exp"), std::string::npos) << q.name;
}

TEST_F(HpdRecord, OccupantPassengerHasNoSecondLegAndLinksTheVehicle) {
  const char* none[] = {nullptr};
  // A guideline instance "vehicle7" exists in the part before the occupant is written.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "vehicle7", "%kz_zr_sae_packaging_guideline", 0, none, none), 0);
  rec.seating_position = 1;
  rec.add_second_right_leg = true;
  ZR_HPD_create_occupant_packaging_rule(0, &rec, "occ");
  // The first parameter links to it by name followed by a colon.
  EXPECT_EQ(instance("occ")->params.front().name, "vehicle_setting");
  EXPECT_EQ(instance("occ")->params.front().value, "vehicle7:");
  // The passenger's right shoe gets use BOF, floor type, ankle, shoe angle and heel, but no
  // position method and no pv_angle.
  EXPECT_EQ(names("occ", {"rt_use_BOF?", "rt_shoe_floor_type", "rt_ankle_angle", "rt_shoe_angle", "rt_ahp_x",
                          "rt_ahp_y", "rt_ahp_z", "occ_position_method", "pv_angle"}),
            "rt_use_BOF? rt_shoe_floor_type rt_ankle_angle rt_shoe_angle rt_ahp_x rt_ahp_y rt_ahp_z");
  // No second-leg parameters are written, although add_second_right_leg is set.
  for (const host::RuleParam& q : instance("occ")->params) EXPECT_EQ(q.name.find("2nd"), std::string::npos) << q.name;
  // The passenger is written off the curve, although the record's move_along is 1.
  EXPECT_EQ(*param("occ", "UI_move_along_SgRP_curve?"), "FALSE");
}

TEST_F(HpdRecord, OccupantModeOneDerivesFloorAndSgrpTypes) {
  struct Case {
    const char* id;
    // Which of heel point object, floor geometry and SgRP point a case sets, and the types mode 1
    // must derive from them.
    bool point, floor, sgrpPoint;
    int floorType, sgrpType;
  };
  const Case cases[] = {
      {"heel point", true, true, false, 1, 1},
      {"floor faces", false, true, true, 0, 0},
      {"dimensions", false, false, false, 2, 1},
  };
  // In the rows, a heel point object gives floor type 1 even when floor geometry is also set;
  // floor geometry alone gives 0 and neither gives 2. An SgRP point gives SgRP type 0, none gives
  // 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    startPart(0);
    // Starts at 7, so the derived values must be written.
    rec.right_shoe.floor_type = 7;
    rec.sgrp_type = 7;
    if (c.point) rec.right_shoe.heel_point_object = object("heel", host::kTypePoint);
    if (c.floor)
      setTags(&rec.right_shoe.n_floor_geometry, &rec.right_shoe.floor_geometry, {object("f", host::kTypeLine)});
    if (c.sgrpPoint) rec.sgrp_point = object("s", host::kTypePoint);
    ZR_HPD_create_occupant_packaging_rule(1, &rec, "occ");
    // Mode 1 writes the derived types into the record as well as into the instance.
    EXPECT_EQ(rec.right_shoe.floor_type, c.floorType);
    EXPECT_EQ(rec.sgrp_type, c.sgrpType);
    EXPECT_EQ(*param("occ", "rt_shoe_floor_type"), std::to_string(c.floorType));
    EXPECT_EQ(*param("occ", "select_sgrp_type"), std::to_string(c.sgrpType));
  }
}

TEST_F(HpdRecord, OccupantModeTwoCarriesOverTheOccupantsOwnValues) {
  const char* names_[] = {"layout_row", "layout_pos", "male_female_ratio", "seat_track_travel", "restraint_system_type",
                          "dis_dpoint_floor", "seating_position", "vehicle_class", "step_status"};
  const char* values[] = {"2", "3", "1", "240.5", "4", "300.25", "0", "1", "{True, False, True}"};
  // An occupant instance "occ" exists. Mode 2 reads its values into the record and then writes
  // "occ" again from the record.
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "occ", "%kz_zr_occupant_packaging", 9, names_, values), 0);
  rec.vehicle_class = 0;
  ZR_HPD_create_occupant_packaging_rule(2, &rec, "occ");
  EXPECT_EQ(rec.layout_row, 2);
  EXPECT_EQ(rec.layout_pos, 3);
  EXPECT_EQ(rec.male_female_ratio, 1);
  EXPECT_EQ(rec.seat_track_travel, 240.5);
  EXPECT_EQ(rec.restraint_system_type, 4);
  EXPECT_EQ(rec.dpoint_floor_distance, 300.25);
  // vehicle_class comes from the instance, so 0 becomes 1.
  EXPECT_EQ(rec.vehicle_class, 1);
  std::string head;
  // The first nine parameters of the rewritten instance.
  for (int i = 0; i < 9; ++i) head += instance("occ")->params[i].name + "=" + instance("occ")->params[i].value + "\n";
  // Numbers get six decimals, and step_status is carried over with the spaces after its commas
  // removed.
  EXPECT_EQ(head,
            "Algorithm_version=3\nlayout_row=2\nlayout_pos=3\nmale_female_ratio=1\nseat_track_travel=240.500000\n"
            "restraint_system_type=4\ndis_dpoint_floor=300.250000\nstep_status={True,False,True}\n"
            "UI_leg_length_type=0\n");
}

TEST_F(HpdRecord, OccupantReportsAnAdjustableVariableItCouldNotMake) {
  // The adjustable variable is on, with a formula that does not evaluate.
  rec.use_adjust_variable = 1;
  rec.adjust_variable = 812.0;
  SM_free(rec.adjust_variable_str);
  rec.adjust_variable_str = SM_string_copy("L31 +");
  host::user().add({{"message", "Expression"}, {"press", "OK"}});
  // The occupant writer returns this code instead of raising, after showing the message.
  EXPECT_EQ(ZR_HPD_create_occupant_packaging_rule(2, &rec, "occ"), ZR_HPD_ERR_ADJUST_VARIABLE);
  EXPECT_TRUE(host::user().done());
  ASSERT_EQ(messages("Expression").size(), 1u);
  EXPECT_EQ(messages("Expression")[0].at(0), "L31 +");
  // The variable is written as the number 812 rather than as an expression.
  EXPECT_EQ(param("occ", "adjust_variable_exp"), nullptr);
  ASSERT_NE(param("occ", "adjust_variable"), nullptr);
  EXPECT_EQ(*param("occ", "adjust_variable"), "812.000000");

  // A variable that can be made is an expression, and the result is 0.
  SM_free(rec.adjust_variable_str);
  rec.adjust_variable_str = SM_string_copy("800+12");
  EXPECT_EQ(ZR_HPD_create_occupant_packaging_rule(2, &rec, "occ"), 0);
  EXPECT_EQ(formula("occ", "adjust_variable_exp"), "800+12");
  // When the expression can be made, only the expression parameter is written.
  EXPECT_EQ(param("occ", "adjust_variable"), nullptr);
}

TEST_F(HpdRecord, OccupantWriterSetsNoMarkAndUpdatesOnlyInModesOneAndTwo) {
  // There is no startPart in the loop, so call counts add up and the per-mode difference is what
  // gets compared.
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    int before = host::callCount("UPDATE_do_update");
    ZR_HPD_create_occupant_packaging_rule(mode, &rec, "occ");
    EXPECT_EQ(host::callCount("UPDATE_do_update") - before, mode == 0 ? 0 : 1);
    EXPECT_TRUE(host::markNames().empty());
  }
}

// ---------------------------------------------------------------------------
// Reading instances back.

TEST_F(HpdRecord, ReadingAMissingInstanceLeavesTheRecord) {
  HPD_apf_values_s copy;
  // A byte copy that shares rec's pointers. It is not freed, since freeing rec covers them.
  std::memcpy(&copy, &rec, sizeof rec);
  // A missing instance gives 1 in value and expression mode alike, and leaves the record byte for
  // byte as before.
  EXPECT_EQ(ZR_HPD_read_rule_values(false, "nothing", &rec), 1);
  EXPECT_EQ(ZR_HPD_read_rule_values(true, "nothing", &rec), 1);
  EXPECT_EQ(std::memcmp(&copy, &rec, sizeof rec), 0);
}

TEST_F(HpdRecord, DriverRoundTripInExpressionMode) {
  rec.vehicle_class = 1;
  rec.male_female_ratio = 2;
  setText(rec.value_str[HPD_TEXT_BACK_ANGLE], "20+2");
  setText(rec.value_str[HPD_TEXT_LUMBAR_SUPPORT], "5*2");
  setText(rec.value_str[HPD_TEXT_PV_ANGLE], "1.5");
  setText(rec.right_shoe.shoe_angle_str, "70-3");
  setText(rec.right_shoe.heel_point_str[0], "2000+150");
  setText(rec.right_shoe.heel_point_str[1], "-370");
  setText(rec.value_str[HPD_TEXT_SEAT_HEIGHT], "270");
  rec.right_shoe.ankle_angle = 88.0;
  // With leg type 0 this number is written plainly.
  rec.upper_leg_length = 431.5;
  ZR_HPD_create_hpd_rule(&rec, "hpd");

  HPD_apf_values_s back;
  // Initialised so that whatever the instance lacks keeps its default.
  ZR_HPD_init_values(&back);
  // false selects expression mode: formulas come back as typed.
  ASSERT_EQ(ZR_HPD_read_rule_values(false, "hpd", &back), 0);
  EXPECT_EQ(back.algorithm_version, 2);
  EXPECT_EQ(back.vehicle_class, 1);
  EXPECT_EQ(back.male_female_ratio, 2);
  // A leg length written as a number comes back as its six-decimal text.
  EXPECT_STREQ(back.value_str[HPD_TEXT_UPPER_LEG], "431.500000");
  EXPECT_STREQ(back.value_str[HPD_TEXT_BACK_ANGLE], "20+2");
  EXPECT_STREQ(back.value_str[HPD_TEXT_LUMBAR_SUPPORT], "5*2");
  EXPECT_STREQ(back.value_str[HPD_TEXT_PV_ANGLE], "1.5");
  EXPECT_STREQ(back.right_shoe.shoe_angle_str, "70-3");
  EXPECT_STREQ(back.right_shoe.heel_point_str[0], "2000+150");
  EXPECT_STREQ(back.right_shoe.heel_point_str[1], "-370");
  EXPECT_STREQ(back.right_shoe.ankle_angle_str, "88.000000");  // written as a number
  EXPECT_STREQ(back.value_str[HPD_TEXT_SEAT_HEIGHT], "270");
  // Defaults written into the instance come back unchanged.
  EXPECT_EQ(back.right_shoe.floor_type, 2);
  EXPECT_EQ(back.lock_type, 1);
  EXPECT_EQ(back.move_along, 1);
  EXPECT_EQ(back.sgrp_type, 1);
  // The read record owns its texts and lists and must be freed.
  ZR_HPD_free_values(&back);
}

TEST_F(HpdRecord, TypedLegLengthsComeBackInExpressionMode) {
  // Leg length type 2 writes both lengths as expressions, so their formulas come back.
  rec.leg_length_type = 2;
  setText(rec.value_str[HPD_TEXT_UPPER_LEG], "440+2");
  setText(rec.value_str[HPD_TEXT_LOWER_LEG], "399");
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  HPD_apf_values_s back;
  ZR_HPD_init_values(&back);
  ZR_HPD_read_rule_values(false, "hpd", &back);
  EXPECT_EQ(back.leg_length_type, 2);
  EXPECT_STREQ(back.value_str[HPD_TEXT_UPPER_LEG], "440+2");
  EXPECT_STREQ(back.value_str[HPD_TEXT_LOWER_LEG], "399");
  ZR_HPD_free_values(&back);
}

TEST_F(HpdRecord, DriverValueModeMapsTheHeelPointIntoTheFrame) {
  // Outputs keyed by class name give the instance this frame: origin (100, 0, 10) with the
  // absolute axes.
  host::session().outputs["%kz_zr_H_point_design_tool"]["referenceFrame"] =
      "{point(100, 0, 10), vector(1, 0, 0), vector(0, 1, 0), vector(0, 0, 1)}";
  // Reverse method with lock 3 writes the heel and shoe angle plainly, as in the driver decision
  // table.
  rec.occ_position_method = 1;
  rec.lock_type = 3;
  rec.right_shoe.heel_point[0] = 2150.0;
  rec.right_shoe.heel_point[2] = 330.0;
  rec.right_shoe.shoe_angle = 48.0;
  setText(rec.value_str[HPD_TEXT_BACK_ANGLE], "25");
  setText(rec.right_shoe.lateral_offset_str, "7");
  setText(rec.value_str[HPD_TEXT_SGRP_X], "3000");
  setText(rec.value_str[HPD_TEXT_SEAT_HEIGHT], "265");
  ZR_HPD_create_hpd_rule(&rec, "hpd");

  HPD_apf_values_s back;
  ZR_HPD_init_values(&back);
  // true selects value mode: computed values, with texts rebuilt from them.
  ASSERT_EQ(ZR_HPD_read_rule_values(true, "hpd", &back), 0);
  EXPECT_EQ(back.frame_origin[0], 100.0);
  EXPECT_EQ(back.frame_origin[2], 10.0);
  EXPECT_EQ(back.frame_matrix[0], 1.0);
  EXPECT_EQ(back.frame_matrix[4], 1.0);
  // The heel minus the frame origin: (2150 - 100, 0 - 0, 330 - 10) = (2050, 0, 320). Its text
  // follows with six decimals.
  EXPECT_DOUBLE_EQ(back.right_shoe.heel_point[0], 2050.0);
  EXPECT_DOUBLE_EQ(back.right_shoe.heel_point[2], 320.0);
  EXPECT_STREQ(back.right_shoe.heel_point_str[0], "2050.000000");
  EXPECT_DOUBLE_EQ(back.right_shoe.shoe_angle, 48.0);
  EXPECT_STREQ(back.right_shoe.shoe_angle_str, "48.000000");
  EXPECT_DOUBLE_EQ(back.back_angle, 25.0);
  EXPECT_STREQ(back.value_str[HPD_TEXT_BACK_ANGLE], "25.000000");
  EXPECT_DOUBLE_EQ(back.lateral_offset, 7.0);
  EXPECT_DOUBLE_EQ(back.sgrp[0], 3000.0);
  EXPECT_DOUBLE_EQ(back.seat_height, 265.0);
  EXPECT_STREQ(back.value_str[HPD_TEXT_SEAT_HEIGHT], "265.000000");
  EXPECT_EQ(back.occ_position_method, 1);
  EXPECT_EQ(back.lock_type, 3);
  // In value mode the adjustable-variable text is rebuilt from the number 800.
  EXPECT_STREQ(back.adjust_variable_str, "800.000000");
  ZR_HPD_free_values(&back);
}

TEST_F(HpdRecord, PassengerValueModeReadsAnkleAndHeelPoint) {
  rec.seating_position = 1;
  rec.right_shoe.ankle_angle = 93.0;
  setText(rec.right_shoe.heel_point_str[0], "2300");
  setText(rec.right_shoe.heel_point_str[1], "350");
  setText(rec.right_shoe.heel_point_str[2], "310");
  rec.add_second_right_leg = true;
  setText(rec.second_right_shoe.heel_point_str[0], "2310");
  rec.position_left_shoe = true;
  setText(rec.left_shoe.heel_point_str[1], "500");
  ZR_HPD_create_hpd_rule(&rec, "pass");

  HPD_apf_values_s back;
  ZR_HPD_init_values(&back);
  // Value mode for a passenger with the second right and left shoes on.
  ASSERT_EQ(ZR_HPD_read_rule_values(true, "pass", &back), 0);
  EXPECT_EQ(back.seating_position, 1);
  EXPECT_STREQ(back.right_shoe.ankle_angle_str, "93.000000");
  // The heel texts come back as computed numbers.
  EXPECT_DOUBLE_EQ(back.right_shoe.heel_point[0], 2300.0);
  EXPECT_DOUBLE_EQ(back.right_shoe.heel_point[1], 350.0);
  EXPECT_DOUBLE_EQ(back.right_shoe.heel_point[2], 310.0);
  EXPECT_TRUE(back.add_second_right_leg);
  EXPECT_DOUBLE_EQ(back.second_right_shoe.heel_point[0], 2310.0);
  EXPECT_TRUE(back.position_left_shoe);
  EXPECT_DOUBLE_EQ(back.left_shoe.heel_point[1], 500.0);  // the second point of "AHPs"
  ZR_HPD_free_values(&back);

  // In expression mode the passenger's ankle text is the computed value too.
  HPD_apf_values_s expr;
  ZR_HPD_init_values(&expr);
  ZR_HPD_read_rule_values(false, "pass", &expr);
  EXPECT_STREQ(expr.right_shoe.ankle_angle_str, "93.000000");
  // The heel texts of all three shoes come back as typed.
  EXPECT_STREQ(expr.right_shoe.heel_point_str[0], "2300");
  EXPECT_STREQ(expr.second_right_shoe.heel_point_str[0], "2310");
  EXPECT_STREQ(expr.left_shoe.heel_point_str[1], "500");
  ZR_HPD_free_values(&expr);
}

TEST_F(HpdRecord, VersionZeroInstanceInExpressionMode) {
  struct Exp {
    const char* param;
    const char* formula;
  };
  // Old parameter names without "_v1", each naming an expression made in the part.
  const Exp exps[] = {{"back_angle_exp", "21+1"}, {"lumbar_support_exp", "12"}, {"cushion_angle_exp", "14"},
                      {"upper_leg_length_exp", "450"}, {"lower_leg_length_exp", "410"}};
  std::vector<std::string> names_, values;
  // A version 0 passenger instance.
  names_.push_back("Algorithm_version");
  values.push_back("0");
  names_.push_back("seating_position");
  values.push_back("1");
  for (const Exp& e : exps) {
    char* created = nullptr;
    std::string f = e.formula;
    // Each old expression is made with the length unit, the angles too, and the created name
    // becomes the parameter's value.
    ASSERT_EQ(ZR_create_expression_value_units("old", e.param, &f[0], EXP_UNIT_LENGTH, &created), 0);
    names_.push_back(e.param);
    // The name is copied into the string before SM_free releases it.
    values.push_back(created);
    SM_free(created);
  }
  // The pointers are taken only after both vectors stop growing, so no reallocation moves the
  // strings they point into.
  std::vector<const char*> n, v;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    n.push_back(names_[i].c_str());
    v.push_back(values[i].c_str());
  }
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "old", "%kz_zr_H_point_design_tool", static_cast<int>(n.size()),
                                    n.data(), v.data()),
            0);
  HPD_apf_values_s back;
  ZR_HPD_init_values(&back);
  // Expression mode reads the formulas of the old names.
  ASSERT_EQ(ZR_HPD_read_rule_values(false, "old", &back), 0);
  EXPECT_STREQ(back.value_str[HPD_TEXT_BACK_ANGLE], "21+1");
  EXPECT_STREQ(back.value_str[HPD_TEXT_LUMBAR_SUPPORT], "12");
  EXPECT_STREQ(back.value_str[HPD_TEXT_CUSHION_ANGLE], "14");
  EXPECT_STREQ(back.value_str[HPD_TEXT_UPPER_LEG], "450");
  EXPECT_STREQ(back.value_str[HPD_TEXT_LOWER_LEG], "410");
  // What the old instance lacks keeps its default.
  EXPECT_STREQ(back.value_str[HPD_TEXT_SGRP_ARCLENGTH], "0.0");
  EXPECT_EQ(back.left_shoe.floor_type, 2);
  EXPECT_EQ(back.sgrp_type, 1);
  ZR_HPD_free_values(&back);
}

TEST_F(HpdRecord, GeometryAndPointsComeBack) {
  tag_t pedal = object("pedal", host::kTypeLine);
  tag_t collector = object("collector", host::kTypeSmartCollector);
  tag_t face = object("floor", host::kTypeSolid, host::kSolidFace);
  tag_t floorCollector = object("floor_collector", host::kTypeSmartCollector);
  setTags(&rec.right_shoe.n_bof_geometry, &rec.right_shoe.bof_geometry, {pedal});
  rec.right_shoe.bof_geometry_collector = collector;
  rec.right_shoe.floor_type = 0;
  setTags(&rec.right_shoe.n_floor_geometry, &rec.right_shoe.floor_geometry, {face});
  rec.right_shoe.floor_geometry_collector = floorCollector;
  rec.position_left_shoe = true;
  rec.left_shoe.floor_type = 1;
  rec.left_shoe.heel_point_object = object("left_heel", host::kTypePoint);
  rec.sgrp_point = object("sgrp", host::kTypePoint);
  rec.sgrp_type = 0;
  // Writes the lists, collectors, a left heel point object and the SgRP point with SgRP type 0.
  ZR_HPD_create_hpd_rule(&rec, "hpd");

  HPD_apf_values_s back;
  ZR_HPD_init_values(&back);
  ZR_HPD_read_rule_values(false, "hpd", &back);
  // The lists come back as arrays owned by back, which ZR_HPD_free_values releases.
  ASSERT_EQ(back.right_shoe.n_bof_geometry, 1);
  EXPECT_EQ(back.right_shoe.bof_geometry[0], pedal);
  EXPECT_EQ(back.right_shoe.bof_geometry_collector, collector);
  EXPECT_EQ(back.right_shoe.floor_type, 0);
  ASSERT_EQ(back.right_shoe.n_floor_geometry, 1);
  EXPECT_EQ(back.right_shoe.floor_geometry[0], face);
  EXPECT_EQ(back.right_shoe.floor_geometry_collector, floorCollector);
  EXPECT_EQ(back.left_shoe.floor_type, 1);
  EXPECT_EQ(back.left_shoe.heel_point_object, rec.left_shoe.heel_point_object);
  EXPECT_EQ(back.sgrp_point, rec.sgrp_point);
  EXPECT_EQ(back.sgrp_type, 0);
  ZR_HPD_free_values(&back);
}

// ---------------------------------------------------------------------------
// Queries on an instance.

TEST_F(HpdRecord, LegGeometry) {
  // Start values differ from the expected results, so the query must write them.
  int count = -1;
  tag_t* objects = nullptr;
  bool isLeg = true;
  // No instance: no geometry and not a leg.
  ZR_HPD_ask_leg_geometry("hpd", 0, &count, &objects, &isLeg);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(isLeg);

  // Right and left legs are present; there is no second right leg.
  rec.position_left_shoe = true;
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  struct Case {
    int leg;
    bool exists;
  };
  // Legs 0 and 1 exist with three objects each, all found in the part. Legs 2 to 5 and -1 give no
  // objects and a null list.
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}, Case{5, false},
                 Case{-1, false}}) {
    SCOPED_TRACE(c.leg);
    ZR_HPD_ask_leg_geometry("hpd", c.leg, &count, &objects, &isLeg);
    EXPECT_EQ(isLeg, c.exists);
    EXPECT_EQ(count, c.exists ? 3 : 0);
    if (c.exists) {
      for (int i = 0; i < count; ++i) EXPECT_NE(host::findObject(objects[i]), nullptr);
    } else {
      EXPECT_EQ(objects, nullptr);
    }
    // Each returned list is freed.
    SM_free(objects);
  }

  // The two-dimensional display shows the centre legs instead.
  const char* n[] = {"Display_Mode", "add_2nd_right_leg?", "position_left_shoe?"};
  const char* v[] = {"1", "TRUE", "TRUE"};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "flat", "%kz_zr_H_point_design_tool", 3, n, v), 0);
  // In this mode legs 0 to 2 give nothing, while legs 3 and 4 give three objects each.
  for (Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.leg);
    ZR_HPD_ask_leg_geometry("flat", c.leg, &count, &objects, &isLeg);
    EXPECT_EQ(isLeg, c.exists);
    EXPECT_EQ(count, c.exists ? 3 : 0);
    SM_free(objects);
  }
}

TEST_F(HpdRecord, LegOfAnotherClassOrWithoutDisplayGeometry) {
  // The right-leg output names another class for instances of the tool's class.
  host::session().outputs["%kz_zr_H_point_design_tool"]["HPD_geometry:Right_Leg"] = "%hpd_other";
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  int count = -1;
  tag_t* objects = nullptr;
  bool isLeg = true;
  // A leg of another class is not a leg.
  ZR_HPD_ask_leg_geometry("hpd", 0, &count, &objects, &isLeg);
  EXPECT_FALSE(isLeg);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(objects, nullptr);

  // A leg of the right class whose display list is gone.
  host::session().outputs = nlohmann::json::object();
  ZR_HPD_create_hpd_rule(&rec, "hpd2");
  host::RuleInstance* inst = host::findRule(part, "hpd2");
  std::vector<host::RuleParam> kept;
  // Removes the right leg's display list, and the next loop renames the leg's class.
  for (const host::RuleParam& q : inst->outputs)
    if (q.name != "HPD_geometry:Right_Leg:Display_Geometry") kept.push_back(q);
  inst->outputs = kept;
  for (host::RuleParam& q : inst->outputs)
    if (q.name == "HPD_geometry:Right_Leg") q.value = "%hpd_bare";
  // Without its display list the member query fails, and so does the leg query.
  EXPECT_FALSE(ZR_HPD_rule_has_member("root:hpd2:HPD_geometry:Right_Leg:", "Display_Geometry"));
  ZR_HPD_ask_leg_geometry("hpd2", 0, &count, &objects, &isLeg);
  EXPECT_FALSE(isLeg);
  EXPECT_EQ(count, 0);
}

TEST_F(HpdRecord, MemberTest) {
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  EXPECT_TRUE(ZR_HPD_rule_has_member("root:hpd:", "rcode"));        // declared by the class
  EXPECT_TRUE(ZR_HPD_rule_has_member("root:hpd:", "Invoke_UI?"));   // a parameter of the instance
  // Path and member names match regardless of case.
  EXPECT_TRUE(ZR_HPD_rule_has_member("Root:hpd:", "invoke_ui?"));
  EXPECT_FALSE(ZR_HPD_rule_has_member("root:hpd:", "no_such_member"));
  // No instance "other" exists.
  EXPECT_FALSE(ZR_HPD_rule_has_member("root:other:", "rcode"));
  EXPECT_TRUE(ZR_HPD_rule_has_member("root:hpd:hpd_geometry:right_leg:", "angles_and_legroom"));
  // The left leg is not positioned by default.
  EXPECT_FALSE(ZR_HPD_rule_has_member("root:hpd:HPD_geometry:Left_Leg:", "Display_Geometry"));
}

TEST_F(HpdRecord, OutputGeometry) {
  tag_t stranger = object("stranger", host::kTypePoint);
  // Before any instance exists, the object is not output geometry.
  EXPECT_FALSE(ZR_HPD_is_output_geometry(stranger, "hpd"));
  ZR_HPD_create_hpd_rule(&rec, "hpd");
  int count = 0;
  tag_t* output = nullptr;
  // The output list is read from the instance's Output_Geometry child.
  ASSERT_EQ(ZR_RL_ask_objs_list("root:hpd:Output_Geometry:", &count, &output), 0);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) EXPECT_TRUE(ZR_HPD_is_output_geometry(output[i], "hpd"));
  SM_free(output);
  // After creation the stranger is still not output geometry, whether for this instance or for an
  // absent one.
  EXPECT_FALSE(ZR_HPD_is_output_geometry(stranger, "hpd"));
  EXPECT_FALSE(ZR_HPD_is_output_geometry(stranger, "other"));
}

}  // namespace record_test
