// What the seat belt anchorage dialog decides from its values alone: which
// blocks a standard shows, the clamp of the back angle, and the SgRP held
// twice, in vehicle coordinates (the three dimensions) and in absolute
// coordinates (the point), mapped through the part's vehicle system.
#pragma once

namespace tessun {

// The blocks a standard shows (0 J383, 1 J1369, 2 both).
struct SbaStandardVisibility {
  bool j383Illustration;
  bool j1369Illustration;
  bool pelvicOptions;  // anchorage location, belt routing, seat type
  bool seatPosition;
};
SbaStandardVisibility sbaStandardVisibility(int standard);

// The back angle's bounds in degrees, those of its scale too.
constexpr double kSbaMinBackAngle = 5.0;
constexpr double kSbaMaxBackAngle = 40.0;
// A typed back angle below 5 becomes 5, above 40 becomes 40.
double sbaClampBackAngle(double degrees);

// The system the SgRP dimensions are given in: the part's vehicle
// coordinate system, or the absolute system when the part has none.
struct SbaSgrpFrame {
  double origin[3];
  double matrix[9];
};
// Asks the work part's vehicle coordinate system; without one the absolute
// system serves (a zeroed system would map every point to the origin).
// Any other failure of the query raises the host's code.
SbaSgrpFrame sbaSgrpFrame();
// The same, for the dialog, which opens and maps the SgRP whatever the
// query says: any other failure is reported with the source and line, and
// the absolute system serves too.
SbaSgrpFrame sbaSgrpFrameOrAbsolute(const char* source, int line);
// The SgRP point in absolute coordinates from its dimensions L31, W20, H70.
void sbaSgrpToAbsolute(const SbaSgrpFrame& frame, const double dimensions[3], double point[3]);
// The dimensions L31, W20, H70 of an SgRP point given in absolute
// coordinates.
void sbaSgrpToVehicle(const SbaSgrpFrame& frame, const double point[3], double dimensions[3]);

}  // namespace tessun
