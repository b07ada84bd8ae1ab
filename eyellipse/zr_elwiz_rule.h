// The eyellipse instance's parameters as rows over the values the finish
// gathers from the pages (lists and points already as their literal
// texts), with the flags that decide which are written: the page that
// holds the seating reference point, and the eyellipse, head contour and
// EEC options.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/zr_rule_schema.h"

namespace Corvane {

struct ZR_ELWIZ_rule_data {
  // The page of the seating reference point (at most one holds).
  bool eecOnly = false;     // only the EEC points: class B page 1 without travel
  bool classA = false;      // class A of a later standard
  bool classB = false;      // class B
  bool adjustable = false;  // the 2002 standard, an adjustable seat
  bool fixed = false;       // the 2002 standard, a fixed seat
  bool page = false;        // one of them
  // Derived from the page.
  bool backAngleFirst = false;  // the back angle before the travel codes
  bool travel = false;          // the travel code
  bool fixedBackAngle = false;  // a fixed seat's back angle (seat position 1)
  bool hipX = false;
  bool hipZ = false;
  bool heelZ = false;
  // The options: the eyellipse (its display), the head contour (its
  // clearances) and the EEC points.
  bool eye = false;
  bool head = false;
  bool eec = false;
  // Derived from the options.
  bool eyeOrHead = false;  // the common parameters
  bool standard2 = false;  // lean and head movement
  bool headOrEec = false;  // the head contour display
  bool eecDisplay = false;

  int algorithmVersion = 1;
  std::string options;
  std::string backAngle;
  std::string travelCode;
  int eecTravel = 0;
  int seatPosition = 0;
  std::string prpX;
  std::string hipPointX, hipPointY, hipPointZ;
  bool left = false;
  int ratio = 0;
  std::string heelPointX, heelPointZ;
  std::string chairHeight;
  std::string prpSwc;
  int transmission = 0;
  int standard = 0;
  int vehicleClass = 0;
  int unit = 0;
  int percentile = 0;
  int headPercentile = 0;
  bool lean = false;
  std::string shoulderRoom, steeringCentreY;
  bool headMovement = false;
  int headMovementDirection = 0;
  std::string angle, distance;
  std::string clearanceOnOff, clearancePosition, clearanceDirection, clearancePoint, clearanceValue;
  std::string entityVisible, entityColor, entityLayer;
  std::string headVisible, headColor, headLayer;
  std::string eecVisible, eecColor, eecLayer;
};

// Sets the derived flags from the page (eecOnly, classA, classB,
// adjustable or fixed, with the seat position), the options and the
// standard.
void ZR_ELWIZ_rule_decide(ZR_ELWIZ_rule_data* d);

// The instance's parameters in the rule class's order.
const std::vector<tessun::ParamRow<ZR_ELWIZ_rule_data>>& ZR_ELWIZ_rule_rows();

// The rows' flags that an existing instance's own settings decide (its
// options, standard, class, seat track travel, percentile and seat
// position, read as the edit reads them back), with its algorithm version:
// what a finish that keeps those settings writes.
ZR_ELWIZ_rule_data ZR_ELWIZ_instance_rule_data(const std::string& instance);

// The H-point designs an instance follows, read as an edit opens: an
// expression parameter follows a design when the formula of the expression
// it names is the name of one of the design's output expressions (as the
// design's associated eyellipse is written); those expressions stay when
// the design is deleted.
struct ZR_ELWIZ_followed_design_s {
  std::vector<std::string> gone;  // the designs followed that no longer exist, in the order met
  // When the instance follows a design: what it holds where the wizard's
  // pages show it, by row name -- each expression row's formula (a link to
  // the design, or a value), the male/female ratio and the transmission.
  // Empty otherwise.
  std::map<std::string, std::string> held;
};
ZR_ELWIZ_followed_design_s ZR_ELWIZ_ask_followed_design(const std::string& instance);

// As an edit opens: tells the user, in a warning titled "Edit Eyellipse",
// of each H-point design the instance follows that no longer exists. The
// instance is left as it is: its values stay those of the design as it
// last was.
void ZR_ELWIZ_review_followed_design(const ZR_ELWIZ_followed_design_s& followed);

// The name under which an instance of `version` holds the expression
// parameter its row writes as `rowName`: instances of older releases
// (version 0) name their expressions without the "_v1".
std::string ZR_ELWIZ_expression_name(const char* rowName, int version);

}  // namespace Corvane
