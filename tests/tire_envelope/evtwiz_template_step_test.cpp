// The template step's pages: the rows each page shows by kind, the
// zero-point and Y-sign checks on the points of a page, the structure
// preview on the template layer, and the mirror through the template plane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/error.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/part.h"
#include "host/suspension.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"
#include "tire_envelope/zr_evtwiz_template_points.h"

namespace evtwiz_template_step_test {

// One expected page of a kind: the row count the page shows and the labels of its first and last
// row, with rows counted from 1.
struct PageCase {
  int kind, page, rows;
  const char* first;
  const char* last;
};

// Rows are numbered across the pages of a kind, so page 1 of kind 0 starts at "(7)" after the six
// rows of page 0. Kind 2 has only its page 1 listed, and that page matches kind 1's page 1.
const PageCase kPages[] = {
    {0, 0, 6, "(1) Bottom of Strut", "(6) Tirerod Outer"},
    {0, 1, 4, "(7) Tirerod Inner", "(10) Bushing Rear"},
    {1, 0, 6, "(1) Ball Joint (Lower)", "(6) Rear Bushing"},
    {1, 1, 7, "(7) Lower Shock Center", "(13) Inner Drive Joint"},
    {2, 1, 7, "(7) Lower Shock Center", "(13) Inner Drive Joint"},
    {3, 0, 6, "(1) LCA Front Bushing", "(6) Upper Shock Center"},
    {3, 1, 4, "(7) Lower Bumper Center", "(10) Track Inner"},
};

TEST(EvtwizTemplateStep, EachPageShowsTheRowsOfItsKind) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " page " + std::to_string(c.page));
    EXPECT_EQ(ZR_EVTWIZ_template_page_point_count(c.kind, c.page), c.rows);
    EXPECT_STREQ(ZR_EVTWIZ_template_row_label(c.kind, c.page, 1), c.first);
    EXPECT_STREQ(ZR_EVTWIZ_template_row_label(c.kind, c.page, c.rows), c.last);
    // A row one past the page's last row yields an empty label rather than a neighbouring page's
    // row.
    EXPECT_STREQ(ZR_EVTWIZ_template_row_label(c.kind, c.page, c.rows + 1), "");
  }
}

// Every dialog point of the kind at (10 n, y, 1): y = -5 unless given.
void setPoints(int kind, double y, int otherPoint = 0, double otherY = 0) {
  // The slot count can exceed the rows on the pages: kind 0 shows 6 + 4 = 10 rows, yet slot 11 is
  // written here too.
  for (int n = 1; n <= ZR_EVTWIZ_template_slot_count(kind); ++n) {
    double* p = ZR_EVTWIZ_template_point(kind, n);
    // x = 10 n keeps every point off the origin, e.g. point 3 lands at (30, -5, 1).
    p[0] = 10 * n;
    p[1] = n == otherPoint ? otherY : y;
    p[2] = 1;
  }
}

// Point 8 belongs to page 1 (rows 7 to 10), so zeroing it must block page 1 and leave page 0
// unaffected.
TEST(EvtwizTemplateStep, NextRefusesAZeroPointOfThePage) {
  host::resetSession();
  setPoints(0, -5);
  EXPECT_TRUE(ZR_EVTWIZ_template_page_points_set(0, 0));
  EXPECT_TRUE(ZR_EVTWIZ_template_page_points_set(0, 1));
  double* p8 = ZR_EVTWIZ_template_point(0, 8);
  // (1e-11, 0, 0) still counts as the zero point, while x = 1e-9 below is accepted, so the zero
  // test's tolerance lies between those two values.
  p8[0] = 1e-11;
  p8[1] = 0;
  p8[2] = 0;
  EXPECT_TRUE(ZR_EVTWIZ_template_page_points_set(0, 0));
  EXPECT_FALSE(ZR_EVTWIZ_template_page_points_set(0, 1));
  p8[0] = 1e-9;
  EXPECT_TRUE(ZR_EVTWIZ_template_page_points_set(0, 1));
  // Point 11 is no point of the pages.
  double* p11 = ZR_EVTWIZ_template_point(0, 11);
  p11[0] = p11[1] = p11[2] = 0;
  // Slot 11 is outside both pages, so an all-zero point 11 does not block page 1.
  EXPECT_TRUE(ZR_EVTWIZ_template_page_points_set(0, 1));
  host::resetSession();
}

struct SignCase {
  const char* name;
  int kind, page, point;
  double y;
  bool agree;
};

// Point 0 overrides nothing because setPoints counts from 1, so the first case leaves every y at
// -5. A y of exactly 0 never disagrees with the negative points.
const SignCase kSigns[] = {
    {"all negative", 0, 0, 0, 0, true},
    {"point 6 positive, page 0", 0, 0, 6, 3, false},
    {"point 6 at zero", 0, 0, 6, 0, true},
    {"point 7 positive: not on page 0", 0, 0, 7, 3, true},
    {"point 7 positive: page 1 looks at both pages", 0, 1, 7, 3, false},
    {"point 2 positive: page 1 looks at both pages", 1, 1, 2, 3, false},
    {"point 13 positive, short/long arm page 1", 1, 1, 13, 3, false},
    {"point 11 is the opposite point", 0, 1, 11, 300, true},
};

