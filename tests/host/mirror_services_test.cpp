// Contract tests of the host services the mirror certification wizard
// relies on: the mirror checks (prime point on the mirror sheet, bezel
// curves in one loop, the sheet's convex radius) computed and overridden,
// the undo log of the current step, rule paths without the root prefix,
// debug tokens and the preferences with no built-in values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "host/defaults.h"
#include "host/internal/error.h"
#include "host/memory.h"
#include "host/mirror.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host_test_util.h"

namespace mirror_services_test {

using Points = std::vector<std::array<double, 3>>;

// Builds geometry straight into the fixture's part with host::addObject and returns the new tag,
// so each test makes only the shapes it needs.
class MirrorServices : public hosttest::FreshPartTest {
 protected:
  // The start point goes in pos and the end point in data.
  tag_t line(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    host::Entity e;
    e.type = host::kTypeLine;
    for (int k = 0; k < 3; ++k) e.pos[k] = a[static_cast<std::size_t>(k)];
    e.data = {b[0], b[1], b[2]};
    return host::addObject(part, e);
  }
  // The boundary's corners are flattened into data as x, y, z triples, in the given order.
  tag_t face(const Points& boundary) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidFace;
    for (const auto& p : boundary) e.data.insert(e.data.end(), p.begin(), p.end());
    return host::addObject(part, e);
  }
  // A sheet body of the given faces.
  tag_t body(const std::vector<tag_t>& faces) {
    host::Entity e;
    e.type = host::kTypeSolid;
    e.subtype = host::kSolidBody;
    // The body refers to its faces by tag; the faces stay objects of their own.
    e.children = faces;
    return host::addObject(part, e);
  }
};

// A 200 x 100 mirror glass in the plane x = 1000.
const Points kGlass = {{1000, 0, 0}, {1000, 200, 0}, {1000, 200, 100}, {1000, 0, 100}};

