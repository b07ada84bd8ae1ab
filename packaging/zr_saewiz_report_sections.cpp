// The sections of the packaging report: what each writes of the vehicle
// instance, of an occupant instance with its H-point results, and of the
// occupant's child instances. Items are rows of (label, rule value); the
// values are read at "Root:INSTANCE:PARAMETER:" and every failed read is
// raised, so that no section prints a value it did not read.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/zr_rule_params.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/packaging.h"
#include "host/rules.h"
#include "hpoint/zr_hpd_record.h"
#include "packaging/zr_saewiz_report.h"
#include "packaging/zr_vpack_util.h"

namespace {

using zrvpack::check;

// A number as the report prints it.
std::string fmt(double value) { return tessun::ruleNumber(value); }

// The text of a choice, "" for a value outside the texts.
std::string choice(int value, std::initializer_list<const char*> texts) {
  // A value below zero or at or past the list's end gives an empty text: with three texts, 3 or -1
  // both print "".
  if (value < 0 || static_cast<std::size_t>(value) >= texts.size()) return std::string();
  return texts.begin()[value];
}

// An item row: the label and the number parameter it shows.
struct NumberRow {
  // The label is printed as it stands; the parameter is a name under the section's instance, read
  // as a number.
  const char* label;
  const char* param;
};

// The rule values of one instance and the channel they are written to.
class Section {
 public:
  // The file is not closed here; a null file means the listing window, an open one the HTML
  // report.
  Section(std::string instance, std::FILE* file) : instance_(std::move(instance)), file_(file) {}

  const std::string& instance() const { return instance_; }

  // Looks up the instance's feature: false when it has none, and the
  // section then writes nothing more.
  bool hasFeature(std::string* name) const {
    // The name text goes into a holder before the result is tested, so it is held whichever way
    // this returns; a nonzero result and a null feature both mean no feature.
    tag_t feature = NULL_TAG;
    char* text = nullptr;
    const int rc = ZR_ask_feature_tag_and_name(instance_.c_str(), &feature, &text);
    tessun::HostString held(text);
    if (rc != 0 || feature == NULL_TAG) return false;
    *name = held ? held.get() : "";
    return true;
  }
  // The heading: the feature's name, followed in the listing window by a
  // blank and a line feed.
  void heading(const std::string& featureName) const {
    // In the HTML file each write is its own paragraph, so only the listing window needs the
    // trailing blank and line feed to end the heading's line.
    ZR_SAEWIZ_report_write(featureName.c_str(), file_);
    if (!file_) ZR_SAEWIZ_report_write(" \n", file_);
  }
  // Looks up the feature and writes the heading; false when there is none.
  bool headed() const {
    std::string name;
    if (!hasFeature(&name)) return false;
    heading(name);
    return true;
  }
  // A line with one blank; in HTML it becomes an "&nbsp;" paragraph, which gives a visible empty
  // line.
  void blank() const { ZR_SAEWIZ_report_write(" \n", file_); }
  void item(const char* label, const std::string& value) const {
    ZR_SAEWIZ_report_write_item(label, value.c_str(), file_);
  }
  void numbers(const NumberRow* rows, std::size_t count) const {
    // Rows are read and written one at a time, so a failed read raises after the earlier rows are
    // already written.
    for (std::size_t i = 0; i < count; ++i) item(rows[i].label, fmt(number(rows[i].param)));
  }
  void text(const char* piece) const { ZR_SAEWIZ_report_write(piece, file_); }

