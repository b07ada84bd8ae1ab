// Nothing that is not finite reaches the model: every call that makes or
// moves geometry refuses a coordinate that is not finite, given or computed,
// with 630007 and the model as it was; a rule class whose build would make
// such an entity fails its instance's creation the same way; and the part
// writer refuses a part that holds such a number, naming what holds it and
// leaving the file on disk as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/blockui.h"
#include "host/builders.h"
#include "host/clearance.h"
#include "host/csys.h"
#include "host/curve.h"
#include "host/eyedata.h"
#include "host/hpd.h"
#include "host/internal/blockui.h"
#include "host/internal/files.h"
#include "host/internal/lists.h"
#include "host/internal/session.h"
#include "host/internal/undo.h"
#include "host/lists.h"
#include "host/mechanism.h"
#include "host/motion.h"
#include "host/partcreate.h"
#include "host/partload.h"
#include "host/plane.h"
#include "host/point.h"
#include "host/rules.h"
#include "host/sketch.h"
#include "host/stepexp.h"
#include "host/suspension.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "host_test_util.h"

namespace finite_geometry_test {

namespace fs = std::filesystem;

// These tests expect this code wherever a non-finite value is refused: as a call's return, as an
// exception's askCode, in the transcript's "code" field and as a motion step's status.
constexpr int kNotFinite = 630007;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Worked example: -kFar to kFar is a difference of 2e308, which overflows to infinity. The frame,
// coordinate-system and repositioning cases below depend on that.
const double kFar = 1e308;  // finite, but twice it is not

// Each helper adds objects to the work part of the fresh part given by FreshPartTest. The tests
// then compare whole-model snapshots, so any object a refused call left behind would show.
class FiniteGeometry : public hosttest::FreshPartTest {
 protected:
  // A body with a one-triangle mesh and one face at `at` (the body's first
  // vertex), objects of the work part.
  tag_t body(double at) {
    // All three face points share x = at. A body built at kFar therefore has every x coordinate at
    // 1e308, so doubling it or adding kFar to it overflows.
    host::Entity face;
    face.type = host::kTypeSolid;
    face.subtype = host::kSolidFace;
    face.data = {at, 0, 0, at, 1, 0, at, 0, 1};
    // The face is added first so that its tag exists to be listed in the body's children.
    const tag_t f = host::addObject(part, face);
    host::Entity b;
    b.type = host::kTypeSolid;
    b.subtype = host::kSolidBody;
    b.name = "BODY";
    b.meshVertices = {at, 0, 0, at, 1, 0, at, 0, 1};
    // The indices 0, 1 and 2 pick the three xyz triples of meshVertices, so the mesh is the single
    // triangle through the face's points.
    b.meshTriangles = {0, 1, 2};
    b.children = {f};
    return host::addObject(part, b);
  }
  // Makes a separate part named "wheel" and an occurrence of it in the work part with identity
  // rows in data. The "a component repositioned" and "a component placed" cases move this
  // occurrence.
  tag_t component() {
    const tag_t other = host::newPart("wheel", PART_UNITS_MM, false);
    host::Entity c;
    c.type = host::kTypeComponent;
    c.occurrenceOf = other;
    c.name = "WHEEL";
    c.data = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return host::addObject(part, c);
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot be used in
  // a function that returns a tag.
  tag_t csys(const double origin[3], const double rows[9]) {
    tag_t matrix = NULL_TAG, made = NULL_TAG;
    EXPECT_EQ(HK_CSYS_create_matrix(rows, &matrix), 0);
    EXPECT_EQ(HK_CSYS_create_csys(origin, matrix, &made), 0);
    return made;
  }
  // An object of the work part that holds a number no call would put
  // there: planted in the model directly, as a part of an older host might.
  tag_t plant(const std::string& name, double x) {
    // Writes straight into the objects map under a fresh tag and so skips addObject. addObject
    // throws on a non-finite number (see the addObject test below), so this is the only way to get
    // an infinity into the model.
    host::Part& p = host::workPart();
    host::Entity e;
    e.tag = host::newTag();
    e.type = host::kTypeCurve;
    e.name = name;
    e.part = part;
    e.pos[0] = x;
    p.objects[e.tag] = e;
    return e.tag;
  }
};

// One call of each kind that makes or moves geometry, given (or computing)
// a coordinate that is not finite.
TEST_F(FiniteGeometry, EveryCallThatMakesOrMovesGeometryRefusesACoordinateThatIsNotFinite) {
  // These finite inputs are shared by the cases, so in each case the single non-finite or
  // overflowing value is the one named in its id.
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double origin[3] = {0, 0, 0};
  const double axes[6] = {1, 0, 0, 0, 1, 0};
  const double infOrigin[3] = {kInf, 0, 0};
  // near sits at x = 0, so in the first move only the matrix's infinity can spoil it. far sits at
  // x = 1e308, so any scale above 1 or any positive shift overflows.
  const tag_t near = body(0.0), far = body(kFar);
  const tag_t wheel = component();
  const double farOrigin[3] = {-kFar, 0, 0};
  // absolute sits at the origin and farCsys at x = -1e308. Repositioning far from farCsys to
  // absolute shifts it by +1e308, giving 1e308 + 1e308 = 2e308, which is infinite.
  const tag_t absolute = csys(origin, identity), farCsys = csys(farOrigin, identity);
  double matrix[16];
  for (double& m : matrix) m = 7.0;  // what a refused computation leaves
  tag_t made = NULL_TAG, copies[1] = {NULL_TAG};
  int status = 0, moved = 0;
  tag_t dataset = NULL_TAG;
  // The load-configuration case needs a displaced dataset to build into, so it is made before the
  // model snapshots are taken.
  ASSERT_EQ(CLEAR_create_displaced_dataset(part, "LOADS", &dataset), 0);
  const std::string spindle = (fs::path(::testing::TempDir()) / "finite_geometry_spindle.txt").string();
  // Two records a whole range apart: the second load's shift overflows.
  std::ofstream(spindle) << "header\n######\n-1e308 0 0 -1e308 -100 0\n1e308 0 0 1e308 -100 0\n";

  // Each call is deferred in a function so that it runs only after the loop has taken its snapshot
  // of the model.
  struct Case {
    const char* id;
    std::function<int()> call;
  };
  const Case cases[] = {
      // Objects made.
      {"a point", [&] { const double p[3] = {1, kNaN, 3}; return HK_CURVE_create_point(p, &made); }},
      {"a line", [&] {
         const HK_CURVE_line_s line = {{0, 0, 0}, {kInf, 0, 0}};
         return HK_CURVE_create_line(&line, &made);
       }},
      {"a spline", [&] {
         HK_CURVE_pt_slope_crvatr_s points[2] = {};
         points[1].point[0] = 10;
         points[1].point[2] = kNaN;
         return HK_CURVE_create_spline_thru_pts(3, 0, 2, points, nullptr, 0, &made);
       }},
      {"a plane", [&] { const double n[3] = {0, 0, 1}; return HK_MODL_create_plane(infOrigin, n, &made); }},
      {"a matrix object", [&] {
         const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, kNaN};
         return HK_CSYS_create_matrix(rows, &made);
       }},
      {"a coordinate system", [&] {
         // Child 0 of the absolute coordinate system is passed as the matrix object, so the only
         // bad input here is infOrigin.
         tag_t m = host::workPart().objects.at(absolute).children.at(0);
         return HK_CSYS_create_csys(infOrigin, m, &made);
       }},
      {"the vehicle coordinate system", [&] {
         const double rows[9] = {1, 0, 0, 0, kInf, 0, 0, 0, 1};
         return ZR_update_csys(part, 0, origin, rows);
       }},
      {"a curve mapped into a frame", [&] {
         // The entry kFar multiplies far's x of 1e308, and 1e308 × 1e308 overflows even though
         // every input is finite.
         const double rows[9] = {kFar, 0, 0, 0, 1, 0, 0, 0, 1};
         return ZR_map_geom_abs2csys(far, farOrigin, rows, &made);
       }},
      {"a component added at a place", [&] {
         PART_load_status_s loaded;
         return HK_ASSEM_add_part_to_assembly(part, "wheel", "", "W2", infOrigin, axes, 1, &made, &loaded);
       }},
      {"a component added by a transform", [&] {
         // t[3] is the only non-finite entry among the 16.
         double t[16] = {1, 0, 0, kNaN, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return ZR_EVEWIZ_add_part_to_assy(part, "wheel", "", "W3", t, &made);
       }},
      {"a load configuration", [&] {
         return ZR_EVTWIZ_build_clear_configurations(dataset, spindle.c_str(), origin, identity);
       }},
      // Objects moved.
      {"a body moved by a matrix that is not finite", [&] {
         double t[16] = {1, 0, 0, kInf, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return hk5947(t, &near, 1, 1, 0, 0, copies, nullptr, &status);
       }},
      {"a body moved past what a number holds", [&] {
         // A scale of 2 applied to far's x gives 2 × 1e308, which overflows.
         double t[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return hk5947(t, &far, 1, 1, 0, 0, copies, nullptr, &status);
       }},
      {"a body copied past what a number holds", [&] {
         // The shift kFar is added to far's x of 1e308. After every case, copies[0] is checked to
         // still be NULL_TAG.
         double t[16] = {1, 0, 0, kFar, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return hk5947(t, &far, 1, 2, 0, 0, copies, nullptr, &status);
       }},
      {"a body moved from one coordinate system to another", [&] {
         return ZR_EVEWIZ_reposition_csys_to_csys(farCsys, absolute, 1, &far, 0, 0, &moved);
       }},
      {"a component repositioned", [&] {
         const double bad[6] = {1, 0, 0, 0, kInf, 0};
         return HK_ASSEM_reposition_instance(wheel, origin, bad);
       }},
      {"a component placed", [&] {
         double t[16] = {1, 0, 0, 0, 0, 1, 0, kNaN, 0, 0, 1, 0, 0, 0, 0, 1};
         return OCC_set_part_occ_transform(wheel, t);
       }},
      // Transforms computed.
      {"the transform between frames that are not finite", [&] {
         // The initializer lists the origin followed by three axis vectors. Copying from into to
         // and changing one coordinate keeps the frames otherwise identical.
         HK_frame_s from = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, to = from;
         to.origin[1] = kInf;
         return compute_transform(&from, &to, matrix);
       }},
      {"the transform between frames a whole range apart", [&] {
         // The frame origins are -1e308 and +1e308. Their distance of 2e308 overflows when the
         // transform is computed.
         HK_frame_s from = {{-kFar, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, to = from;
         to.origin[0] = kFar;
         return compute_transform(&from, &to, matrix);
       }},
      {"the transform from one coordinate system onto another", [&] {
         const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, farAway[3] = {kFar, 0, 0};
         return HK_MTX4_csys_to_csys(farOrigin, x, y, farAway, x, y, matrix);
       }},
      {"a product of transforms", [&] {
         // 1e200 × 1e200 = 1e400, which is past the double range, so the product has an infinite
         // entry.
         double a[16] = {1e200, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         return HK_MTX4_multiply(a, a, matrix);
       }},
      {"a translation", [&] { const double v[3] = {0, kNaN, 0}; return hk5943(v, matrix); }},
      {"the frame of a Z axis", [&] {
         const double z[3] = {0, 0, kInf};
         double m[9];
         return HK_MTX3_initialize_z(z, m);
       }},
  };
  // host::Model is copied by value and compared with ==, so any object a refused call added,
  // removed or changed fails the second expectation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const host::Model before = host::session().model;
    EXPECT_EQ(c.call(), kNotFinite);
    EXPECT_TRUE(host::session().model == before) << "nothing made or moved";
  }
  // The check runs once after all cases because every transform case writes into the same matrix.
  // A single write from any of them would replace a 7.0.
  for (double m : matrix) EXPECT_EQ(m, 7.0) << "no transform handed out";
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(copies[0], NULL_TAG);
}

// A finite vector whose squares overflow still gives an orthonormal frame.
TEST_F(FiniteGeometry, TheFrameOfAVeryLongZAxisIsStillOrthonormal) {
  // The naive length is sqrt(1e308² + 1e308²), and the squares overflow. A correct frame must
  // still scale z to components of sqrt(0.5) ≈ 0.7071.
  const double z[3] = {kFar, kFar, 0};
  double m[9];
  ASSERT_EQ(HK_MTX3_initialize_z(z, m), 0);
  // The expectations read m[6..8] as the unit Z axis. With equal x and y parts, each is sqrt(0.5)
  // and the z part is 0.
  EXPECT_NEAR(m[6], std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(m[7], std::sqrt(0.5), 1e-15);
  // Each pair of rows i, j must have a dot product of 1 when i = j and 0 otherwise, which means
  // the rows are orthonormal.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double dot = m[3 * i] * m[3 * j] + m[3 * i + 1] * m[3 * j + 1] + m[3 * i + 2] * m[3 * j + 2];
      EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << i << j;
    }
}

TEST_F(FiniteGeometry, ObjectsCopiedOrJoinedFromGeometryThatIsNotFiniteAreNotMade) {
  // The planted curve holds pos[0] = infinity. Each call below would carry that into a new object
  // if it did not refuse.
  const tag_t planted = plant("FAR", kInf);
  tag_t made = NULL_TAG;
  HK_list_p list = nullptr;
  // The list holds only the planted curve, so combining it has no finite input to fall back on.
  ASSERT_EQ(HK_MODL_create_list(&list), 0);
  ASSERT_EQ(HK_MODL_put_list_item(list, planted), 0);
  struct Case {
    const char* id;
    std::function<int()> call;
  };
  const Case cases[] = {
      {"a linked curve", [&] { return HK_QUILLO_create_linked_curve(planted, part, &made); }},
      {"a packaging linked curve", [&] { return PACKAGING_create_linked_curve(planted, nullptr, &made); }},
      {"curves combined", [&] {
         const double seed[3] = {0, 0, 0};
         return HK_ZR_HPD_combine_curves(list, seed, 0.0, &made);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const host::Model before = host::session().model;
    EXPECT_EQ(c.call(), kNotFinite);
    EXPECT_TRUE(host::session().model == before);
    // made is shared by all three cases and must still be NULL_TAG after each one.
    EXPECT_EQ(made, NULL_TAG);
  }
  (void)HK_MODL_delete_list(&list);
}

TEST_F(FiniteGeometry, ASuspensionPreviewOfAPointThatIsNotFiniteDrawsNothing) {
  sMacpherson_Suspension r = {};
  double next = 0;
  // Fills the ten points in order with 10, 20, 30, and so on. For example, bottom_of_strut becomes
  // {10,20,30} and ball_joint becomes {40,50,60}, so every coordinate is distinct and finite.
  for (double* p : {r.bottom_of_strut, r.ball_joint, r.outer_drive_joint, r.inner_drive_joint, r.wheel_centerline,
                    r.tirerod_outer, r.tirerod_inner, r.strut_center, r.bushing_front, r.bushing_rear})
    for (int k = 0; k < 3; ++k) p[k] = next += 10;
  ASSERT_EQ(HK_ZR_MAC_SUSP_build_structure(&r), 0);
  // This snapshot holds the first, finite preview. The refused rebuild must neither erase it nor
  // add to it.
  const host::Model drawn = host::session().model;
  r.ball_joint[1] = kNaN;
  EXPECT_EQ(HK_ZR_MAC_SUSP_build_structure(&r), kNotFinite);
  EXPECT_TRUE(host::session().model == drawn) << "the earlier preview stays";
}

TEST_F(FiniteGeometry, AModelCallNeverPutsANumberThatIsNotFiniteIntoAPart) {
  // addObject reports a refusal by throwing Corvane::Error::Exception rather than returning a
  // code, so the test catches the exception.
  host::Entity e;
  e.type = host::kTypeCurve;
  e.data = {0, 0, 0, 1, kNaN, 0};
  const host::Model before = host::session().model;
  try {
    (void)host::addObject(part, e);
    ADD_FAILURE() << "made";
  } catch (const Corvane::Error::Exception& x) {
    EXPECT_EQ(x.askCode(), kNotFinite);
  }
  EXPECT_TRUE(host::session().model == before);
}

// The template mechanism: joints of a point that is not finite are not
// made, and a step that would carry the mechanism past what a number holds
// does not converge.
TEST_F(FiniteGeometry, AMechanismNeverMovesPastWhatANumberHolds) {
  tag_t folder = NULL_TAG;
  ASSERT_EQ(HK_ZR_MOTION_create_scenario_nosave("scen_mac_1", &folder), 0);
  sMacpherson_Suspension r = {};
  ASSERT_EQ(HK_ZR_MAC_SUSP_initial(&r), 0);
  // The finite z is saved so that the same struct can be rebuilt successfully after the refused
  // build.
  const double wheel = r.wheel_centerline[2];
  r.wheel_centerline[2] = kNaN;
  host::Model before = host::session().model;
  EXPECT_EQ(HK_ZR_MAC_SUSP_build_motion(&r), kNotFinite);
  EXPECT_TRUE(host::session().model == before) << "no joint made";
  r.wheel_centerline[2] = wheel;
  ASSERT_EQ(HK_ZR_MAC_SUSP_build_motion(&r), 0);
  // The simulation must be started, and then articulation, before the trace is created and the
  // steps are taken.
  ASSERT_EQ(KMC_UI_initialize_simulation(), 0);
  ASSERT_EQ(HK_MOTION_init_articulation(), 0);
  tag_t axis = NULL_TAG, trace = NULL_TAG;
  // The trace follows the object named SPINDLE_AXIS, which the successful motion build made. Each
  // step adds a trace sample.
  ASSERT_EQ(HK_OBJ_cycle_by_name("SPINDLE_AXIS", &axis), 0);
  HK_MOTION_trace_desc_s d;
  HK_MOTION_init_trace_desc(&d);
  d.object = axis;
  ASSERT_EQ(HK_MOTION_create_trace(&d, &trace), 0);

  // Only the infinite step size is refused. kFar is finite, so it is accepted, and the next two
  // steps test how the motion accumulates.
  EXPECT_EQ(HK_MOTION_edit_artic_step_size(r.strut_center_joint, kInf), kNotFinite);
  ASSERT_EQ(HK_MOTION_edit_artic_step_size(r.strut_center_joint, kFar), 0);
  int status = -1;
  ASSERT_EQ(kmp_ipc_step(1, &status), 0);
  EXPECT_EQ(status, 0) << "one step of 1e308 still stands";
  // Snapshots are taken after the first step. A second step of 1e308 would pass the double range,
  // so the model and the sample count must both stay unchanged.
  before = host::session().model;
  const std::size_t samples = host::session().mechanism.samples.size();
  ASSERT_EQ(kmp_ipc_step(1, &status), 0);
  EXPECT_EQ(status, kNotFinite) << "a second would not";
  EXPECT_TRUE(host::session().model == before) << "no trace sample made";
  EXPECT_EQ(host::session().mechanism.samples.size(), samples);
  ASSERT_EQ(HK_MOTION_terminate_articulation(), 0);
}

// Values a feature or a step expression would keep.
TEST_F(FiniteGeometry, AFeatureOrStepExpressionOfAValueThatIsNotFiniteIsNotWritten) {
  tag_t tag = NULL_TAG;
  ASSERT_EQ(JA_FEATURE_create_hood_visibility_builder(part, NULL_TAG, &tag), 0);
  // The builder object is reached through its tag so that eyePoint can be given an infinity
  // directly, without any refusing setter in the way.
  auto* b = static_cast<Corvane::JA_FEATURE_BUILDER*>(TAG_ask_pointer_of_tag(tag));
  b->askProperty("eyePoint")->numbers = {2500, kInf, 1200};
  const host::Model before = host::session().model;
  EXPECT_EQ(host::commitFeatureBuilder(b), kNotFinite);
  EXPECT_TRUE(host::session().model == before) << "no feature";
  b->askProperty("eyePoint")->numbers = {2500, -370, 1200};
  // A commit succeeds once the value is finite, so a refused commit leaves the builder usable.
  EXPECT_EQ(host::commitFeatureBuilder(b), 0);

  ASSERT_EQ(ZR_create_step_exp("ZR_2DM1", "PERC", true), 0);
  const host::Model made = host::session().model;
  for (const char* text : {"1e999", "-inf", "nan // step"}) {
    SCOPED_TRACE(text);
    // A step expression answers 1050009 rather than kNotFinite. Trailing text after "//" is
    // accepted, as the final "0 // step" edit shows.
    EXPECT_EQ(ZR_edit_step_exp("ZR_2DM1", "PERC", text), 1050009);
    EXPECT_TRUE(host::session().model == made);
  }
  EXPECT_EQ(ZR_edit_step_exp("ZR_2DM1", "PERC", "0 // step"), 0);
}

// The 2D manikin of a user size whose lengths are finite but whose joints
// lie past what a number holds.
class ManikinBuild : public hosttest::FreshPartTest {
 protected:
  // The base SetUp makes the part first; KBL_init_part then prepares that part before any rule is
  // created.
  void SetUp() override {
    FreshPartTest::SetUp();
    KBL_init_part(part);
  }
  // Creates the child rule ZR_2DM1 of class %kz_zr_2dmanikin under "root:". The lengths string is
  // passed as the usr_def_para value.
  static int write(const char* lengths) {
    const char* names[] = {"Standard", "Occ_Location", "usr_def_para"};
    const char* values[] = {"2", "1", lengths};
    return ZR_RL_create_child_rule(host::session().model.workPart, "root:", "ZR_2DM1", "%kz_zr_2dmanikin", 3, names,
                                   values);
  }
  static constexpr const char* kTall = "{470.0, 480.0, 290.0, 320.0, 590.0, 470.0, 100.0, 200.0}";
  // Every length is finite, but a joint placed by adding two of them lands at 2e308, which
  // overflows.
  static constexpr const char* kFarOut = "{1e308, 1e308, 1e308, 1e308, 1e308, 1e308, 1e308, 1e308}";
};

TEST_F(ManikinBuild, AnInstanceWhoseJointsAreNotFiniteIsNotMadeAndTheCallAnswersItsCode) {
  const host::Model before = host::session().model;
  EXPECT_EQ(write(kFarOut), kNotFinite);
  EXPECT_TRUE(host::session().model == before) << "no instance, feature, expression or entity";
  // The failed build is recorded as the last transcript entry, with the rule name, the class and
  // the code.
  const nlohmann::json& failed = host::session().transcript.back();
  EXPECT_EQ(failed["rule_build_failed"], "ZR_2DM1");
  EXPECT_EQ(failed["class"], "%kz_zr_2dmanikin");
  EXPECT_EQ(failed["code"], kNotFinite);

  // Written again over an instance that stands, the instance keeps its
  // earlier form and the entities it made.
  ASSERT_EQ(write(kTall), 0);
  const host::Model written = host::session().model;
  // The same rule is written again over the kTall instance. The standing instance must keep its
  // earlier form.
  EXPECT_EQ(write(kFarOut), kNotFinite);
  EXPECT_TRUE(host::session().model == written);
}

TEST_F(ManikinBuild, AFailedBuildUnderAMarkLeavesTheMarkAbleToUndoEverything) {
  host::session().checkUndoJournal = true;  // every undo compared with a copy
  const host::Model before = host::session().model;
  int mark = 0;
  // The mark is set before either write. Undoing to it must therefore remove the kTall instance as
  // well.
  ASSERT_EQ(UNDO_KZ_set_mark(1, "2D Manikin", &mark), 0);
  ASSERT_EQ(write(kTall), 0);
  const host::Model written = host::session().model;
  EXPECT_EQ(write(kFarOut), kNotFinite);
  EXPECT_TRUE(host::session().model == written);
  // The mark list must show that the refused write added no mark of its own.
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"2D Manikin"}) << "the call set no mark of its own";
  // Undoing to the mark restores the model as it was before either write. This shows the refused
  // build left the undo journal consistent.
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_TRUE(host::session().model == before);
}

// ---- The part writer -------------------------------------------------------------

TEST_F(FiniteGeometry, APartHoldingANumberThatIsNotFiniteIsNotSavedAndItsFileStays) {
  const std::string file = (fs::path(::testing::TempDir()) / "finite_geometry.part.json").string();
  const double at[3] = {1, 2, 3};
  tag_t point = NULL_TAG;
  ASSERT_EQ(HK_CURVE_create_point(at, &point), 0);
  // This first save of the model, which holds only the finite point, becomes the baseline text for
  // the file.
  host::savePart(part, file);
  // The file is re-read on every call, so each check sees what is on disk at that moment.
  auto text = [&] {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string saved = text();
  // The curve is planted after the baseline save, so the saved file never holds FAR.
  const tag_t planted = plant("FAR", kInf);
  struct Case {
    const char* id;
    std::function<void()> spoil;
    std::string holder;
  };
  const std::string tag = std::to_string(planted);
  // The cases run in order on the same planted object. Each spoil removes the previous bad value,
  // so the save meets only the new one. The last case puts -inf at flat index 7, which is vertex
  // 2, component 1.
  const Case cases[] = {
      {"a position", [] {}, "object \"FAR\" (tag " + tag + "), pos[0]"},
      {"a curve's points",
       [&] {
         host::Entity& e = host::workPart().objects.at(planted);
         e.pos[0] = 0;
         e.data = {0, 0, 0, 1, 1, kNaN};
       },
       "object \"FAR\" (tag " + tag + "), data[5]"},
      {"a body's mesh",
       [&] {
         host::Entity& e = host::workPart().objects.at(planted);
         e.data.clear();
         e.meshVertices = {0, 0, 0, 1, 0, 0, 0, -kInf, 0};
         e.meshTriangles = {0, 1, 2};
       },
       "object \"FAR\" (tag " + tag + "), mesh.vertices[2][1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    c.spoil();
    try {
      host::savePart(part, file);
      ADD_FAILURE() << "saved";
    } catch (const Corvane::Error::Exception& e) {
      // savePart throws, with a message naming the first holder found. HK_PART_save answers the
      // same 650007 as a return code.
      EXPECT_EQ(e.askCode(), 650007);
      EXPECT_EQ(std::string(e.what()), "The part holds a number that is not finite: " + c.holder);
    }
    EXPECT_EQ(text(), saved) << "the file as it was";
    EXPECT_EQ(HK_PART_save(part), 650007);
  }
  // Once the planted object is removed, the part saves again, and the resulting text must parse.
  host::workPart().objects.erase(planted);
  host::savePart(part, file);
  EXPECT_NO_THROW(host::readSavedPartText(text())) << "the part reads back";
}

}  // namespace finite_geometry_test
