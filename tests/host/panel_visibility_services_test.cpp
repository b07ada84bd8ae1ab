// Contract tests of the host services an instrument panel visibility
// analysis relies on: the chain status of curves and whether a curve lies on
// a planar face (both within the distance tolerance), the plane dialog over
// the scripted user with plane and point objects, parameter values by
// token, rule paths that give a plane's origin and normal, and the
// %kz_zr_ip_visibility rule class's outputs with their defaults and a
// session's overrides.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include "host/curvecheck.h"
#include "host/eyedata.h"
#include "host/internal/error.h"
#include "host/internal/plane.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/internal/ui.h"
#include "host/lists.h"
#include "host/memory.h"
#include "host/point.h"
#include "host_test_util.h"

namespace panel_visibility_services_test {

using Points = std::vector<std::array<double, 3>>;

// Builds test geometry in the fresh part; each helper adds one object and returns its tag, so the
// curves and faces can be handed straight to the services under test.
class PanelServices : public hosttest::FreshPartTest {
 protected:
  // A line from a to b.
  tag_t line(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    host::Entity e;
    e.type = host::kTypeLine;
    // A line keeps its start point in `pos` and its end point in `data`.
    for (int k = 0; k < 3; ++k) e.pos[k] = a[static_cast<std::size_t>(k)];
    e.data = {b[0], b[1], b[2]};
    return host::addObject(part, e);
  }
  // A face whose boundary runs through the points.
  tag_t face(const Points& boundary) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    // The boundary points are flattened into `data` as x, y, z for each point in turn, so a
    // four-corner square gives twelve numbers.
    for (const auto& p : boundary) e.data.insert(e.data.end(), p.begin(), p.end());
    return host::addObject(part, e);
  }
  // The closed polygon through the corners, as lines; `gap` opens the last
  // corner by that much along x.
  std::vector<tag_t> polygon(const Points& corners, double gap = 0.0) {
    std::vector<tag_t> out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      // The index wraps so that the last side returns to the first corner: for four corners, side
      // 3 runs from corners[3] to corners[0].
      std::array<double, 3> end = corners[(i + 1) % corners.size()];
      // Only the closing end moves: with a gap of 0.005, the last side of square(0, 0) ends at
      // (0.005, 0, 0) instead of the origin.
      if (i + 1 == corners.size()) end[0] += gap;
      out.push_back(line(corners[i], end));
    }
    return out;
  }
  // The corners run counter-clockwise in z = 0, starting at (x, y), with sides of length `size`.
  Points square(double x, double y, double size = 100.0) {
    return {{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}};
  }
  // Reads the part's distance tolerance first and judges the chain at that value. The list is
  // deleted whatever the status call returned, and the status call's own return code is handed
  // back.
  int chainStatus(const std::vector<tag_t>& curves, int* status) {
    double tolerance = 0.0;
    EXPECT_EQ(HK_MODL_ask_distance_tolerance(&tolerance), 0);
    HK_list_p list = nullptr;
    EXPECT_EQ(HK_MODL_create_list(&list), 0);
    for (tag_t t : curves) EXPECT_EQ(HK_MODL_put_list_item(list, t), 0);
    const int rc = HK_ZR_CURVE_ask_curve_chain_status(list, tolerance, status);
    EXPECT_EQ(HK_MODL_delete_list(&list), 0);
    return rc;
  }
};

// ---- Chain status ------------------------------------------------------------