  // For instance "OCC1" and parameter "W3" this gives "Root:OCC1:W3:".
  std::string path(const char* param) const { return "Root:" + instance_ + ":" + param + ":"; }
  double number(const char* param) const {
    double v = 0.0;
    // A nonzero result raises, so the 0.0 default is never printed.
    check(ZR_RL_ask_number(path(param).c_str(), &v));
    return v;
  }
  int integer(const char* param) const {
    int v = 0;
    check(ZR_RL_ask_integer(path(param).c_str(), &v));
    return v;
  }
  bool flag(const char* param) const {
    bool v = false;
    check(ZR_RL_ask_boolean(path(param).c_str(), &v));
    return v;
  }
  // A text of the instance, at most 132 characters as the report keeps it.
  std::string string(const char* param) const {
    // The host's text goes into the holder before the check, so it is held even when the check
    // raises; a 150-character text prints its first 132.
    char* v = nullptr;
    const int rc = ZR_RL_ask_string(path(param).c_str(), &v);
    tessun::HostString held(v);
    check(rc);
    std::string s = held ? held.get() : "";
    return s.size() > 132 ? s.substr(0, 132) : s;
  }
  std::vector<std::string> strings(const char* param) const {
    tessun::HostStringArray v;
    check(ZR_RL_ask_string_list(path(param).c_str(), v.count(), v.strings()));
    return std::vector<std::string>(v.data(), v.data() + v.size());
  }
  std::vector<bool> flags(const char* param) const {
    int count = 0;
    bool* v = nullptr;
    // With a null array the result is empty whatever count says; the holder keeps the array until
    // return.
    const int rc = ZR_RL_ask_boolean_list(path(param).c_str(), &count, &v);
    tessun::HostArray<bool> held(v);
    check(rc);
    return v ? std::vector<bool>(v, v + count) : std::vector<bool>();
  }
  std::vector<double> numberList(const char* param) const {
    int count = 0;
    double* v = nullptr;
    const int rc = ZR_RL_ask_number_list(path(param).c_str(), &count, &v);
    tessun::HostArray<double> held(v);
    check(rc);
    return v ? std::vector<double>(v, v + count) : std::vector<double>();
  }
  std::string point(const char* param) const {
    double p[3] = {0.0, 0.0, 0.0};
    check(ZR_RL_ask_point(path(param).c_str(), p));
    // Printed as "Point(x, y, z)", each coordinate through fmt.
    return "Point(" + fmt(p[0]) + ", " + fmt(p[1]) + ", " + fmt(p[2]) + ")";
  }

 private:
  std::string instance_;
  std::FILE* file_;
};

// The occupant's children of a class, in the host's order.
std::vector<std::string> sectionChildren(const char* occupant, const char* ruleClass) {
  tessun::HostStringArray names;
  check(ZR_SAEWIZ_ask_child_instance(occupant, ruleClass, names.count(), names.strings()));
  return std::vector<std::string>(names.data(), names.data() + names.size());
}

// The occupant's first child of a class; "" when it has none, whose feature
// lookup then fails like that of any instance without a feature.
Section firstChild(const char* occupant, const char* ruleClass, std::FILE* file) {
  // Only the first child is used; any further children of the class are not reported.
  const std::vector<std::string> found = sectionChildren(occupant, ruleClass);
  return Section(found.empty() ? std::string() : found.front(), file);
}

// A child reported by its heading and a blank line only; false when it has
// no feature.
bool headingOnly(const char* occupant, const char* ruleClass, std::FILE* file) {
  // Writes the child's heading and a blank line, nothing else; the result lets callers chain
  // sections that depend on each other.
  const Section s = firstChild(occupant, ruleClass, file);
  if (!s.headed()) return false;
  s.blank();
  return true;
}

// Shared by the eyellipse and head sections, which pick different option flags of the same
// children.
constexpr const char* kSectionEyellipseClass = "%kz_zr_extract_eyellipse";

}  // namespace

void ZR_SAEWIZ_report_vehicle(const char* vehicle, std::FILE* file) {
  const Section s(vehicle ? vehicle : "", file);
  std::string name;
  // Without a feature not even the separator line is written.
  if (!s.hasFeature(&name)) return;
  s.text((std::string(50, '=') + "\n").c_str());
  s.heading(name);
  // Only 0 gives "Class A"; any other stored value prints "Class B", and likewise for the next two
  // items.
  s.item("Vehicle Classification", s.integer("vehicle_class") == 0 ? "Class A" : "Class B");
  s.item("Transmission Type",
         s.integer("transmission_type") == 0 ? "Manual Transmission" : "Automatic Transmission");
  s.item("Driver Side", s.integer("driver_side") == 0 ? "Left" : "Right");
  s.blank();
  // With the job header off the section ends after the blank line, and the header and comments are
  // skipped.
  if (!s.flag("job_header?")) return;
  const std::pair<const char*, const char*> header[] = {
      {"Vehicle code", "vehicle_code"}, {"Analyst", "analyst"}, {"Department", "department"}, {"Date", "date"}};
  for (const auto& [label, param] : header) s.item(label, s.string(param));
  s.blank();
  for (const std::string& line : s.strings("comments")) {
    s.text(line.c_str());
    // In HTML each comment line is already a paragraph; the listing window needs the line ended.
    if (!file) s.text(" \n");
  }
}

