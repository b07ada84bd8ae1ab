// The mirror certification wizard's face pages: the backlite faces must
// sew into one piece (computed on the faces' shared edges, given by a
// session, or refused when the host check fails), deselecting every face
// stops Next, and the restriction pages keep their faces as a collector
// that stands for them when the page opens again, with the inner
// pictures for an inside mirror.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/select.h"
#include "host/mirror.h"
#include "tests/mirrors/mcwiz_test_util.h"

namespace mcwiz_face_steps_test {

using namespace mctest;
using namespace Corvane;

using Boundary = std::vector<std::array<double, 3>>;

// A planar face of the work part with its boundary.
tag_t addFaceWith(const char* name, const Boundary& boundary) {
  host::Entity face;
  face.type = host::kTypeSolid;
  face.subtype = host::kSolidFace;
  face.name = name;
  for (const auto& p : boundary) face.data.insert(face.data.end(), p.begin(), p.end());
  return host::addObject(host::workPart().tag, face);
}

// Two halves of a rear window that share an edge, and a pane apart.
struct Backlite {
  tag_t left, right, apart;
};
Backlite addBackliteFaces() {
  return {addFaceWith("left", {{3000, -500, 900}, {3000, 0, 900}, {3000, 0, 1200}, {3000, -500, 1200}}),
          addFaceWith("right", {{3000, 0, 900}, {3000, 500, 900}, {3000, 500, 1200}, {3000, 0, 1200}}),
          addFaceWith("apart", {{3000, 800, 900}, {3000, 900, 900}, {3000, 900, 1200}, {3000, 800, 1200}})};
}

const testutil::Message kNotOnePiece("Failed to form one piece",
                                     {"Fail to sew selected backlite faces into one piece.",
                                      "Please modify your selection of backlite faces so that\nthe faces form one "
                                      "piece."});

// The pages up to the backlite of an inside mirror under a standard that
// takes the eye from the hip point.
json toBacklite() {
  return concat({step("Welcome"), locstan("Inside", kJapan),
                 through({"Hip Point", "Mirror Sheet", "Pivot Point", "Ground Point"})});
}

json refused() { return json({{"message", "Failed to form one piece"}, {"press", "OK"}}); }

TEST_F(McWizard, BackliteFacesGoOnOnlyWhenTheySewIntoOnePiece) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    json answers;  // from the backlite page on
    std::vector<std::string> pages;
    int refusals;
  };
  const json onTo = step("Convex & Deviate from Standard", "cancel");
  const Case cases[] = {
      {"halves sharing an edge", [] {},
       json::array({json({{"dialog", "Backlite Sheet"}, {"next_available", false}, {"select", {"left", "right"}},
                          {"do", "next"}}),
                    onTo}),
       {"Backlite Sheet", "Convex & Deviate from Standard"}, 0},
      // Refused, the faces stay selected: taking the stray pane out mends it.
      {"a pane apart", [] {},
       json::array({json({{"dialog", "Backlite Sheet"}, {"select", {"left", "apart"}}, {"do", "next"}}), refused(),
                    json({{"dialog", "Backlite Sheet"}, {"next_available", false}, {"deselect", {"apart"}},
                          {"do", "next"}}),
                    onTo}),
       {"Backlite Sheet", "Backlite Sheet", "Convex & Deviate from Standard"}, 1},
      {"a session's verdict", [] { host::session().outputs["HK_ZR_MC_check_backlite"] = false; },
       json::array({json({{"dialog", "Backlite Sheet"}, {"select", {"left", "right"}}, {"do", "next"}}), refused(),
                    json({{"dialog", "Backlite Sheet"}, {"next_available", false}, {"do", "cancel"}}), refused()}),
       {"Backlite Sheet", "Backlite Sheet"}, 2},
      // A check that fails never lets the faces pass.
      {"a failing check", [] { host::armFault({"HK_ZR_MC_check_backlite", 31, 1, 2, "return"}); },
       json::array({json({{"dialog", "Backlite Sheet"}, {"select", {"left", "right"}}, {"do", "next"}}), refused(),
                    json({{"dialog", "Backlite Sheet"}, {"next_available", false}, {"do", "cancel"}}), refused()}),
       {"Backlite Sheet", "Backlite Sheet"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(0);
    addFace(kMirrorFace);
    addBackliteFaces();
    c.arrange();
    run(concat({toBacklite(), c.answers}));
    const std::vector<std::string> shown = shownSteps();
    ASSERT_GE(shown.size(), c.pages.size());
    EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<long>(c.pages.size()), shown.end()), c.pages);
    EXPECT_EQ(testutil::messages(), std::vector<testutil::Message>(static_cast<std::size_t>(c.refusals), kNotOnePiece));
  }
}

