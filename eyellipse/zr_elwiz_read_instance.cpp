// Reading an existing %kz_zr_eyellipse instance back into the wizard's
// groups and steps, at the start of an edit and for a non-associative copy,
// and the warning an edit opens with when the H-point design the instance
// follows is gone.
// Instances written by older releases (Algorithm_version 0) name their
// expression parameters without the "_v1" suffix; the reader picks the
// names by version.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_clearance.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_display.h"
#include "eyellipse/zr_elwiz_option.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_2002_pages.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_para_class_b.h"
#include "eyellipse/zr_elwiz_rule.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "host/error.h"
#include "host/memory.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/ui.h"
#include "host/vehicle.h"

namespace Corvane {

namespace {

// Reads the parameters of one instance by name. A parameter the instance
// lacks reads as 0, false or empty; a failing query is raised.
class InstanceReader {
 public:
  // Parameter paths are built from the instance name given here; the version stays 1 until
  // setVersion is called.
  explicit InstanceReader(const std::string& instance) : instance_(instance) {}

  void setVersion(int version) { version_ = version; }

  // Example: instance "EYE1" and parameter "Name" give "root:EYE1:Name:".
  std::string path(const char* parameter) const { return "root:" + instance_ + ":" + parameter + ":"; }

  int integer(const char* parameter) const {
    int v = 0;
    // v keeps 0 when the instance lacks the parameter; ruleParameterFound's result is dropped
    // here.
    tessun::ruleParameterFound(ZR_RL_ask_integer(path(parameter).c_str(), &v));
    return v;
  }
  double number(const char* parameter) const {
    double v = 0;
    tessun::ruleParameterFound(ZR_RL_ask_number(path(parameter).c_str(), &v));
    return v;
  }
  bool boolean(const char* parameter, bool* held = nullptr) const {
    bool v = false;
    // held, when given, tells a missing parameter apart from a stored false.
    const bool found = tessun::ruleParameterFound(ZR_RL_ask_boolean(path(parameter).c_str(), &v));
    if (held) *held = found;
    return v;
  }
  std::string string(const char* parameter) const {
    char* v = nullptr;
    // A null answer reads as the empty string; the host string is released after it is copied.
    tessun::ruleParameterFound(ZR_RL_ask_string(path(parameter).c_str(), &v));
    std::string s = v ? v : "";
    SM_free(v);
    return s;
  }
  // F is one of the host list queries; count entries are copied and the host array released, so a
  // missing list gives an empty vector.
  template <typename T, typename F>
  std::vector<T> list(const char* parameter, F ask) const {
    int count = 0;
    T* values = nullptr;
    tessun::ruleParameterFound(ask(path(parameter).c_str(), &count, &values));
    std::vector<T> out(values, values + count);
    SM_free(values);
    return out;
  }
  std::vector<int> integers(const char* parameter) const { return list<int>(parameter, ZR_RL_ask_integer_list); }
  std::vector<double> numbers(const char* parameter) const { return list<double>(parameter, ZR_RL_ask_number_list); }
  std::vector<bool> booleans(const char* parameter) const {
    int count = 0;
    bool* values = nullptr;
    tessun::ruleParameterFound(ZR_RL_ask_boolean_list(path(parameter).c_str(), &count, &values));
    std::vector<bool> out(values, values + count);
    SM_free(values);
    return out;
  }
  // Each point is three doubles, so count points give 3 * count values, laid out X, Y, Z per
  // point.
  std::vector<double> points(const char* parameter) const {
    int count = 0;
    double* values = nullptr;
    tessun::ruleParameterFound(ZR_RL_ask_point_list(path(parameter).c_str(), &count, &values));
    std::vector<double> out(values, values + 3 * count);
    SM_free(values);
    return out;
  }

  // The text of an expression parameter by its row's name, under the name
  // the instance's version holds it by.
  std::string expression(const char* rowName) const {
    // The row name ends in "_v1"; for a version 0 instance the suffix is removed before the query.
    const std::string name = ZR_ELWIZ_expression_name(rowName, version_);
    char* text = nullptr;
    tessun::ruleParameterFound(ZR_ask_rl_expression_str(path(name.c_str()).c_str(), &text));
    std::string s = text ? text : "";
    SM_free(text);
    return s;
  }