void ZR_SAEWIZ_report_seat(const char* occupant, std::FILE* file) {
  const Section s(occupant ? occupant : "", file);
  std::string name;
  if (!s.hasFeature(&name)) return;
  // These reads and the H-point result come before the blank and the heading, so a failure here
  // raises before the section writes anything.
  const double tl23 = s.number("seat_track_travel");
  const double h56 = s.number("dis_dpoint_floor");
  const int ratio = s.integer("male_female_ratio");
  const int restraint = s.integer("restraint_system_type");
  ZR_HPD_values_ptr record = ZR_HPD_new_values();
  check(HK_ZR_HPD_ask_result(s.instance().c_str(), record.get()));
  const HPD_apf_values_s& r = *record;
  const HPD_apf_shoe_values_s& shoe = r.right_shoe;
  // Seating position 0 counts as the driver; any other value as a passenger.
  const bool driver = r.seating_position == 0;

  s.blank();
  s.heading(name);
  // (label, value, shown for a driver, shown for a passenger)
  struct Row {
    const char* label;
    double value;
    bool driver;
    bool passenger;
  };
  // The same heel point feeds H8 and H98, L8 and L98, but only one of each pair shows: a driver
  // gets 23 of the 25 rows (no H98, L98), a passenger 19 (no H1, H8, L1, L8, W1, W8), and two
  // labels switch by seat.
  const Row rows[] = {
      {"A27", r.cushion_angle, true, true},
      {"A40", r.back_angle, true, true},
      {"A42", shoe.host_values_1[0], true, true},
      {"A44", shoe.host_values_1[1], true, true},
      {"A46", shoe.ankle_angle, true, true},
      {driver ? "A47" : "A48", shoe.shoe_angle, true, true},
      {"A57", shoe.host_values_2[0], true, true},
      {"H1", r.prp_values[2], true, false},
      {"H8", shoe.heel_point[2], true, false},
      {"H30", r.seat_height, true, true},
      {"H56", h56, true, true},
      {"H70", r.sgrp[2], true, true},
      {"H98", shoe.heel_point[2], false, true},
      {"L1", r.prp_values[0], true, false},
      {"L8", shoe.heel_point[0], true, false},
      {"L31", r.sgrp[0], true, true},
      {driver ? "L51" : "L34", shoe.host_values_2[1], true, true},
      {"L81", r.lumbar_support, true, true},
      {"L98", shoe.heel_point[0], false, true},
      {"W1", r.prp_values[1], true, false},
      {"W8", shoe.heel_point[1], true, false},
      {"W20", r.sgrp[1], true, true},
      {"TL23", tl23, true, true},
      {"Upper Leg Length", r.upper_leg_length, true, true},
      {"Lower Leg Length", r.lower_leg_length, true, true},
  };
  for (const Row& row : rows)
    if (driver ? row.driver : row.passenger) s.item(row.label, fmt(row.value));
  // A ratio of 2 prints "90/10 to 95/5"; 3 prints "".
  s.item("Male Female Ratio", choice(ratio, {"50/50", "75/25", "90/10 to 95/5"}));
  s.item("Restraint System Type", choice(restraint, {"Shoulder and Lap", "Lap Only"}));
  s.blank();
}

void ZR_SAEWIZ_report_steering_wheel(const char* occupant, std::FILE* file) {
  const Section s = firstChild(occupant, "%kz_zr_sae_steering_wheel_position", file);
  if (!s.headed()) return;
  const std::vector<double> calculated = s.numberList("Calculate_Param");
  // Calculate_Param holds {L11, H17, L7, H13}.
  auto calc = [&](std::size_t i) {
    if (i >= calculated.size()) ERROR_raise(620004);
    return fmt(calculated[i]);
  };
  s.item("A18", fmt(s.number("A18")));
  s.item("H13", calc(3));
  s.item("H17", calc(1));
  s.item("L6", fmt(s.number("L6")));
  s.item("L7", calc(2));
  s.item("L11", calc(0));
  s.item("W7", fmt(s.number("W7")));
  s.item("W9", fmt(s.number("W9")));
  s.item("SWC Point", s.point("SWC"));
  s.item("Cross Section Width", fmt(s.number("cross_section_width")));
  s.item("Cross Section Height", fmt(s.number("cross_section_height")));
  s.blank();
}