// Deselecting every face stops Next at once; the page then closes with the
// group not ready for apply and the step not done.
TEST_F(McWizard, DeselectingEveryBackliteFaceStopsNext) {
  start(0);
  addBackliteFaces();
  build();
  app->askLocstanGroup()->setLocation(ZR_MCWIZ_INSIDE);
  ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_VEHICLE_GROUP, ZR_MCWIZ_BACKLITE_STEP);
  host::user().addAll(json::array(
      {json({{"dialog", "Backlite Sheet"}, {"next_available", false}, {"select", {"left"}}}),
       json({{"dialog", "Backlite Sheet"}, {"next_available", true}, {"deselect", {"left"}}}),
       json({{"dialog", "Backlite Sheet"}, {"next_available", false}, {"do", "back"}})}));
  EXPECT_EQ(page->uiMain(), MT_BACK);
  auto* group = static_cast<ZR_MCWIZ_vpd_group*>(app->getGroupAtIndex(ZR_MCWIZ_VEHICLE_GROUP));
  int count = -1;
  group->askBackliteSheet(&count, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(group->askReadyForApply());
  EXPECT_FALSE(page->askStatus());
  EXPECT_TRUE(testutil::messages().empty());
}

TEST_F(McWizard, TheBackliteCheckSewsFacesThroughTheirSharedEdges) {
  const tag_t left = addFaceWith("l", {{0, 0, 0}, {0, 100, 0}, {0, 100, 50}, {0, 0, 50}});
  const tag_t right = addFaceWith("r", {{0, 100, 0}, {0, 200, 0}, {0, 200, 50}, {0, 100, 50}});
  // Shares the right half's far edge within the distance tolerance.
  const tag_t beyond = addFaceWith("b", {{0, 200.004, 0}, {0, 300, 0}, {0, 300, 50}, {0, 200, 50.004}});
  const tag_t apart = addFaceWith("a", {{0, 400, 0}, {0, 500, 0}, {0, 500, 50}, {0, 400, 50}});
  // Touching the left half at a corner only.
  const tag_t corner = addFaceWith("c", {{0, 0, 50}, {0, -100, 50}, {0, -100, 100}, {0, 0, 100}});
  const tag_t bare = addFaceWith("bare", {});
  struct Case {
    const char* what;
    std::vector<tag_t> faces;
    bool onePiece;
  } const cases[] = {
      {"one face", {left}, true},
      {"two halves", {left, right}, true},
      {"a chain of three", {left, beyond, right}, true},
      {"a face apart", {left, right, apart}, false},
      {"a corner is no edge", {left, corner}, false},
      {"no faces", {}, false},
      {"a tag that is no object", {left, 9999}, false},
      {"faces without a boundary cannot be judged", {bare, apart}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HK_ZR_MC_check_backlite(static_cast<int>(c.faces.size()), c.faces.data()), c.onePiece) << c.what;
  host::session().outputs["HK_ZR_MC_check_backlite"] = false;
  EXPECT_FALSE(HK_ZR_MC_check_backlite(2, std::vector<tag_t>{left, right}.data()));
  host::session().outputs["HK_ZR_MC_check_backlite"] = true;
  EXPECT_TRUE(HK_ZR_MC_check_backlite(2, std::vector<tag_t>{left, apart}.data()));
  host::armFault({"HK_ZR_MC_check_backlite", 31, 1, 1, "return"});
  EXPECT_FALSE(HK_ZR_MC_check_backlite(1, &left));
}

// The restriction pages: Next needs no face; single picks stay plain tags
// (no collector); a stored collector stands for the faces when the page
// opens again, not the stored list, and closing the page untouched keeps
// it. An inside mirror shows the inner pictures.
TEST_F(McWizard, RestrictionPagesShowTheirCollectorsFacesAndKeepTheCollectorWhenUntouched) {
  struct Case {
    int step;
    const char* label;
    int location;
    const char* picture;
  };
  const Case cases[] = {
      {ZR_MCWIZ_EMRESTRICT_STEP, "Eye-Mirror Restrictions", ZR_MCWIZ_DRIVER_SIDE, "illu_mirror_out_restrict1.bmp"},
      {ZR_MCWIZ_EMRESTRICT_STEP, "Eye-Mirror Restrictions", ZR_MCWIZ_INSIDE, "illu_mirror_inner_restrict1.bmp"},
      {ZR_MCWIZ_MTRESTRICT_STEP, "Mirror-Target Restrictions", ZR_MCWIZ_PASSENGER_SIDE,
       "illu_mirror_out_restrict2.bmp"},
      {ZR_MCWIZ_MTRESTRICT_STEP, "Mirror-Target Restrictions", ZR_MCWIZ_INSIDE, "illu_mirror_inner_restrict2.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.picture);
    start(0);
    const Backlite backlite = addBackliteFaces();
    const tag_t left = backlite.left, right = backlite.right, apart = backlite.apart;
    build();
    app->askLocstanGroup()->setLocation(c.location);
    ZR_MCWIZ_aod_group* options = app->askOptionsGroup();
    const bool eyeMirror = c.step == ZR_MCWIZ_EMRESTRICT_STEP;
    auto faces = [&] {
      int count = 0;
      tag_t* tags = nullptr;
      if (eyeMirror) options->askEMRestrictions(&count, &tags);
      else options->askMTRestrictions(&count, &tags);
      std::vector<tag_t> out(tags, tags + count);
      SM_free(tags);
      return out;
    };
    auto collector = [&] {
      tag_t tag = NULL_TAG;
      if (eyeMirror) options->askEMCollector(&tag);
      else options->askMTCollector(&tag);
      return tag;
    };
    ZR_WIZ_design_step* page = app->askStep(ZR_MCWIZ_OPTIONS_GROUP, c.step);
    host::user().addAll(json::array({json({{"dialog", c.label}, {"next_available", true}, {"select", {"left", "apart"}},
                                           {"do", "next"}})}));
    EXPECT_EQ(page->uiMain(), MT_NEXT);
    EXPECT_TRUE(page->askStatus());
    EXPECT_EQ(faces(), std::vector<tag_t>({left, apart}));
    EXPECT_EQ(collector(), NULL_TAG);
    EXPECT_NE(lastItems(c.label).dump().find(c.picture), std::string::npos);

    // A collector of the two halves stands for a stale list.
    host::Entity made;
    made.type = host::kTypeSmartCollector;
    made.rules.push_back(host::ruleText(0, {left, right}));
    const tag_t halves = host::addObject(host::workPart().tag, made);
    if (eyeMirror) options->setEMCollector(halves);
    else options->setMTCollector(halves);
    page->setResult(true);
    const std::size_t highlightsBefore = testutil::events("highlight").size();
    host::user().addAll(json::array({json({{"dialog", c.label}, {"do", "next"}})}));
    EXPECT_EQ(page->uiMain(), MT_NEXT);
    const std::vector<json> highlights = testutil::events("highlight");
    ASSERT_GT(highlights.size(), highlightsBefore);
    EXPECT_EQ(highlights[highlightsBefore]["highlight"], json({left, right}));
    EXPECT_EQ(collector(), halves);
    ASSERT_NE(host::findObject(halves), nullptr);
    EXPECT_TRUE(host::findObject(halves)->alive);
    OM_delete_object(app);
    app = nullptr;
  }
}

// A restriction page left by a failure in the middle of a selection (the
// collectors cannot be turned off) leaves its collectors on in the shared
// selection; the record they point at must outlive the page, so that the
// next page's pick, which passes the collectors' filter, finds it intact.
TEST_F(McWizard, ARestrictionPageLeftByAFailureLeavesNoDanglingSelectionRecord) {
  start(0);
  addBackliteFaces();
  addFace(kMirrorFace);
  build();
  app->askLocstanGroup()->setLocation(ZR_MCWIZ_DRIVER_SIDE);
  ZR_WIZ_design_step* restriction = app->askStep(ZR_MCWIZ_OPTIONS_GROUP, ZR_MCWIZ_EMRESTRICT_STEP);
  host::armFault({"UI_SC_disable_collectors", 5150, 1, 1, "throw"});
  host::user().addAll(json::array({json({{"dialog", "Eye-Mirror Restrictions"}, {"select", {"left"}}})}));
  EXPECT_THROW(restriction->uiMain(), Corvane::Error::Exception);
  SEL_selection_p shared = ZR_MCWIZ_ask_selection();
  ASSERT_TRUE(shared->collectorsEnabled);
  ASSERT_NE(shared->collectorData, nullptr);

  // The mirror sheet page picks through the shared selection.
  ZR_WIZ_design_step* sheet = app->askStep(ZR_MCWIZ_MIRROR_GROUP, ZR_MCWIZ_MIRROR_SHEET_STEP);
  host::user().addAll(json::array({json({{"dialog", "Mirror Sheet"}, {"select", {kMirrorFace}}, {"do", "next"}})}));
  EXPECT_EQ(sheet->uiMain(), MT_NEXT);
  const std::vector<json> picks = testutil::events("select");
  ASSERT_FALSE(picks.empty());
  EXPECT_EQ(picks.back()["select"], kMirrorFace);
  EXPECT_TRUE(picks.back()["accepted"].get<bool>());
  // What the collectors point at is still the restriction page's preset.
  ASSERT_NE(shared->collectorData, nullptr);
  EXPECT_EQ(shared->collectorData->selection, shared);
  EXPECT_EQ(shared->collectorData->kind, 4);
  EXPECT_EQ(shared->collectorData->collectorType, 16);
}

}  // namespace mcwiz_face_steps_test
