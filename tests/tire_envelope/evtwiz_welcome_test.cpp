// The welcome step driven as a user does: both choices on at the first
// visit whatever the group holds, the stored choices shown once the step
// was applied, each click stored in the welcome group, and the listing
// button offered in edit mode only. The welcome group keeps the comment.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/ui.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace evtwiz_welcome_test {

using namespace Corvane;
using Json = nlohmann::ordered_json;

class EvtWelcome : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    app = testutil::buildEvtwizTree();
    group = dynamic_cast<ZR_EVTWIZ_wel_group*>(app->getGroupAtIndex(0));
    step = dynamic_cast<ZR_EVTWIZ_welcome_step*>(group->getStepAtIndex(0));
    app->setCurrentStepAt(0, 0);
  }
  void TearDown() override {
    OM_delete_object(app);
    host::resetSession();
  }
  int run(const char* answers) {
    host::user().addAll(Json::parse(answers));
    const int result = step->uiMain();
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  // The listing button of the last welcome dialog shown: whether it was
  // visible.
  static bool listingShown() {
    const std::vector<Json> shown = testutil::events("dialog");
    if (shown.empty()) return false;
    const std::string text = shown.back().dump();
    const std::size_t at = text.find("Write inputs to listing window");
    EXPECT_NE(at, std::string::npos) << text;
    const std::size_t end = text.find('}', at);
    return text.substr(at, end - at).find("\"visible\":false") == std::string::npos;
  }
  ZR_EVTWIZ_app* app = nullptr;
  ZR_EVTWIZ_wel_group* group = nullptr;
  ZR_EVTWIZ_welcome_step* step = nullptr;
};

TEST_F(EvtWelcome, AFirstVisitShowsBothChoicesOnAndStoresThemWithoutTheListing) {
  group->setMotionEnvelope(false);
  group->setClearanceBrowser(false);
  EXPECT_EQ(run(R"([{"dialog": "Welcome Step",
      "expect": {"Create Motion Envelope": true, "Load Clearance Browser": true}, "do": "next"}])"),
            MT_NEXT);
  EXPECT_TRUE(group->askMotionEnvelope());
  EXPECT_TRUE(group->askClearanceBrowser());
  EXPECT_TRUE(group->askReadyForApply());
  EXPECT_FALSE(listingShown());
  EXPECT_NE(app->askCurrentDialogData(), nullptr);
}

TEST_F(EvtWelcome, SwitchingTheBrowserOffStoresFalseAndALaterVisitShowsIt) {
  EXPECT_EQ(run(R"([{"dialog": "Welcome Step", "set": {"Load Clearance Browser": false}, "do": "next"}])"), MT_NEXT);
  EXPECT_TRUE(group->askMotionEnvelope());
  EXPECT_FALSE(group->askClearanceBrowser());
  group->apply();
  EXPECT_TRUE(step->askStatus());
  EXPECT_EQ(run(R"([{"dialog": "Welcome Step",
      "expect": {"Create Motion Envelope": true, "Load Clearance Browser": false},
      "set": {"Create Motion Envelope": false}, "do": "back"}])"),
            MT_BACK);
  EXPECT_FALSE(group->askMotionEnvelope());
  EXPECT_FALSE(group->askClearanceBrowser());
}

TEST_F(EvtWelcome, AnEditShowsTheStoredChoicesAndOffersTheListing) {
  app->setEdit(true);
  group->setMotionEnvelope(false);
  group->setClearanceBrowser(true);
  step->setStatus(true);
  EXPECT_EQ(run(R"([{"dialog": "Welcome Step",
      "expect": {"Create Motion Envelope": false, "Load Clearance Browser": true}, "do": "next"}])"),
            MT_NEXT);
  EXPECT_TRUE(listingShown());
  EXPECT_FALSE(group->askMotionEnvelope());
  EXPECT_TRUE(group->askClearanceBrowser());
}

// A comment the user empties is no comment: no line is stored, and the
// lines asked for are left as they were.
TEST_F(EvtWelcome, AnEmptyCommentClearsThePreviousOne) {
  const char* lines[] = {"front axle", "rev B"};
  group->setComment(2, lines);
  group->setComment(0, nullptr);
  int count = -1;
  char** got = nullptr;
  group->askComment(&count, &got);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(got, nullptr);
}

}  // namespace evtwiz_welcome_test