// Every eyellipse child is visited; a child without a feature ends the whole section, so later
// children are not reported.
void ZR_SAEWIZ_report_eyellipse(const char* occupant, std::FILE* file) {
  for (const std::string& child : sectionChildren(occupant, kSectionEyellipseClass)) {
    const Section s(child, file);
    const std::vector<bool> options = s.flags("Options");
    // A flag missing from a short list counts as off.
    auto option = [&](std::size_t i) { return i < options.size() && options[i]; };
    if (option(0)) {
      if (!s.headed()) return;
      s.item("Standard", choice(s.integer("Standard"), {"Feb 2002 SAE J941", "Jun 1997 SAE J941",
                                                          "Oct 1985 SAE J941"}));
      s.item("Population Percentile", s.integer("Population_Percentile") == 0 ? "Tangent Eyellipse 95%"
                                                                               : "Tangent Eyellipse 95% and 99%");
      s.blank();
    }
    // With option 2 on, the heading is written a second time, followed by a blank line only.
    if (option(2)) {
      if (!s.headed()) return;
      s.blank();
    }
  }
}

void ZR_SAEWIZ_report_rear_view(const char* occupant, std::FILE* file) {
  const Section s = firstChild(occupant, "%kz_zr_sae_rear_view", file);
  if (!s.headed()) return;
  // Printed in this order, then the armrest height only when its switch is on, then the B/R plane.
  static const NumberRow kRows[] = {{"H11", "entrance_height"}, {"H25", "belt_height"}, {"W3", "shoulder_room"},
                                    {"W5", "hip_room"},          {"W31", "elbow_room"},  {"W117", "body_width_sgrp"}};
  s.numbers(kRows, sizeof kRows / sizeof kRows[0]);
  if (s.flag("armrest_switch?")) s.item("Armrest Height", fmt(s.number("height_armrest")));
  s.item("B/R Plane-Y", fmt(s.number("br_plane")));
  s.blank();
}

void ZR_SAEWIZ_report_side_view(const char* occupant, std::FILE* file) {
  // The row is read from the occupant itself first, so a failed read raises even when no side view
  // child exists; row 0 labels the knee clearance L62, any other row L48.
  const int row = Section(occupant ? occupant : "", file).integer("occupant_row");
  const Section s = firstChild(occupant, "%kz_zr_sae_side_view", file);
  if (!s.headed()) return;
  const std::vector<bool> options = s.flags("options");
  // The first option shows the depression rows, the second the knee clearance; a short list leaves
  // them out.
  if (!options.empty() && options[0]) {
    static const NumberRow kRows[] = {
        {"Depress Percentage(%)", "depressed_percent"}, {"H67", "undepressed_fct"}, {"H68", "depressed_fct"}};
    s.numbers(kRows, sizeof kRows / sizeof kRows[0]);
  }
  if (options.size() > 1 && options[1]) s.item(row == 0 ? "L62" : "L48", fmt(s.number("knee_clearance")));
  s.blank();
  // The shin knee heading is written only after a stomach child with a feature.
  if (!headingOnly(occupant, "%kz_zr_extract_stomach", file)) return;
  headingOnly(occupant, "%kz_zr_extract_shin_knee", file);
}