TEST_F(PanelServices, ChainStatusTellsOneLoopSeveralLoopsAndOpenChainsWithinTheTolerance) {
  // Concatenates several curve sets into one list, so that separate loops or extra lines reach the
  // chain check together.
  auto join = [](std::vector<std::vector<tag_t>> sets) {
    std::vector<tag_t> all;
    for (auto& p : sets) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  std::vector<tag_t> openThree = polygon(square(0, 0));
  // Dropping the closing side leaves three sides of the square, an open chain.
  openThree.pop_back();
  const struct {
    const char* id;
    std::vector<tag_t> curves;
    int status;
  } cases[] = {
      {"one closed square", polygon(square(0, 0)), HK_ZR_CHAIN_CLOSED_LOOP},
      {"three sides of a square", openThree, HK_ZR_CHAIN_OPEN},
      {"two separate squares", join({polygon(square(0, 0)), polygon(square(500, 0))}), HK_ZR_CHAIN_CLOSED_LOOPS},
      {"a square and a loose line", join({polygon(square(0, 0)), {line({500, 0, 0}, {600, 0, 0})}}),
       HK_ZR_CHAIN_OPEN},
      {"a gap within the tolerance", polygon(square(0, 0), 0.005), HK_ZR_CHAIN_CLOSED_LOOP},
      {"a gap over the tolerance", polygon(square(0, 0), 0.05), HK_ZR_CHAIN_OPEN},
      {"a triangle of lines in any order and direction",
       {line({0, 0, 0}, {10, 0, 0}), line({0, 10, 0}, {0, 0, 0}), line({0, 10, 0}, {10, 0, 0})},
       HK_ZR_CHAIN_CLOSED_LOOP},
      {"no curves", {}, HK_ZR_CHAIN_OPEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    int status = -1;
    // The status starts at -1, so a call that fails to write it cannot pass for any of the
    // expected values.
    EXPECT_EQ(chainStatus(c.curves, &status), 0);
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(PanelServices, ChainStatusFailsAsDeclared) {
  int status = -1;
  // A null list is refused with 630001, and the status is still set to open.
  EXPECT_EQ(HK_ZR_CURVE_ask_curve_chain_status(nullptr, 0.01, &status), 630001);
  EXPECT_EQ(status, HK_ZR_CHAIN_OPEN);
  std::vector<tag_t> curves = polygon(square(0, 0));
  // Tag 9999 is no object in the part, so the whole chain is refused with 630010.
  curves.push_back(9999);
  EXPECT_EQ(chainStatus(curves, &status), 630010);
  host::armFault({"HK_ZR_CURVE_ask_curve_chain_status", 77, 1, 1, "return"});
  // The armed fault makes the call return 77 and report the chain as open, even for a closed
  // square.
  EXPECT_EQ(chainStatus(polygon(square(0, 0)), &status), 77);
  EXPECT_EQ(status, HK_ZR_CHAIN_OPEN);
  double tolerance = 1.0;
  host::armFault({"HK_MODL_ask_distance_tolerance", 78, 1, 1, "return"});
  EXPECT_EQ(HK_MODL_ask_distance_tolerance(&tolerance), 78);
  // A failing tolerance call sets the tolerance to zero rather than leaving the 1.0 it held.
  EXPECT_EQ(tolerance, 0.0);
}

TEST_F(PanelServices, TheDistanceToleranceFollowsThePartUnits) {
  double tolerance = 0.0;
  ASSERT_EQ(HK_MODL_ask_distance_tolerance(&tolerance), 0);
  // A fresh part gives 0.01, which is why the gap cases above use 0.005 (within) and 0.05 (over).
  EXPECT_DOUBLE_EQ(tolerance, 0.01);
  start(PART_UNITS_INCH);
  ASSERT_EQ(HK_MODL_ask_distance_tolerance(&tolerance), 0);
  // After `start(PART_UNITS_INCH)` the same length is given in inches: 0.01 / 25.4, about
  // 0.000394.
  EXPECT_DOUBLE_EQ(tolerance, 0.01 / 25.4);
}

// ---- Curve on face -------------------------------------------------------------

TEST_F(PanelServices, ACurveIsOnAPlanarFaceWhenEveryPointIsInsideAndOnItsPlaneWithinTheTolerance) {
  // An L-shaped face in z = 0: the square 0..100 without its corner x > 50, y > 50.
  const tag_t ell = face({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {50, 50, 0}, {50, 100, 0}, {0, 100, 0}});
  // The same square, tilted about x by 30 degrees.
  const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
  // Each far corner is (x, 100, 0) turned about the x axis: y becomes 100·cos and z becomes
  // 100·sin.
  const tag_t tilted = face({{0, 0, 0}, {100, 0, 0}, {100, 100 * c, 100 * s}, {0, 100 * c, 100 * s}});
  const struct {
    const char* id;
    tag_t face;
    std::array<double, 3> a, b;
    bool on;
  } cases[] = {
      {"inside", ell, {10, 10, 0}, {40, 40, 0}, true},
      {"along an edge", ell, {0, 0, 0}, {100, 0, 0}, true},
      {"just off the plane, within the tolerance", ell, {10, 10, 0.005}, {40, 20, 0.005}, true},
      {"off the plane by more than the tolerance", ell, {10, 10, 0.05}, {40, 20, 0.05}, false},
      {"just outside an edge, within the tolerance", ell, {10, -0.005, 0}, {40, -0.005, 0}, true},
      {"leaving the face", ell, {20, 20, 0}, {150, 20, 0}, false},
      {"both ends inside, crossing the notch", ell, {90, 40, 0}, {40, 90, 0}, false},
      {"across the plane", ell, {10, 10, -5}, {10, 10, 5}, false},
      {"on a tilted face", tilted, {10, 10 * c, 10 * s}, {90, 90 * c, 90 * s}, true},
      {"above a tilted face", tilted, {10, 10 * c, 10 * s + 1}, {90, 90 * c, 90 * s + 1}, false},
  };
  // The notch case shows that points between the ends are checked, not just the ends. (90, 40) and
  // (40, 90) both lie inside, but the midpoint (65, 65) falls in the removed corner where x > 50
  // and y > 50. "Across the plane" touches the plane at only one point.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    // The flag starts as the opposite of the expected answer, so only a call that writes it can
    // pass.
    bool on = !k.on;
    EXPECT_EQ(HK_ZR_ipv_is_curve_on_face(line(k.a, k.b), k.face, &on), 0);
    EXPECT_EQ(on, k.on);
  }
}

// Each refused face or curve returns its code and leaves the flag at the true it was given. A
// fourth corner at z = 30 makes a face non-planar, and three collinear points give a face without
// area, both 630011.
TEST_F(PanelServices, CurveOnFaceRefusesWhatItCannotJudgeAndLeavesTheFlag) {
  const tag_t flat = face(square(0, 0));
  const tag_t curve = line({10, 10, 0}, {20, 20, 0});
  host::Entity body;
  body.type = host::kTypeSolid;
  body.subtype = host::kSolidBody;
  body.data = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  const tag_t notFace = host::addObject(part, body);
  const struct {
    const char* id;
    tag_t curve, face;
    int rc;
  } cases[] = {
      {"a face that is not planar", curve, face({{0, 0, 0}, {100, 0, 0}, {100, 100, 30}, {0, 100, 0}}), 630011},
      {"a face without area", curve, face({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}), 630011},
      {"a body instead of a face", curve, notFace, 630001},
      {"no such curve", 9999, flat, 630010},
      {"no such face", curve, 9999, 630010},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    bool on = true;
    EXPECT_EQ(HK_ZR_ipv_is_curve_on_face(k.curve, k.face, &on), k.rc);
    EXPECT_TRUE(on);
  }
  // The armed fault returns 79, and the flag keeps the false it held.
  host::armFault({"HK_ZR_ipv_is_curve_on_face", 79, 1, 1, "return"});
  bool on = false;
  EXPECT_EQ(HK_ZR_ipv_is_curve_on_face(curve, flat, &on), 79);
  EXPECT_FALSE(on);
}

// ---- Plane dialog, planes and points ---------------------------------------------

TEST_F(PanelServices, ThePlaneDialogAnswersWithAnExistingPlaneAGivenPlaneOrTheUsersWayOut) {
  // The normal (0, 0, 4) is not unit length; the first case expects it read back as (0, 0, 1).
  const double origin[3] = {1200, 0, 700}, normal[3] = {0, 0, 4};
  tag_t existing = NULL_TAG;
  ASSERT_EQ(HK_MODL_create_plane(origin, normal, &existing), 0);
  // Naming the plane lets the scripted answer `{"select": "IP_PLANE"}` pick it.
  host::findObject(existing)->name = "IP_PLANE";
  const struct {
    const char* id;
    nlohmann::json answer;
    int response;
    bool existing;
    std::array<double, 3> origin, normal;
  } cases[] = {
      {"an existing plane", {{"select", "IP_PLANE"}}, HK_UI_PLANE_OK, true, {1200, 0, 700}, {0, 0, 1}},
      {"an origin and a normal",
       {{"origin", {1000, -350, 650}}, {"normal", {3, 0, 4}}},
       HK_UI_PLANE_OK,
       false,
       {1000, -350, 650},
       {0.6, 0, 0.8}},
      {"cancel", "cancel", HK_UI_PLANE_CANCEL, false, {-1, -1, -1}, {-1, -1, -1}},
      {"back", "back", HK_UI_PLANE_BACK, false, {-1, -1, -1}, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case queues exactly one plane answer. The check that the user is done afterwards shows
    // the dialog took it.
    host::user().add({{"plane", c.answer}});
    int response = 0;
    // The plane, origin and frame start at sentinels, so the checks can tell what the dialog
    // wrote. For cancel and back, the origin keeps its -1s and the plane becomes NULL_TAG.
    tag_t plane = 4242;
    double frame[9], at[3] = {-1, -1, -1};
    for (double& v : frame) v = -1;
    ASSERT_EQ(HK_UI_specify_plane("Specify IP plane", 0, 0, &response, frame, at, &plane), 0);
    EXPECT_EQ(response, c.response);
    EXPECT_EQ(plane, c.existing ? existing : NULL_TAG);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(at[k], c.origin[static_cast<std::size_t>(k)], 1e-9);
      if (c.response == HK_UI_PLANE_OK) {
        // The third row of the frame (entries 6 to 8) is the unit normal: (3, 0, 4) has length 5,
        // so it becomes (0.6, 0, 0.8).
        EXPECT_NEAR(frame[6 + k], c.normal[static_cast<std::size_t>(k)], 1e-9);
      }
    }
    if (c.response == HK_UI_PLANE_OK) {
      // The rows are an orthonormal frame.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          double d = 0;
          // The dot product of rows i and j must be 1 for the same row and 0 for different rows.
          for (int k = 0; k < 3; ++k) d += frame[3 * i + k] * frame[3 * j + k];
          EXPECT_NEAR(d, i == j ? 1.0 : 0.0, 1e-12);
        }
    } else {
      // When no plane is given, the frame's last entry keeps its sentinel.
      EXPECT_EQ(frame[8], -1);
    }
    EXPECT_TRUE(host::user().done());
  }
}

TEST_F(PanelServices, ThePlaneDialogRefusesAnswersItCannotTake) {
  const struct {
    const char* id;
    nlohmann::ordered_json answer;
    bool wellFormed;
  } cases[] = {
      {"a word", {{"plane", "cancel"}}, true},
      {"a plane by name", {{"plane", {{"select", "P"}}}}, true},
      {"an origin and a normal", {{"plane", {{"origin", {0, 0, 0}}, {"normal", {0, 0, 1}}}}}, true},
      {"a number", {{"plane", 3}}, false},
      {"a normal without an origin", {{"plane", {{"normal", {0, 0, 1}}}}}, false},
      {"a normal of two numbers", {{"plane", {{"origin", {0, 0, 0}}, {"normal", {0, 1}}}}}, false},
      {"a list of names", {{"plane", {{"select", {"P", "Q"}}}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // An empty problem text means the answer is well formed; otherwise the text is printed with
    // the failure.
    EXPECT_EQ(host::answerProblem(c.answer).empty(), c.wellFormed) << host::answerProblem(c.answer);
  }
  // Well formed, but nothing the dialog can use: a script error each.
  const nlohmann::json unusable[] = {{{"select", "NO_SUCH_PLANE"}},
                                     {{"origin", {0, 0, 0}}, {"normal", {0, 0, 0}}},
                                     "apply"};
  for (const auto& answer : unusable) {
    SCOPED_TRACE(answer.dump());
    // Clearing first keeps an answer that a throwing call did not take from reaching the next
    // case.
    host::user().clear();
    host::user().add({{"plane", answer}});
    int response = 0;
    tag_t plane = NULL_TAG;
    double frame[9], at[3];
    EXPECT_THROW((void)HK_UI_specify_plane("Specify IP plane", 0, 0, &response, frame, at, &plane), host::ScriptError);
  }
  // A failing dialog asks nobody and answers as cancelled.
  host::user().clear();
  host::user().add({{"plane", "back"}});
  // The fault makes the dialog return 80 without taking the queued "back". It answers cancel and
  // sets the plane to NULL_TAG, and the queue is cleared afterwards.
  host::armFault({"HK_UI_specify_plane", 80, 1, 1, "return"});
  int response = 0;
  tag_t plane = 7;
  double frame[9], at[3];
  EXPECT_EQ(HK_UI_specify_plane("Specify IP plane", 0, 0, &response, frame, at, &plane), 80);
  EXPECT_EQ(response, HK_UI_PLANE_CANCEL);
  EXPECT_EQ(plane, NULL_TAG);
  EXPECT_FALSE(host::user().done());
  host::user().clear();
}

TEST_F(PanelServices, PlanesAndPointsAreMadeReadAndDeleted) {
  const double origin[3] = {1, 2, 3}, normal[3] = {0, 2, 0};
  tag_t plane = NULL_TAG;
  ASSERT_EQ(HK_MODL_create_plane(origin, normal, &plane), 0);
  const host::Entity* p = host::findObject(plane);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->type, ZR_TYPE_PLANE);
  EXPECT_TRUE(host::isPlane(*p));
  // The normal (0, 2, 0) is stored as the unit vector (0, 1, 0) in `data`.
  EXPECT_EQ(p->data, (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(p->part, part);

  const double zero[3] = {0, 0, 0};
  tag_t none = 5;
  const std::size_t before = host::workPart().objects.size();
  // A zero normal is refused with 630001, sets the out tag to NULL_TAG and adds no object.
  EXPECT_EQ(HK_MODL_create_plane(origin, zero, &none), 630001);
  EXPECT_EQ(none, NULL_TAG);
  EXPECT_EQ(host::workPart().objects.size(), before);
  // A position or direction that is not finite never enters the model.
  const double inf = std::numeric_limits<double>::infinity();
  const double far[3] = {inf, -370, 330}, undefined[3] = {0, std::nan(""), 1};
  // An infinite coordinate or a NaN component is refused with 630007 by both the plane and the
  // point calls, and the object count stays unchanged.
  EXPECT_EQ(HK_MODL_create_plane(far, normal, &none), 630007);
  EXPECT_EQ(HK_MODL_create_plane(origin, undefined, &none), 630007);
  EXPECT_EQ(HK_CURVE_create_point(far, &none), 630007);
  EXPECT_EQ(none, NULL_TAG);
  EXPECT_EQ(host::workPart().objects.size(), before);

  const double at[3] = {400, -370, 650};
  tag_t point = NULL_TAG;
  ASSERT_EQ(HK_CURVE_create_point(at, &point), 0);
  double read[3] = {};
  ASSERT_EQ(ES_ask_coordinates_of_point(point, read), 0);
  EXPECT_EQ(std::vector<double>(read, read + 3), std::vector<double>(at, at + 3));
  // Asking a plane for point coordinates is refused with 630001.
  EXPECT_EQ(ES_ask_coordinates_of_point(plane, read), 630001);

  EXPECT_EQ(HK_OBJ_delete_object(plane), 0);
  EXPECT_EQ(host::findObject(plane), nullptr);
  // Deleting an already deleted tag is refused with 630001.
  EXPECT_EQ(HK_OBJ_delete_object(plane), 630001);

  const struct {
    const char* call;
    std::function<int()> run;
  } faults[] = {
      {"HK_MODL_create_plane", [&] { tag_t t; return HK_MODL_create_plane(origin, normal, &t); }},
      {"HK_CURVE_create_point", [&] { tag_t t; return HK_CURVE_create_point(at, &t); }},
      {"HK_OBJ_delete_object", [&] { return HK_OBJ_delete_object(point); }},
  };
  // A copy of the work part is taken before each armed fault. The faulted call must return 81 and
  // leave the part equal to that copy.
  for (const auto& f : faults) {
    SCOPED_TRACE(f.call);
    const host::Part was = host::workPart();
    host::armFault({f.call, 81, 1, 1, "return"});
    EXPECT_EQ(f.run(), 81);
    EXPECT_EQ(host::workPart(), was);
  }
}

// ---- Values by token and rule paths ---------------------------------------------------

class RuleValues : public PanelServices {
 protected:
  void SetUp() override {
    PanelServices::SetUp();
    // The rule state is set up after the base fixture, so that `write` can create instances under
    // "root:".
    KBL_init_part(part);
  }
  // Creates a %kz_zr_ip_visibility instance with the given parameters and returns the tag found at
  // "root:<name>:". The c_str pointers point into `params`, which lives for the whole call.
  tag_t write(const std::vector<std::pair<std::string, std::string>>& params, const char* name = "kz_zr_ipv1") {
    std::vector<const char*> names, values;
    for (const auto& p : params) {
      names.push_back(p.first.c_str());
      values.push_back(p.second.c_str());
    }
    EXPECT_EQ(ZR_RL_create_child_rule(part, "root:", name, "%kz_zr_ip_visibility", static_cast<int>(names.size()),
                                      names.data(), values.data()),
              0);
    tag_t instance = NULL_TAG;
    EXPECT_EQ(KBL_ask_tag_from_name((std::string("root:") + name + ":").c_str(), &instance), 0);
    return instance;
  }
};

TEST_F(RuleValues, TokensStandForNamesWithoutRegardToCase) {
  // Token lookup ignores case: "analysis_type" and "ANALYSIS_TYPE" give the same non-zero token,
  // and "panel_type" gives another.
  DFK_token_t a = 0, b = 0, c = 0;
  ASSERT_EQ(DFK_ask_token("analysis_type", &a), 0);
  ASSERT_EQ(DFK_ask_token("ANALYSIS_TYPE", &b), 0);
  ASSERT_EQ(DFK_ask_token("panel_type", &c), 0);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  DFK_token_t none = 9;
  // An empty name is refused with 620009 and sets the token to 0; a null name gets the same code.
  EXPECT_EQ(DFK_ask_token("", &none), 620009);
  EXPECT_EQ(none, 0u);
  EXPECT_EQ(DFK_ask_token(nullptr, &none), 620009);
}

TEST_F(RuleValues, AValueByTokenIsTheParameterOrOutputParsedAndOwnedByTheCaller) {
  const tag_t instance = write({{"analysis_type", "2"}, {"panel_type", "1"}});
  const struct {
    const char* id;
    const char* name;
    int rc;
    bool value;
    host::RuleValue::Kind kind;
    long integer;
  } cases[] = {
      {"an integer parameter", "Analysis_Type", 0, true, host::RuleValue::kInteger, 2},
      {"an output of the class", "panel_used", 0, true, host::RuleValue::kList, 0},
      {"a parameter the instance lacks", "ss_model_type", 0, false, host::RuleValue::kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    DFK_token_t token = 0;
    ASSERT_EQ(DFK_ask_token(c.name, &token), 0);
    host::RuleValue* value = nullptr;
    // The ownership flag starts as the opposite of the expected value, so each case proves the
    // call wrote it. A parameter the instance lacks returns 0 with no value and not owned.
    bool owned = !c.value;
    EXPECT_EQ(KLINK_ask_value_of_rule(instance, token, &value, &owned), c.rc);
    EXPECT_EQ(value != nullptr, c.value);
    EXPECT_EQ(owned, c.value);
    if (value) {
      EXPECT_EQ(value->kind, c.kind);
      EXPECT_EQ(value->integer, c.integer);
    }
    KBL_free_rule_value(value);
  }
  DFK_token_t token = 0;
  ASSERT_EQ(DFK_ask_token("analysis_type", &token), 0);
  host::RuleValue* value = nullptr;
  bool owned = true;
  // An unknown instance gives 620002; token 0 and a token that was never handed out both give
  // 620009.
  EXPECT_EQ(KLINK_ask_value_of_rule(9999, token, &value, &owned), 620002);
  EXPECT_EQ(KLINK_ask_value_of_rule(instance, 0, &value, &owned), 620009);
  EXPECT_EQ(KLINK_ask_value_of_rule(instance, 0xFFFFFFu, &value, &owned), 620009);
  // The armed fault returns 82 and clears the value pointer and the ownership flag.
  host::armFault({"KLINK_ask_value_of_rule", 82, 1, 1, "return"});
  EXPECT_EQ(KLINK_ask_value_of_rule(instance, token, &value, &owned), 82);
  EXPECT_EQ(value, nullptr);
  EXPECT_FALSE(owned);
  host::armFault({"DFK_ask_token", 83, 1, 1, "return"});
  // A failing token lookup returns 83 and zeroes the token.
  EXPECT_EQ(DFK_ask_token("analysis_type", &token), 83);
  EXPECT_EQ(token, 0u);
}

// ---- The rule class --------------------------------------------------------------------

TEST_F(RuleValues, ThePlaneOfAPlanePanelIsGivenBackAsAPointAndAVector) {
  // The normal (1, 0, 1) is read back as a unit vector, (√0.5, 0, √0.5) ≈ (0.7071, 0, 0.7071),
  // which is what `h` holds.
  const double origin[3] = {1500, 0, 600}, normal[3] = {1, 0, 1};
  tag_t plane = NULL_TAG;
  ASSERT_EQ(HK_MODL_create_plane(origin, normal, &plane), 0);
  // The panel parameter is a list literal holding the plane's tag, for example "{5}".
  write({{"panel_type", "0"}, {"panel", "{" + std::to_string(plane) + "}"}});
  host::RuleValue value;
  ASSERT_EQ(KBL_evaluate_rule_to_value("root:kz_zr_ipv1:plane_param:", &value), 0);
  ASSERT_EQ(value.kind, host::RuleValue::kList);
  ASSERT_EQ(value.items.size(), 2u);
  EXPECT_EQ(value.items[0].kind, host::RuleValue::kPoint);
  EXPECT_EQ(value.items[1].kind, host::RuleValue::kVector);
  const double h = std::sqrt(0.5);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(value.items[0].xyz[k], origin[k], 1e-6);
    EXPECT_NEAR(value.items[1].xyz[k], k == 1 ? 0.0 : h, 1e-6);
  }
  int count = 0;
  tag_t* used = nullptr;
  // panel_used lists the one plane; the caller frees the array with SM_free.
  ASSERT_EQ(ZR_RL_ask_objs_list("root:kz_zr_ipv1:panel_used:", &count, &used), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(used[0], plane);
  SM_free(used);

  // A faces panel has no plane to give.
  write({{"panel_type", "1"}, {"panel", "{}"}}, "kz_zr_ipv2");
  // A faces panel (panel_type 1) has no plane_param; evaluating it is refused with 620003.
  EXPECT_EQ(KBL_evaluate_rule_to_value("root:kz_zr_ipv2:plane_param:", &value), 620003);
}

TEST_F(RuleValues, TheClassGivesBackWhatEachSelectionDesignates) {
  const std::vector<tag_t> rim = polygon(square(0, 0));
  const std::vector<tag_t> hub = polygon(square(30, 30, 20));
  const std::vector<tag_t> faces = {face(square(0, 0)), face(square(100, 0))};
  // Each collector is an object whose rule text designates the given tags. Its output is read
  // through that rule rather than through the instance's parameters.
  const tag_t collector = SC_collectorFactory::object(part);
  host::findObject(collector)->rules = {host::ruleText(SC_RULE_CURVES, rim)};
  const tag_t faceCollector = SC_collectorFactory::object(part);
  host::findObject(faceCollector)->rules = {host::ruleText(SC_RULE_CURVES, faces)};
  const double at[3] = {400, -370, 650};
  tag_t centre = NULL_TAG;
  ASSERT_EQ(HK_CURVE_create_point(at, &centre), 0);
  // Formats tags as a list literal: tags 5 and 9 give "{5,9}", and no tags give "{}".
  auto literal = [](const std::vector<tag_t>& tags) {
    std::string s = "{";
    for (std::size_t i = 0; i < tags.size(); ++i) s += (i ? "," : "") + std::to_string(tags[i]);
    return s + "}";
  };
  // The selections arrive by different routes: the panel and the outer rim only through
  // collectors, the inner rim directly, and the centre by a point object id that takes the place
  // of the zero sw_center. ss_curves holds one tag, 9999, that is no object.
  write({{"panel_type", "1"},
         {"panel", "{}"},
         {"panel_collector", literal({faceCollector})},
         {"sw_model_type", "0"},
         {"sw_outer_rim", "{}"},
         {"sw_outer_rim_collector", literal({collector})},
         {"sw_inner_rim", literal(hub)},
         {"sw_inner_rim_collector", "{}"},
         {"sw_center", "point(0.000000,0.000000,0.000000)"},
         {"sw_center_id", std::to_string(centre)},
         {"ss_model_type", "1"},
         {"ss_curves", literal({hub[0], 9999})}});
  const struct {
    const char* output;
    std::vector<tag_t> objects;
  } cases[] = {
      {"panel_used", faces},        {"sw_outer_rim_used", rim},  {"sw_inner_rim_used", hub},
      {"sw_rim_section_used", {}},  {"sw_hub_curve_used", {}},   {"sw_see_thru_used", {}},
      {"ss_curves_used", {hub[0]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    int count = -1;
    tag_t* objects = nullptr;
    ASSERT_EQ(ZR_RL_ask_objs_list(("root:kz_zr_ipv1:" + std::string(c.output) + ":").c_str(), &count, &objects), 0);
    EXPECT_EQ(std::vector<tag_t>(objects, objects + count), c.objects);
    SM_free(objects);
  }
  double coords[3] = {};
  ASSERT_EQ(ZR_RL_ask_point("root:kz_zr_ipv1:sw_center_coords:", coords), 0);
  // The centre comes from the point object, not from the zero literal in sw_center.
  EXPECT_EQ(std::vector<double>(coords, coords + 3), std::vector<double>(at, at + 3));

  // Without a centre point object the centre is "sw_center".
  write({{"sw_model_type", "0"}, {"sw_center", "point(410.000000,-360.000000,640.000000)"}, {"sw_center_id", "0"}},
        "kz_zr_ipv2");
  ASSERT_EQ(ZR_RL_ask_point("root:kz_zr_ipv2:sw_center_coords:", coords), 0);
  EXPECT_EQ(std::vector<double>(coords, coords + 3), (std::vector<double>{410, -360, 640}));
}

TEST_F(RuleValues, TheClassesDefaultsStandUntilASessionOverridesThem) {
  const struct {
    const char* output;
    const char* fallback;   // what an instance of a solid wheel and a faces panel without objects gives
    const char* overridden;  // a session's value
  } cases[] = {
      {"panel_used", "{}", "{7}"},
      {"sw_outer_rim_used", "{}", "{8}"},
      {"sw_inner_rim_used", "{}", "{9}"},
      {"sw_rim_section_used", "{}", "{10}"},
      {"sw_hub_curve_used", "{}", "{11}"},
      {"sw_see_thru_used", "{}", "{12}"},
      {"ss_curves_used", "{}", "{13}"},
      {"sw_center_coords", "point(0.000000,0.000000,0.000000)", "point(400,-370,650)"},
  };
  // An instance with a faces panel, solid wheel model type and no objects gives each output its
  // default.
  write({{"panel_type", "1"}, {"sw_model_type", "1"}});
  const host::RuleInstance* inst = host::findRule(part, "kz_zr_ipv1");
  ASSERT_NE(inst, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const std::string* v = host::ruleValue(*inst, c.output);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, c.fallback);
    // The override is set only after the default has been read, so it affects only instances
    // written after it.
    host::session().outputs["%kz_zr_ip_visibility"][c.output] = c.overridden;
  }
  // Without a plane, plane_param has no value at all rather than a default.
  EXPECT_EQ(host::ruleValue(*inst, "plane_param"), nullptr) << "no plane, no plane parameters";
  // A session gives the plane of a panel whose plane object is gone.
  host::session().outputs["%kz_zr_ip_visibility"]["plane_param"] = "{point(0,0,600),vector(0,0,1)}";
  // Writing the instance again evaluates its outputs with the session overrides in place; the
  // instance is then looked up afresh.
  write({{"panel_type", "1"}, {"sw_model_type", "1"}});
  inst = host::findRule(part, "kz_zr_ipv1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    const std::string* v = host::ruleValue(*inst, c.output);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, c.overridden);
  }
  host::RuleValue plane;
  // plane_param now comes from the session text, which parses into two items, a point and then a
  // vector.
  ASSERT_EQ(KBL_evaluate_rule_to_value("root:kz_zr_ipv1:plane_param:", &plane), 0);
  ASSERT_EQ(plane.items.size(), 2u);
  EXPECT_EQ(plane.items[1].kind, host::RuleValue::kVector);
}

}  // namespace panel_visibility_services_test