TEST(EvtwizTemplateStep, YSignsAgreeInVehicleCoordinates) {
  const double origin[3] = {0, 0, 0};
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const SignCase& c : kSigns) {
    SCOPED_TRACE(c.name);
    host::resetSession();
    setPoints(c.kind, -5, c.point, c.y);
    EXPECT_EQ(ZR_EVTWIZ_template_y_signs_agree(c.kind, c.page, origin, identity), c.agree);
  }
  // A vehicle system whose origin lies at y = -10: every point now lies
  // above its y = 0 except the one at -20.
  host::resetSession();
  // With the origin at y = -10, the points at -5 sit at +5 in the vehicle system and point 3 sits
  // at -10. The signs are mixed, so the check fails, while the unshifted origin sees all of them
  // negative.
  setPoints(0, -5, 3, -20);
  const double shifted[3] = {0, -10, 0};
  EXPECT_FALSE(ZR_EVTWIZ_template_y_signs_agree(0, 0, shifted, identity));
  EXPECT_TRUE(ZR_EVTWIZ_template_y_signs_agree(0, 0, origin, identity));
  // Turned half round about Z: the vehicle's y is the part's -y.
  const double turned[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  // setPoints rewrites every slot, so no reset is needed here. Under the half turn the -5 points
  // become +5 and point 3 becomes -4 in vehicle y.
  setPoints(0, -5, 3, 4);
  EXPECT_FALSE(ZR_EVTWIZ_template_y_signs_agree(0, 0, origin, turned));
  host::resetSession();
}

struct OptionSignCase {
  const char* name;
  int kind, point;
  double y;
  bool absolute, vehicle;
};

// The option step's same-side points: all but the opposite ones. The
// vehicle system here lies at y = -2 and is turned half round about Z.
const OptionSignCase kOptionSigns[] = {
    {"MacPherson lower stabilizer link at -300 among positive points", 0, 13, -300, false, false},
    {"MacPherson lower stabilizer link at 0", 0, 13, 0, true, true},
    {"MacPherson opposite bushing on the other side", 0, 15, -300, true, true},
    {"short/long arm stabilizer bushing on the other side", 1, 17, -300, false, false},
    {"short/long arm opposite inner joint on the other side", 2, 14, -300, true, true},
    {"short/long arm point at y -1: below 0 as stored, not in the vehicle system", 1, 3, -1, false, true},
    {"five-link axle has no rule", 3, 2, -300, true, true},
};

