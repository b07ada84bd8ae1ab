// Input checks of the H-point design tool that the occupant packaging
// wizards share: the message table, the range messages, the seat-height and
// posture-target checks (with the one-time prompt about the standard back
// angle), the heel point's reach and the faces-or-curves test of a
// selection.
#pragma once

#include "host/model.h"

// Shows the message of a code in an "Input Validation" error dialog; silent
// codes and codes outside the table show nothing.
void ZR_HPD_show_message(int code);
// Shows the range message of a code ("Input Validation": label, "The entered
// value is outside the allowed range.", range sentence); unknown codes show
// nothing.
void ZR_HPD_show_range_message(int code, double low, double high);

// Seat height H30 against its range: the fixed SgRP-standard range of a
// driver with leg length type 0, else the host's range for the posture.
// Shows range message 5 on failure when `showMessage`.
bool ZR_HPD_check_seat_height(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                              double lowerLegLength, int legLengthType, double postureAngle, bool showMessage);
// The posture targets in order: seat height (driver), back angle (with the
// one-time standard back angle prompt), lumbar support, cushion angle,
// plan-view angle. The first failure returns false. `useStandardBackAngle`
// is set when the user chose the standard back angle at the prompt.
bool ZR_HPD_check_target_values(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                                double lowerLegLength, int legLengthType, double backAngle,
                                bool* useStandardBackAngle, double lumbarSupport, double cushionAngle,
                                double pvAngle, bool showMessages);
// The same ranges without the standard back angle question (whatever its
// state) and with every message, the seat height's included, shown only
// when `showMessages`: for callers that import targets rather than ask a
// user for them, so that the answer does not depend on an earlier question.
bool ZR_HPD_check_target_ranges(int seatingPosition, int vehicleClass, double seatHeight, double upperLegLength,
                                double lowerLegLength, int legLengthType, double backAngle, double lumbarSupport,
                                double cushionAngle, double pvAngle, bool showMessages);
// The host's reach checks of a heel point against the SgRP. A check that
// finds the heel point out of reach answers 1 (and shows its own message
// when `report`); any other non-zero code is a failure of the call itself
// and is raised, so that a failed call is read neither as "within reach"
// nor as "out of reach", which would move points.
// The leg-length check alone:
bool ZR_HPD_heel_within_leg_length(const double ahp[3], const double sgrp[3], double pvAngle,
                                   const double legLengths[2], double shoeAngle, bool report);
// The leg-length check and, when it passes, the width check:
bool ZR_HPD_heel_within_reach(const double ahp[3], const double sgrp[3], double pvAngle,
                              const double legLengths[2], double shoeAngle, bool report);

// 1 when the selection holds faces only, 2 only objects that are no faces,
// 0 both or nothing usable.
int ZR_HPD_classify_faces_or_curves(int count, const tag_t* objects);

// Makes the standard back angle prompt allowed again, as a fresh load of the
// library does. The library itself never calls it; tests that play several
// sessions in one process do, so that each starts as after a load.
void ZR_HPD_reset_back_angle_prompt();