 private:
  std::string instance_;
  int version_ = 1;
};

// A writable pointer into the string's own storage for calls that take char*; valid only while the
// string lives unchanged.
char* buffer(std::string& s) { return &s[0]; }

// The instance's algorithm version: 0 for an instance of an older release,
// which lacks it.
int instanceVersion(const InstanceReader& r) {
  // Preset to 0 and only the Algorithm_version row read, so an instance that lacks the parameter
  // leaves 0.
  ZR_ELWIZ_rule_data versioned;
  versioned.algorithmVersion = 0;
  tessun::readRows(
      ZR_ELWIZ_rule_rows(), {"Algorithm_version"}, [&r](const char* parameter) { return r.path(parameter); },
      tessun::ruleParameterFound, &versioned);
  return versioned.algorithmVersion;
}

// The driver side the SgRP width coordinate W20 gives, as a finish decides
// it: left below 0, right above; `side` when W20 is 0 or no number.
bool sideOfW20(std::string w20, bool side) {
  // A text that is not a number keeps `side`. Example: "-370" gives true (left), "370" false
  // (right), "0" keeps `side`.
  double value = 0.0;
  char* texts[] = {&w20[0]};
  int failing = -1;
  if (ZR_UTIL_check_expression_strings(1, &value, texts, &failing, false) != 0) return side;
  return value < 0.0 ? true : value > 0.0 ? false : side;
}

// Strips spaces and tabs at both ends: "  abc\t" gives "abc"; an all-blank text gives "".
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Clears both status and check result, for steps the instance has no use for at all.
void clear(ZR_ELWIZ_app* app, int group, int step) {
  ZR_WIZ_design_step* s = app->askStep(group, step);
  s->setStatus(false);
  s->setResult(false);
}

// Clears the status only; the check result is left as it is.
void clearStatus(ZR_ELWIZ_app* app, int group, int step) { app->askStep(group, step)->setStatus(false); }

// Null when the stored step is not of type T.
template <typename T>
T* step(ZR_ELWIZ_app* app, int group, int index) {
  return dynamic_cast<T*>(app->askStep(group, index));
}

// Display lists "<prefix>_visible", "_layer", "_color" to entities from `first`.
void readDisplay(ZR_ELWIZ_app* app, const InstanceReader& r, const char* prefix, int first) {
  std::vector<bool> visible = r.booleans((std::string(prefix) + "_visible").c_str());
  std::vector<int> layer = r.integers((std::string(prefix) + "_layer").c_str());
  std::vector<int> color = r.integers((std::string(prefix) + "_color").c_str());
  // Entities stop at index 23: the "eec" lists from 21 fill at most 21, 22 and 23. A short layer
  // or color list gives 1 for the missing entries.
  for (std::size_t i = 0; i < visible.size() && first + i < 24; ++i)
    app->askDisplayGroup()->setDisplayOptions(static_cast<int>(first + i), visible[i] ? 1 : 0,
                                              i < layer.size() ? layer[i] : 1, i < color.size() ? color[i] : 1);
}

}  // namespace

// Only version 0 drops the suffix: "Back_Angle_exp_v1" becomes "Back_Angle_exp". A name that is
// "_v1" alone, or is shorter, stays as given, as does any name at version 1.
std::string ZR_ELWIZ_expression_name(const char* rowName, int version) {
  std::string name = rowName ? rowName : "";
  static const std::string kSuffix = "_v1";
  const std::size_t stem = name.size() > kSuffix.size() ? name.size() - kSuffix.size() : 0;
  if (version == 0 && stem > 0 && name.compare(stem, kSuffix.size(), kSuffix) == 0) name.resize(stem);
  return name;
}

ZR_ELWIZ_rule_data ZR_ELWIZ_instance_rule_data(const std::string& instance) {
  InstanceReader r(instance);
  ZR_ELWIZ_rule_data d;
  // Preset to 0 so an instance without Algorithm_version counts as an older release.
  d.algorithmVersion = 0;
  tessun::readRows(
      ZR_ELWIZ_rule_rows(), {"Algorithm_version"}, [&r](const char* parameter) { return r.path(parameter); },
      tessun::ruleParameterFound, &d);
  std::vector<bool> flags = r.booleans("Options");
  // Missing option flags read as false; with no eyellipse or head the instance counts as EEC
  // points only.
  flags.resize(3, false);
  d.eye = flags[0];
  d.head = flags[1];
  d.eec = flags[2];
  d.eyeOrHead = d.eye || d.head;
  d.eecOnly = !d.eyeOrHead;
  if (d.eyeOrHead) {
    d.standard = r.integer("Standard");
    d.vehicleClass = r.integer("Vehicle_Class");
    d.percentile = r.integer("Population_Percentile");
    d.seatPosition = r.integer("Seat_Position");
    // Class A is a nonzero standard with class 0; class 1 is class B under any standard; standard
    // 0 with class 0 is the seated case, whose fixed or adjustable seat follows travel and
    // percentile as in initialize_ui_data.
    if (d.standard != 0 && d.vehicleClass == 0) {
      d.classA = true;
    } else if (d.vehicleClass == 1) {
      d.classB = true;
    } else if (d.standard == 0 && d.vehicleClass == 0) {
      // A fixed seat as the edit reads it back.
      const int travel = r.integer("Seat_Track_Travel");
      // Example: travel 2 with percentile 0 is fixed, travel 1 with percentile 2 is fixed, travel
      // 1 with percentile 0 is adjustable.
      d.fixed = (travel == 2 && d.percentile != 2) || (travel == 1 && d.percentile == 2);
      d.adjustable = !d.fixed;
    }
  }
  // Run after every flag above is set, as the decision reads them.
  ZR_ELWIZ_rule_decide(&d);
  return d;
}

ZR_ELWIZ_followed_design_s ZR_ELWIZ_ask_followed_design(const std::string& instance) {
  InstanceReader r(instance);
  r.setVersion(instanceVersion(r));
  ZR_ELWIZ_followed_design_s followed;
  std::map<std::string, std::string> formulas;
  bool follows = false;
  for (const tessun::ParamRow<ZR_ELWIZ_rule_data>& row : ZR_ELWIZ_rule_rows()) {
    // Each expression row's name is looked up once; rows of other kinds are skipped.
    if (row.literal != tessun::Literal::kExpression || formulas.count(row.name)) continue;
    const std::string formula = r.expression(row.name);
    const std::string text = trimmed(formula);
    // An empty or blank expression links to nothing and is not kept in the formulas.
    if (text.empty()) continue;
    formulas[row.name] = formula;
    char* owner = nullptr;
    char* ownerClass = nullptr;
    bool exists = false;
    const int rc = ZR_ask_rl_expression_instance(text.c_str(), &owner, &ownerClass, &exists);
    tessun::HostString heldOwner(owner), heldClass(ownerClass);
    // A failing lookup is raised; an expression with no owner is a plain value and is skipped.
    if (rc) ERROR_raise(rc);
    if (!owner) continue;
    const std::string design = owner, designClass = ownerClass ? ownerClass : "";
    // Only owners of the H-point design tool or occupant packaging classes make the instance
    // follow a design; owners of any other class are ignored.
    if (designClass != "%kz_zr_H_point_design_tool" && designClass != "%kz_zr_occupant_packaging") continue;
    follows = true;
    // Each missing design is listed once, however many expressions point at it.
    if (!exists && std::find(followed.gone.begin(), followed.gone.end(), design) == followed.gone.end())
      followed.gone.push_back(design);
  }
  // With no followed design both held and gone stay empty.
  if (!follows) return followed;
  // Holds every non-blank formula read, not only those linked to a design.
  followed.held = formulas;
  // The values the design's writer gives beside its links, which the
  // pages of another class or seat show.
  for (const char* parameter : {"Male_Female_Ratio", "Transmission_Type"}) {
    int value = 0;
    if (tessun::ruleParameterFound(ZR_RL_ask_integer(r.path(parameter).c_str(), &value)))
      followed.held[parameter] = tessun::ruleInteger(value);
  }
  return followed;
}

// Nothing is shown when every followed design still exists; otherwise a single warning lists each
// missing design on its own line.
void ZR_ELWIZ_review_followed_design(const ZR_ELWIZ_followed_design_s& followed) {
  if (followed.gone.empty()) return;
  std::vector<std::string> lines;
  for (const std::string& design : followed.gone)
    lines.push_back("The H-point design \"" + design +
                    "\" this eyellipse follows no longer exists; its position stays as it was.");
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  mtWarningDialog("Edit Eyellipse", texts.data(), static_cast<int>(texts.size()));
}

void ZR_ELWIZ_app::initialize_ui_data(char* instanceName) {
  std::string instance = instanceName ? instanceName : "";
  InstanceReader r(instance);
  // An instance of an older release lacks the version: it reads as 0.
  const int version = instanceVersion(r);
  r.setVersion(version);
  double origin[3], matrix[9];
  int type = 0;
  // The vehicle coordinate system is set only when the work part's query succeeds; otherwise it is
  // left as it was.
  if (ZR_get_csys(CONTEXT_ask_work_part(), origin, matrix, &type) == 0) setVehicleCsys(origin, matrix);

  std::string name = r.string("Name");
  setEditName(buffer(name));
  int standard = r.integer("Standard");
  std::vector<bool> flags = r.booleans("Options");
  // Missing flags read as false, so an instance without Options is read as EEC points only.
  flags.resize(3, false);
  bool eye = flags[0], head = flags[1], eec = flags[2];
  ZR_ELWIZ_param_s* rec = ZR_ELWIZ_ask_default_parameters();
  auto* classA = step<ZR_ELWIZ_para_class_a_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP);
  auto* b1 = step<ZR_ELWIZ_para_class_b1_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
  auto* b2 = step<ZR_ELWIZ_para_class_b2_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B2_STEP);
  auto* p1 = step<ZR_ELWIZ_para_2002_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_STEP);
  auto* as = step<ZR_ELWIZ_para_2002_as_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_AS_STEP);
  auto* fs = step<ZR_ELWIZ_para_2002_fs_step>(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_FS_STEP);

  // EEC points alone keep their SgRP and travel in class B page 1; the class group, every other
  // parameter step, both option steps and the first display step are cleared.
  if (!eye && !head) {
    // EEC points only.
    const int options[3] = {0, 0, eec ? 1 : 0};
    askStandardGroup()->setEyeHeadOptions(options);
    std::string x = r.expression("Hip_Point_X_exp_v1"), y = r.expression("Hip_Point_Y_exp_v1");
    std::string z = r.expression("Hip_Point_Z_exp_v1"), a = r.expression("Back_Angle_exp_v1");
    b1->setparaclassb1Parameters(buffer(x), buffer(y), buffer(z), buffer(a), r.integer("Seat_Track_Travel"),
                                 r.integer("Seat_Track_Travel_EEC"));
    // Both lists are read here because the function returns before the display reading at its end.
    readDisplay(this, r, "headp", 14);
    readDisplay(this, r, "eec", 21);
    clear(this, ZR_ELWIZ_CLASS_GROUP, 0);
    for (int s : {ZR_ELWIZ_CLASS_A_STEP, ZR_ELWIZ_CLASS_B2_STEP, ZR_ELWIZ_2002_STEP, ZR_ELWIZ_2002_AS_STEP,
                  ZR_ELWIZ_2002_FS_STEP})
      clear(this, ZR_ELWIZ_PARAMETER_GROUP, s);
    clear(this, ZR_ELWIZ_OPTION_GROUP, 0);
    clear(this, ZR_ELWIZ_OPTION_GROUP, 1);
    clear(this, ZR_ELWIZ_DISPLAY_GROUP, 0);
    return;
  }

  int vehicleClass = r.integer("Vehicle_Class");
  int headPercentile = r.integer("Headp_Percentile");
  int percentile = r.integer("Population_Percentile");
  askStandardGroup()->setStandardOptions(name.c_str(), standard);
  askClassGroup()->setClassOptions(vehicleClass, percentile);
  askClassGroup()->setHeadPercentile(headPercentile);
  const int options[3] = {eye ? 1 : 0, head ? 1 : 0, eec ? 1 : 0};
  askStandardGroup()->setEyeHeadOptions(options);
  // The driver side. An instance another tool wrote (the associated
  // eyellipse of an H-point design) holds none: it is on the side its W20
  // gives, as a finish decides it.
  bool sideHeld = false;
  bool left = r.boolean("Left_Side", &sideHeld);
  // A side the instance holds wins; otherwise W20 decides it, and a zero or non-numeric W20 keeps
  // `left`, which is false when the parameter is missing.
  auto sideOf = [&](const std::string& w20) { return sideHeld ? left : sideOfW20(w20, left); };

  // The same class split as ZR_ELWIZ_instance_rule_data: a nonzero standard with class 0 is class
  // A.
  if (standard != 0 && vehicleClass == 0) {
    std::string x = r.expression("Hip_Point_X_exp_v1"), y = r.expression("Hip_Point_Y_exp_v1");
    std::string z = r.expression("Hip_Point_Z_exp_v1"), a = r.expression("Back_Angle_exp_v1");
    classA->setparaclassaParameters(x.c_str(), y.c_str(), z.c_str(), a.c_str(), r.integer("Seat_Track_Travel"),
                                    r.integer("Seat_Track_Travel_EEC"));
    classA->setleftside(sideOf(y));
  } else {
    // Only the status is cleared, so this step counts as unvisited in the edit.
    clearStatus(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_A_STEP);
  }

  if (vehicleClass == 1) {
    std::string x = r.expression("Hip_Point_X_exp_v1"), y = r.expression("Hip_Point_Y_exp_v1");
    std::string z = r.expression("Hip_Point_Z_exp_v1"), a = r.expression("Back_Angle_exp_v1");
    std::string heelX = r.expression("Heel_Point_X_exp_v1"), heelZ = r.expression("Heel_Point_Z_exp_v1");
    b1->setparaclassb1Parameters(buffer(x), buffer(y), buffer(z), buffer(a), r.integer("Seat_Track_Travel"),
                                 r.integer("Seat_Track_Travel_EEC"));
    b1->setleftside(sideOf(y));
    b2->setparaclassb2Parameters(buffer(heelX), buffer(heelZ), r.integer("Male_Female_Ratio"));
  } else {
    clearStatus(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B1_STEP);
    clearStatus(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_CLASS_B2_STEP);
  }

  if (standard == 0 && vehicleClass == 0) {
    int travel = r.integer("Seat_Track_Travel");
    int travelEec = r.integer("Seat_Track_Travel_EEC");
    int seatPosition = r.integer("Seat_Position");
    // The same fixed-seat rule as ZR_ELWIZ_instance_rule_data, so the chosen page matches the rule
    // decision.
    bool fixed = (travel == 2 && percentile != 2) || (travel == 1 && percentile == 2);
    std::string backAngle;
    if (fixed && seatPosition == 1) {
      // The finish writes the back angle exactly in this case: read it
      // back rather than replace it.
      backAngle = r.expression("Back_Angle_exp_v1");
    } else if (fixed) {
      // A fixed seat in another position reads the back angle back only from a version 0 instance;
      // a newer one, or an empty expression, gives "22.0".
      backAngle = version == 0 ? r.expression("Back_Angle_exp_v1") : std::string("22.0");
      if (backAngle.empty()) backAngle = "22.0";
    } else {
      // An adjustable seat starts from the defaults record's back angle, not from the instance.
      backAngle = tessun::formatValue(rec->back_angle);
    }
    p1->setpara2002Parameters(travel, travelEec, buffer(backAngle), seatPosition);
    if (!fixed) {
      // The SgRP length coordinate, which only the EEC points use: the
      // instance's expression when it holds one (a link to an H-point
      // design stays a link once the EEC points are turned on), else the
      // value the instance computed.
      std::string sgrpX = r.expression("Hip_Point_X_exp_v1");
      // The computed value is used only when there is no expression and EEC points are off; with
      // EEC points on, an empty expression stays empty.
      if (sgrpX.empty() && !eec) sgrpX = tessun::formatValue(r.number("Hip_Point_X"));
      std::string prpX = r.expression("PRP_X_exp_v1"), y = r.expression("Hip_Point_Y_exp_v1");
      std::string heelZ = r.expression("Heel_Point_Z_exp_v1"), h30 = r.expression("Chair_Height_exp_v1");
      std::string l6 = r.expression("PRP_SWC_Length_exp_v1");
      as->setpara2002asParameters(buffer(sgrpX), buffer(prpX), buffer(y), buffer(heelZ), buffer(h30), buffer(l6),
                                  r.integer("Transmission_Type"));
      double zero[3] = {0, 0, 0};
      // The temporary points are reset to the origin.
      as->setTempPoint(zero, zero, zero, zero);
      as->setleftside(sideOf(y));
      // An adjustable seat uses the AS step, so the fixed-seat step is marked unvisited, and the
      // other way round below.
      clearStatus(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_FS_STEP);
    } else {
      clearStatus(this, ZR_ELWIZ_PARAMETER_GROUP, ZR_ELWIZ_2002_AS_STEP);
      std::string x = r.expression("Hip_Point_X_exp_v1"), y = r.expression("Hip_Point_Y_exp_v1");
      std::string z = r.expression("Hip_Point_Z_exp_v1");
      fs->setpara2002fsParameters(buffer(x), buffer(y), buffer(z));
      fs->setleftside(sideOf(y));
    }
  } else {
    for (int s : {ZR_ELWIZ_2002_STEP, ZR_ELWIZ_2002_AS_STEP, ZR_ELWIZ_2002_FS_STEP})
      clearStatus(this, ZR_ELWIZ_PARAMETER_GROUP, s);
  }

  // Lean and head-movement options are read only for standard 2 with an eyellipse; an option that
  // is off takes its values from the defaults record.
  if (standard == 2 && eye) {
    bool lean = r.boolean("Use_Lean");
    double w3 = lean ? r.number("Shoulder_Room") : rec->shoulder_room;
    double w7 = lean ? r.number("Steering_Center_Y") : rec->steering_center_y;
    bool movement = r.boolean("Use_Head_Movement");
    int direction = movement ? r.integer("Head_Movement_Dir") : rec->head_movement_dir;
    double angle = movement ? r.number("Angle") : rec->head_movement_angle;
    double distance = movement ? r.number("Distance") : rec->head_movement_distance;
    askOptionGroup()->setOptionParameters(lean, w3, w7, movement, direction, angle, distance);
  } else {
    clear(this, ZR_ELWIZ_OPTION_GROUP, 0);
  }

  if (head) {
    std::vector<bool> onoff = r.booleans("Clearance_Onoff");
    std::vector<int> position = r.integers("Clearance_Position");
    std::vector<double> points = r.points("Clearance_Point");
    std::vector<double> values = r.numbers("Clearance_value");
    // Padded to fixed counts (7 switches, 3 positions, 3 points, 7 values) so the indexing below
    // stays in range for short or missing lists.
    onoff.resize(7, false);
    position.resize(3, 0);
    points.resize(9, 0.0);
    values.resize(7, 0.0);
    // When a two-point clearance is on with the given position, its value comes from its own list
    // rather than Clearance_value.
    if (onoff[4] && position[0] == 1) {
      std::vector<double> v = r.numbers("Head_Vertical_Two_Point");
      if (!v.empty()) values[4] = v[0];
    }
    if (onoff[5] && position[1] == 2) {
      std::vector<double> v = r.numbers("Head_Windshield_Point");
      if (!v.empty()) values[5] = v[0];
    }
    if (onoff[6] && position[2] == 2) {
      std::vector<double> v = r.numbers("Head_Backlight_Point");
      if (!v.empty()) values[6] = v[0];
    }
    auto* two = step<ZR_ELWIZ_clearance_two_step>(this, ZR_ELWIZ_OPTION_GROUP, 2);
    // These flags are only ever set true here, never cleared.
    if (onoff[4] && position[0] != 0) two->setIsH41Point(true);
    if (onoff[5] && position[1] != 0) two->setIsL38Point(true);
    if (onoff[6] && position[2] != 0) two->setIsL39Point(true);
    const bool on4[4] = {onoff[0], onoff[1], onoff[2], onoff[3]};
    const double value4[4] = {values[0], values[1], values[2], values[3]};
    askOptionGroup()->setClearanceParameters(on4, value4);
    const bool on3[3] = {onoff[4], onoff[5], onoff[6]};
    const int pos3[3] = {position[0], position[1], position[2]};
    const double value3[3] = {values[4], values[5], values[6]};
    askOptionGroup()->setClearanceTwoParameters(on3, pos3, &points[0], &points[3], &points[6], value3);
  } else {
    clear(this, ZR_ELWIZ_OPTION_GROUP, 1);
    clear(this, ZR_ELWIZ_OPTION_GROUP, 2);
  }

  // Each display list is read only for an entity kind the instance makes; otherwise that display
  // step is cleared.
  if (eye) readDisplay(this, r, "entity", 0);
  else clear(this, ZR_ELWIZ_DISPLAY_GROUP, 0);
  if (head || eec) {
    readDisplay(this, r, "headp", 14);
    readDisplay(this, r, "eec", 21);
  } else {
    clear(this, ZR_ELWIZ_DISPLAY_GROUP, 1);
  }
}

}  // namespace Corvane