TEST(EvtwizTemplateStep, TheOptionStepsYSignRuleLooksAtTheSameSidePoints) {
  // Vehicle y here is -(y + 2). The stored 5 maps to -7, the stored -1 maps to -1, and -300 maps
  // to +298.
  const double origin[3] = {0, -2, 0};
  const double turned[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  for (const OptionSignCase& c : kOptionSigns) {
    SCOPED_TRACE(c.name);
    host::resetSession();
    // Every point at y = 5 (vehicle y -7) except the one of the case.
    setPoints(c.kind, 5, c.point, c.y);
    // With no matrix the stored y is compared and the origin plays no part. The y = -1 case shows
    // this: it disagrees here but agrees once the vehicle system is applied.
    EXPECT_EQ(ZR_EVTWIZ_option_y_signs_agree(c.kind, origin, nullptr), c.absolute);
    EXPECT_EQ(ZR_EVTWIZ_option_y_signs_agree(c.kind, origin, turned), c.vehicle);
  }
  host::resetSession();
}

// The preview lines are the live objects of the work part named SUSPENSION_STRUCTURE. Deleted ones
// stay in the map with alive false, so they are skipped.
std::vector<const host::Entity*> previewLines() {
  std::vector<const host::Entity*> lines;
  for (const auto& [tag, object] : host::workPart().objects)
    if (object.alive && object.name == "SUSPENSION_STRUCTURE") lines.push_back(&object);
  return lines;
}

TEST(EvtwizTemplateStep, ThePreviewIsDrawnOnTheTemplateLayerAndTheWorkLayerComesBack) {
  host::resetSession();
  host::newPart("suspension", PART_UNITS_MM);
  // The customer default gives the layer the preview is drawn on; the work layer must be restored
  // afterwards.
  host::session().customerDefaults["ZR_TE_TEMPLATE_GEOMETRY_LAYER"] = "42";
  ASSERT_EQ(HK_ZR_MAC_SUSP_initial(ZR_EVTWIZ_ask_macpherson()), 0);
  ZR_EVTWIZ_build_template_preview(0);
  std::vector<const host::Entity*> lines = previewLines();
  ASSERT_EQ(lines.size(), 8u);
  for (const host::Entity* line : lines) EXPECT_EQ(line->layer, 42);
  EXPECT_EQ(host::workPart().workLayer, 1);
  // The same structure drawn again changes nothing; a moved point draws it
  // anew.
  auto tags = [] {
    std::vector<tag_t> out;
    for (const host::Entity* line : previewLines()) out.push_back(line->tag);
    return out;
  };
  const std::vector<tag_t> first = tags();
  ZR_EVTWIZ_build_template_preview(0);
  // Unchanged input keeps the same entity tags, so nothing was deleted and redrawn.
  EXPECT_EQ(tags(), first);
  ZR_EVTWIZ_ask_macpherson()->strut_center[2] += 10;
  ZR_EVTWIZ_build_template_preview(0);
  ASSERT_EQ(tags().size(), 8u);
  // Raising strut_center by 10 changes the structure, so all 8 lines come back with new tags.
  EXPECT_NE(tags(), first);
  // A second build replaces the first; the short/long arm without steering
  // leaves out the tie-rod, and the record says so.
  host::session().customerDefaults.erase("ZR_TE_TEMPLATE_GEOMETRY_LAYER");
  ASSERT_EQ(HK_ZR_SLA_SUSP_initial(ZR_EVTWIZ_ask_sla()), 0);
  // Without the layer default the lines go to the work layer 1. Kind 2 sets without_steering and
  // draws 8 lines, which replace the MacPherson ones instead of adding to them.
  ZR_EVTWIZ_build_template_preview(2);
  EXPECT_EQ(ZR_EVTWIZ_ask_sla()->without_steering, 1);
  lines = previewLines();
  EXPECT_EQ(lines.size(), 8u);
  for (const host::Entity* line : lines) EXPECT_EQ(line->layer, 1);
  ZR_EVTWIZ_build_template_preview(1);
  EXPECT_EQ(ZR_EVTWIZ_ask_sla()->without_steering, 0);
  // Kind 1 clears without_steering and adds the tie-rod, giving 9 lines.
  EXPECT_EQ(previewLines().size(), 9u);
  host::resetSession();
}

TEST(EvtwizTemplateStep, AFailedBuildSetsTheWorkLayerBackAndIsRaised) {
  host::resetSession();
  host::newPart("suspension", PART_UNITS_MM);
  host::workPart().workLayer = 7;
  host::session().customerDefaults["ZR_TE_TEMPLATE_GEOMETRY_LAYER"] = "42";
  // The armed fault makes the five-link structure build fail with code 4711. The preview must then
  // raise, restore work layer 7 and leave no lines.
  host::armFault({"HK_ZR_FLA_SUSP_build_structure", 4711});
  EXPECT_THROW(ZR_EVTWIZ_build_template_preview(3), Corvane::Error::Exception);
  EXPECT_EQ(host::workPart().workLayer, 7);
  EXPECT_TRUE(previewLines().empty());
  host::resetSession();
}

TEST(EvtwizTemplateStep, PointsMirrorThroughTheTemplatePlane) {
  host::resetSession();
  host::newPart("suspension", PART_UNITS_INCH);
  ASSERT_EQ(HK_ZR_FLA_SUSP_initial(ZR_EVTWIZ_ask_fivelink()), 0);
  // In an inch part the default wheel centerline y of -780 mm is stored as -780 / 25.4 inches.
  EXPECT_NEAR(ZR_EVTWIZ_ask_fivelink()->wheel_centerline[1], -780 / 25.4, 1e-12);
  const double point[3] = {1, -30, 2};
  double mirrored[3];
  ZR_EVTWIZ_mirror_through_template_plane(3, point, mirrored);
  EXPECT_DOUBLE_EQ(mirrored[0], 1);
  // Only y changes sign, (1, -30, 2) going to (1, 30, 2), so the five-link plane here acts as y =
  // 0.
  EXPECT_DOUBLE_EQ(mirrored[1], 30);
  EXPECT_DOUBLE_EQ(mirrored[2], 2);
  // A plane through (0, 0, 5) with the normal (0, 0, 2).
  sMacpherson_Suspension* mac = ZR_EVTWIZ_ask_macpherson();
  // The plane through (0, 0, 5) has a normal of length 2. Point z = 2 mirrors to 5 + (5 - 2) = 8,
  // so the normal is normalized before use.
  const double origin[3] = {0, 0, 5}, normal[3] = {0, 0, 2};
  for (int k = 0; k < 3; ++k) {
    mac->origin_mplane[k] = origin[k];
    mac->vector_mplane[k] = normal[k];
  }
  ZR_EVTWIZ_mirror_through_template_plane(0, point, mirrored);
  EXPECT_DOUBLE_EQ(mirrored[2], 8);
  for (double& v : mac->vector_mplane) v = 0;
  // A zero normal gives no plane, and the mirror raises instead of writing a result.
  EXPECT_THROW(ZR_EVTWIZ_mirror_through_template_plane(0, point, mirrored), Corvane::Error::Exception);
  host::resetSession();
}

}  // namespace evtwiz_template_step_test