void ZR_SAEWIZ_report_head(const char* occupant, std::FILE* file) {
  // Index i names the i-th entries of Clearance_Onoff and Clearance_value.
  static const char* const kClearances[7] = {"W27", "W35", "H35", "H61", "H41", "L38", "L39"};
  for (const std::string& child : sectionChildren(occupant, kSectionEyellipseClass)) {
    const Section s(child, file);
    const std::vector<bool> options = s.flags("Options");
    // A child with that option off is skipped, while one without a feature below ends the section.
    if (options.size() < 2 || !options[1]) continue;
    if (!s.headed()) return;
    s.item("Standard", choice(s.integer("Standard"), {"Aug 2002", "Apr 1997"}));
    const int percentile = s.integer("Headp_Percentile");
    // 0 prints "95%", 1 "99%", any other value both.
    s.item("Population Percentile", percentile == 0 ? "95%" : percentile == 1 ? "99%" : "95% and 99%");
    const std::vector<bool> on = s.flags("Clearance_Onoff");
    const std::vector<double> values = s.numberList("Clearance_value");
    // With on = {true, false, true} only W27 and H35 print; on-flags past the list are off, but an
    // on index past the values raises 620004.
    for (std::size_t i = 0; i < 7; ++i) {
      if (i >= on.size() || !on[i]) continue;
      if (i >= values.size()) ERROR_raise(620004);
      s.item(kClearances[i], fmt(values[i]));
    }
    s.blank();
  }
}

void ZR_SAEWIZ_report_hand_reach(const char* occupant, std::FILE* file) {
  const Section s = firstChild(occupant, "%kz_zr_extract_hand_reach", file);
  if (!s.headed()) return;
  s.item("General Package Factor(G)", fmt(s.number("G")));
  // The table name prints at most 132 characters.
  s.item("Table Name", s.string("table_name"));
  s.blank();
}

void ZR_SAEWIZ_report_hip_travel(const char* occupant, std::FILE* file) {
  const Section s = firstChild(occupant, "%kz_zr_sae_hip_track_travel_graph", file);
  if (!s.headed()) return;
  // Only way 2, six way, adds THC, THD and TLB; two and four way print 9 of the 12 rows.
  const int way = s.integer("hip_travel_which_way");
  s.item("Hip Point Travel Path Type", choice(way, {"two way", "four way", "six way"}));
  // (label, parameter, six way only)
  struct Row {
    const char* label;
    const char* param;
    bool sixWayOnly;
  };
  static const Row kRows[] = {{"A19", "a19", false},  {"TH1", "th1", false},  {"TH2", "th2", false},
                              {"TH8", "th8", false},  {"TH17", "th17", false}, {"TH18", "th18", false},
                              {"THC", "thc", true},   {"THD", "thd", true},   {"TL1", "tl1", false},
                              {"TL2", "tl2", false},  {"TL18", "tl18", false}, {"TLB", "tlb", true}};
  for (const Row& row : kRows)
    if (!row.sixWayOnly || way == 2) s.item(row.label, fmt(s.number(row.param)));
  s.blank();
  // The seatlines heading follows whatever the hip travel section wrote.
  headingOnly(occupant, "%kz_zr_extract_seatlines", file);
}

void ZR_SAEWIZ_report_seat_dimension(const char* occupant, std::FILE* file) {
  const Section s = firstChild(occupant, "%kz_zr_sae_seat_position", file);
  if (!s.headed()) return;
  static const NumberRow kRows[] = {{"SL9", "cushion_depth"},
                                    {"SL10", "effective_cushion_depth"},
                                    {"SL14", "seatback_thickness"},
                                    {"SH32", "cushion_deflection"},
                                    {"SH77", "seatback_height"},
                                    {"SW16", "cushion_width"},
                                    {"Cushion Height at Front of Seat", "cushion_height"}};
  // Seven rows, each read and written in turn.
  s.numbers(kRows, sizeof kRows / sizeof kRows[0]);
  s.blank();
}

void ZR_SAEWIZ_report_seat_belt(const char* occupant, std::FILE* file) {
  // The seat belt child shows only its heading and a blank line.
  headingOnly(occupant, "%kz_zr_extract_seatbelt", file);
}

void ZR_SAEWIZ_report_vision_angle(const char* occupant, std::FILE* file) {
  const Section s = firstChild(occupant, "%kz_zr_sae_vision_angle", file);
  if (!s.headed()) return;
  // The four vision angle rows are read and written in this order.
  static const NumberRow kRows[] = {{"A60-1", "a60_1"}, {"A60-2", "a60_2"}, {"A60-3", "a61_1"}, {"A60-4", "a61_2"}};
  s.numbers(kRows, sizeof kRows / sizeof kRows[0]);
  s.blank();
  // The obstruction heading is written only after a wind child with a feature.
  if (!headingOnly(occupant, "%kz_zr_eec_vision_wind", file)) return;
  headingOnly(occupant, "%kz_zr_eec_vision_obstruction", file);
}