// The check answers 2 for a point inside the sheet, 1 on an edge or corner, -1 off the sheet or
// for a tag that names no object, and 0 when the object gives no planar face to judge against.
TEST_F(MirrorServices, ThePrimePointIsJudgedAgainstThePlanarSheet) {
  const tag_t glass = face(kGlass);
  // Two halves of the glass as one sheet body: the shared edge counts as
  // perimeter, the inside of either half as surface.
  const tag_t halves = body({face({{1000, 0, 0}, {1000, 100, 0}, {1000, 100, 100}, {1000, 0, 100}}),
                             face({{1000, 100, 0}, {1000, 200, 0}, {1000, 200, 100}, {1000, 100, 100}})});
  // One corner is moved 40 in x, so the four corners no longer lie in one plane.
  const tag_t bent = face({{1000, 0, 0}, {1000, 200, 0}, {1040, 200, 100}, {1000, 0, 100}});
  const tag_t pointLike = line({0, 0, 0}, {1, 0, 0});
  // By these cases the plane's tolerance lies between 0.005, still counted inside, and 10, counted
  // in front.
  struct Case {
    const char* id;
    tag_t sheet;
    std::array<double, 3> prime;
    int expected;
  } const cases[] = {
      {"inside the glass", glass, {1000, 50, 50}, 2},
      {"on an edge", glass, {1000, 200, 40}, 1},
      {"on a corner", glass, {1000, 0, 0}, 1},
      {"beside the glass in its plane", glass, {1000, 250, 50}, -1},
      {"in front of the glass", glass, {1010, 50, 50}, -1},
      {"within the tolerance of the plane", glass, {1000.005, 50, 50}, 2},
      {"inside one half of a body", halves, {1000, 150, 50}, 2},
      {"on the halves' shared edge", halves, {1000, 100, 50}, 1},
      {"off the body", halves, {1000, 300, 50}, -1},
      {"a sheet that is not planar", bent, {1000, 50, 50}, 0},
      {"no face", pointLike, {0, 0, 0}, 0},
      {"no object", 9999, {1000, 50, 50}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(HK_ZR_MC_check_prime_location(c.prime.data(), c.sheet), c.expected) << c.id;
}

// The answer is 1 only when the curves join end to end into exactly one closed loop; an open
// chain, two loops, no curves or an unknown tag all give 0.
TEST_F(MirrorServices, BezelCurvesCountAsALoopOnlyWhenTheyCloseIntoOne) {
  const std::array<double, 3> a{0, 0, 0}, b{0, 100, 0}, c{0, 100, 50}, d{0, 0, 50};
  const std::vector<tag_t> square = {line(a, b), line(b, c), line(c, d), line(d, a)};
  // The last line ends 0.005 short of a, inside the joining tolerance.
  const std::vector<tag_t> nearlyClosed = {line(a, b), line(b, c), line(c, d), line(d, {0, 0, 0.005})};
  const std::vector<tag_t> open = {line(a, b), line(b, c), line(c, d)};
  std::vector<tag_t> two = square;
  const std::array<double, 3> e{0, 200, 0}, f{0, 300, 0}, g{0, 300, 50};
  // A closed triangle beside the square makes a second loop.
  for (tag_t t : {line(e, f), line(f, g), line(g, e)}) two.push_back(t);
  const std::vector<tag_t> stranger = {line(a, b), 9999};
  struct Case {
    const char* id;
    std::vector<tag_t> curves;
    int expected;
  } const cases[] = {
      {"one closed loop", square, 1},   {"closed within the tolerance", nearlyClosed, 1},
      {"an open chain", open, 0},       {"two closed loops", two, 0},
      {"no curves", {}, 0},             {"a tag that is no object", stranger, 0},
  };
  for (const Case& k : cases)
    EXPECT_EQ(HK_ZR_MC_check_curves_edges_loop(static_cast<int>(k.curves.size()), k.curves.data()), k.expected)
        << k.id;
}

// With no override the calculated radius is the caller's 1400 and agrees; an override replaces it
// and agrees only within a tolerance, so 1400.004 agrees and 1200 does not.
TEST_F(MirrorServices, TheConvexRadiusOfASheetIsTheCallersUnlessASessionGivesIt) {
  const tag_t glass = face(kGlass);
  struct Case {
    const char* id;
    nlohmann::json sheetRadius;  // null: no override
    double calculated;
    bool agree;
  } const cases[] = {
      {"no override", nullptr, 1400, true},
      {"the same radius", 1400.004, 1400.004, true},
      {"another radius", 1200.0, 1200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared for each case so one case's override does not reach the next.
    host::session().outputs = nlohmann::json::object();
    if (!c.sheetRadius.is_null()) host::session().outputs["HK_ZR_MC_check_convex_value"] = c.sheetRadius;
    double calculated = -1;
    // agree starts opposite to the expected answer, so a pass proves the call wrote it.
    bool agree = !c.agree;
    EXPECT_EQ(HK_ZR_MC_check_convex_value(glass, 1400, &calculated, &agree), 0);
    EXPECT_DOUBLE_EQ(calculated, c.calculated);
    EXPECT_EQ(agree, c.agree);
  }
  double calculated = -1;
  bool agree = true;
  // An unknown tag gives 630010 and leaves calculated untouched.
  EXPECT_EQ(HK_ZR_MC_check_convex_value(9999, 1400, &calculated, &agree), 630010);
  EXPECT_EQ(calculated, -1);
}

TEST_F(MirrorServices, SessionsOverrideTheChecksAndFaultsGiveTheRefusingAnswer) {
  const tag_t glass = face(kGlass);
  const double inside[3] = {1000, 50, 50};
  const tag_t curves[2] = {line({0, 0, 0}, {0, 1, 0}), line({0, 1, 0}, {0, 2, 0})};
  // A session override is returned as it stands: 7 for the prime check although 7 is none of its
  // computed answers, and 1 for two lines that form an open chain.
  host::session().outputs["HK_ZR_MC_check_prime_location"] = 7;
  host::session().outputs["HK_ZR_MC_check_curves_edges_loop"] = true;
  EXPECT_EQ(HK_ZR_MC_check_prime_location(inside, glass), 7);
  EXPECT_EQ(HK_ZR_MC_check_curves_edges_loop(2, curves), 1);

  host::session().outputs = nlohmann::json::object();
  // An armed fault makes each check give its refusing answer: -1 here, 0 for the loop even with an
  // override set, and for the convex value the fault's code 42 with both outputs left as they
  // were.
  host::armFault({"HK_ZR_MC_check_prime_location", 42, 1, 1, "return"});
  EXPECT_EQ(HK_ZR_MC_check_prime_location(inside, glass), -1);
  host::armFault({"HK_ZR_MC_check_curves_edges_loop", 42, 1, 1, "return"});
  host::session().outputs["HK_ZR_MC_check_curves_edges_loop"] = true;
  EXPECT_EQ(HK_ZR_MC_check_curves_edges_loop(2, curves), 0);
  host::armFault({"HK_ZR_MC_check_convex_value", 42, 1, 1, "return"});
  double calculated = -1;
  bool agree = true;
  EXPECT_EQ(HK_ZR_MC_check_convex_value(glass, 1400, &calculated, &agree), 42);
  EXPECT_EQ(calculated, -1);
  EXPECT_TRUE(agree);
}

// The log holds each object once per step, and each mark begins a new step.
TEST_F(MirrorServices, AnObjectIsLoggedOncePerUndoStep) {
  // Plain numbers serve here: the log does not ask whether a tag names an object.
  const tag_t group = 77, other = 78;
  EXPECT_FALSE(UNDO_KZ_ask_object_logged(group));
  EXPECT_EQ(UNDO_KZ_log_object(group), 0);
  EXPECT_EQ(UNDO_KZ_log_object(group), 0);
  EXPECT_TRUE(UNDO_KZ_ask_object_logged(group));
  EXPECT_EQ(host::session().undoLog, std::vector<tag_t>{group}) << "logged once";
  int first = 0, second = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "first", &first), 0);
  EXPECT_FALSE(UNDO_KZ_ask_object_logged(group)) << "a mark begins a new step";
  EXPECT_EQ(UNDO_KZ_log_object(group), 0);
  ASSERT_EQ(UNDO_KZ_set_mark(1, "second", &second), 0);
  EXPECT_EQ(UNDO_KZ_log_object(other), 0);
  // Deleting the second mark merges its step into the one before, so other stays logged.
  ASSERT_EQ(UNDO_KZ_delete_to_mark(second, nullptr), 0);
  EXPECT_TRUE(UNDO_KZ_ask_object_logged(other)) << "the deleted step joins the one that remains";
  // Undoing to first discards that step and everything logged in it.
  ASSERT_EQ(UNDO_KZ_undo_to_mark(first, nullptr), 0);
  EXPECT_FALSE(UNDO_KZ_ask_object_logged(other)) << "undone: nothing changed since the mark";
  // NULL_TAG is refused with 610002 and is not logged.
  EXPECT_EQ(UNDO_KZ_log_object(NULL_TAG), 610002);
  EXPECT_FALSE(UNDO_KZ_ask_object_logged(NULL_TAG));
  // An armed fault returns its code and logs nothing.
  host::armFault({"UNDO_KZ_log_object", 42, 1, 1, "return"});
  EXPECT_EQ(UNDO_KZ_log_object(group), 42);
  EXPECT_FALSE(UNDO_KZ_ask_object_logged(group));
}

// The root: prefix is optional, names match without regard to case and the final colon may be left
// off; an unknown instance, an instance without a rule, an empty instance name or an empty path
// all fail.
TEST_F(MirrorServices, APathWithoutTheRootPrefixIsRelativeToTheWorkPartsRoot) {
  KBL_init_part(part);
  const char* names[] = {"W20", "Label"};
  const char* values[] = {"612.5", "\"eye\""};
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "EYE1", "%kz_zr_eyellipse", 2, names, values), 0);
  struct Case {
    const char* path;
    // Only the successful cases check the value; the failing ones need just a non-zero code.
    int rc;  // 0: the number reads 612.5
  } const cases[] = {
      {"EYE1:W20:", 0},    {"eye1:w20:", 0}, {"root:EYE1:W20:", 0}, {"EYE1:W20", 0},
      {"OTHER:W20:", -1},  {"EYE1", -1},     {":W20:", -1},          {"", -1},
  };
  for (const Case& c : cases) {
    double value = 0;
    const int rc = ZR_RL_ask_number(c.path, &value);
    if (c.rc == 0) {
      EXPECT_EQ(rc, 0) << c.path;
      EXPECT_EQ(value, 612.5) << c.path;
    } else {
      EXPECT_NE(rc, 0) << c.path;
    }
  }
  // The path is built with snprintf from an instance name, as a caller would build it.
  char chain[200];
  std::snprintf(chain, sizeof chain, "%s:W20:", "EYE1");
  double w = 0;
  EXPECT_EQ(ZR_RL_ask_number(chain, &w), 0);
  EXPECT_EQ(w, 612.5);
}

