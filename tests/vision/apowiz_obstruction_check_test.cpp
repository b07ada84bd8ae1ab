// The A-pillar obstruction step's checks: the input each analysis and limit
// method needs, with the host's failure message on a miss, and the limit
// point check against the eyellipse for an eye from the closest eyellipse
// point.
#include "host/om.h"
#include "host/rules.h"
#include "tests/vision/apowiz_test_util.h"

namespace apowiz_obstruction_check_test {

using apotest::ApoWizard;
using apotest::json;
using namespace Corvane;

// Fixture with a freshly built and initialized wizard; tests reach the obstruction step through
// the pointer taken in SetUp, and TearDown deletes only the app object.
class ApowizObstructionCheck : public ApoWizard {
 protected:
  void SetUp() override {
    ApoWizard::SetUp();
    app = ZR_APOWIZ_build_wizard();
    ZR_APOWIZ_init_values(app, 0, NULL_TAG);
    obstruction = app->askObstructionStep();
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    ApoWizard::TearDown();
  }
  ZR_APOWIZ_app* app = nullptr;
  ZR_APOWIZ_obstruction_step* obstruction = nullptr;
};

// Each case sets both methods and all three inputs, and CheckInput fails only when the input its
// own methods need is absent; inputs the methods do not use do not matter, as "measure with
// pillar" (no limit point, no limitation) and "limit point given" (no pillar) show.
TEST_F(ApowizObstructionCheck, EachMethodNeedsItsInputAndNamesTheMissingOne) {
  struct Case {
    const char* id;
    int analysis;
    int limit;
    bool pillar, limitPoint, limitation;
    const char* message;  // null: passes
  };
  const Case cases[] = {
      {"measure without pillar", ZR_APOWIZ_MEASURE, ZR_APOWIZ_LIMIT_POINT, false, true, true,
       "Select the A-pillar geometry to be analyzed."},
      {"measure with pillar", ZR_APOWIZ_MEASURE, ZR_APOWIZ_LIMIT_ANGLES, true, false, false, nullptr},
      {"limit point missing", ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_POINT, true, false, true,
       "Select the limit point of the A-pillar section."},
      {"limit point given", ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_POINT, false, true, false, nullptr},
      {"limitation missing", ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_GEOMETRY, true, true, false,
       "Select the outer edge of the A-pillar that limits the criteria geometry."},
      {"limitation given", ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_GEOMETRY, false, false, true, nullptr},
      {"angles need nothing", ZR_APOWIZ_CRITERIA, ZR_APOWIZ_LIMIT_ANGLES, false, false, false, nullptr},
  };
  const tag_t pillar = face("PILLAR"), edge = face("EDGE"), point = face("POINT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    obstruction->setObstructionMethod(c.analysis);
    obstruction->setLimitMethod(c.limit);
    // The pointer is always passed; the count of 0 or 1 alone decides whether the list holds the
    // face.
    obstruction->setAPillarGeom(c.pillar ? 1 : 0, &pillar);
    obstruction->setLimitationGeom(c.limitation ? 1 : 0, &edge);
    obstruction->setLimitPointTag(c.limitPoint ? point : NULL_TAG);
    // Preset to the opposite of the expected outcome, so the askResult check below passes only if
    // CheckInput stored its own verdict.
    obstruction->setResult(c.message != nullptr);
    // Message events pile up over the loop, so only those after this count belong to the current
    // case.
    const size_t before = testutil::events("message").size();
    // The OK press is queued only when a message is expected, and done() confirms that every
    // queued answer was used.
    if (c.message) host::user().addAll(json::array({{{"message", "A-Pillar Obstruction"}, {"press", "OK"}}}));
    EXPECT_EQ(obstruction->CheckInput(), c.message == nullptr);
    EXPECT_EQ(obstruction->askResult(), c.message == nullptr);
    EXPECT_TRUE(host::user().done());
    std::vector<json> messages = testutil::events("message");
    ASSERT_EQ(messages.size(), before + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(messages.back()["lines"], json({c.message}));
    }
  }
}

// The eye sits at x 2000, so ahead (x 1500) and behind (x 2500) differ only in x. Only the
// closest-point method asks the host: with no verdict, ahead passes and behind fails, and a false
// verdict fails even ahead; the other methods pass behind despite a false verdict.
TEST_F(ApowizObstructionCheck, OnlyAnEyeFromTheClosestEyellipsePointAsksTheHostAboutTheLimitPoint) {
  ASSERT_EQ(ZR_RL_create_child_rule(part, "root:", "EYE", "%kz_zr_eyellipse", 0, nullptr, nullptr), 0);
  // Writable arrays, since setEyellipse is given char pointers.
  char feature[] = "EYE", instance[] = "EYE";
  app->askEyellipseStep()->setEyellipse(feature, instance);
  const double eye[3] = {2000.0, -370.0, 1100.0};
  app->askEyeStep()->setEyePoint(eye);
  const double ahead[3] = {1500.0, -700.0, 1300.0}, behind[3] = {2500.0, -700.0, 1300.0};
  struct Case {
    const char* id;
    int method;
    json verdict;  // the host's verdict, null for its own rule
    const double* point;
    bool valid;
  };
  const Case cases[] = {
      {"eye points: no host check", ZR_APOWIZ_EYE_POINTS, false, behind, true},
      {"pivot point: no host check", ZR_APOWIZ_EYE_PIVOT, false, behind, true},
      {"closest point ahead of the eye", ZR_APOWIZ_EYE_CLOSEST, nullptr, ahead, true},
      {"closest point behind the eye", ZR_APOWIZ_EYE_CLOSEST, nullptr, behind, false},
      {"the host refuses", ZR_APOWIZ_EYE_CLOSEST, false, ahead, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    app->askEyeStep()->setEyeMethod(c.method);
    // Cleared each case so an earlier verdict cannot leak in; a null verdict leaves no output, so
    // the check uses its own rule.
    host::session().outputs.erase("HK_ZR_APO_is_valid_limit_point");
    if (!c.verdict.is_null()) host::session().outputs["HK_ZR_APO_is_valid_limit_point"] = c.verdict;
    EXPECT_EQ(ZR_APOWIZ_check_limit_point(obstruction, c.point), c.valid);
  }
}

// No rule named GONE is created, so the eyellipse cannot be read and the check fails although the
// host verdict would accept the point.
TEST_F(ApowizObstructionCheck, AnEyellipseThatCannotBeReadFailsTheLimitPoint) {
  char feature[] = "GONE", instance[] = "GONE";
  app->askEyellipseStep()->setEyellipse(feature, instance);
  app->askEyeStep()->setEyeMethod(ZR_APOWIZ_EYE_CLOSEST);
  const double ahead[3] = {-1000.0, 0.0, 0.0};
  host::session().outputs["HK_ZR_APO_is_valid_limit_point"] = true;
  EXPECT_FALSE(ZR_APOWIZ_check_limit_point(obstruction, ahead));
}

}  // namespace apowiz_obstruction_check_test