// Repeated tokens are dropped, tokens keep the order they were first given in, and the model is
// not touched; an armed fault returns its code.
TEST_F(MirrorServices, DebugTokensAreRecordedOnceAndChangeNothing) {
  const host::Model before = host::session().model;
  EXPECT_EQ(DEBUG_register_token("MIRROR_CERT"), 0);
  EXPECT_EQ(DEBUG_register_token("MIRROR_CERT"), 0);
  EXPECT_EQ(DEBUG_register_token("OTHER"), 0);
  EXPECT_EQ(host::session().debugTokens, (std::vector<std::string>{"MIRROR_CERT", "OTHER"}));
  EXPECT_TRUE(host::session().model == before);
  host::armFault({"DEBUG_register_token", 42, 1, 1, "return"});
  EXPECT_EQ(DEBUG_register_token("LATE"), 42);
}

// A key with no customer default reads 0.0; a customer default's text is read as a number.
TEST_F(MirrorServices, TheVehiclePreferencesHaveNoBuiltInValues) {
  for (const char* key : {"ZR_A40", "ZR_TL23_MU", "ZR_TL23_EU"}) EXPECT_EQ(PMAN_ask_real(key), 0.0) << key;
  host::session().customerDefaults["ZR_A40"] = "22.9";
  host::session().customerDefaults["ZR_TL23_EU"] = "4.25";
  EXPECT_EQ(PMAN_ask_real("ZR_A40"), 22.9);
  EXPECT_EQ(PMAN_ask_real("ZR_TL23_EU"), 4.25);
  EXPECT_EQ(PMAN_ask_real("ZR_TL23_MU"), 0.0);
}

}  // namespace mirror_services_test
