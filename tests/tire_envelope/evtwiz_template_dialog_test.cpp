// The template step's pages driven by the scripted user: the first visit's
// default template, loading a point file with "Load points from file" (its
// messages, the page refilled, the preview and the template-done flag),
// typed values with the Y-sign message, and the checks on Next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "host/part.h"
#include "tests/tire_envelope/evtwiz_tree.h"
#include "tests/transcript_util.h"
#include "tire_envelope/zr_evtwiz_classes.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_template_points.h"

namespace evtwiz_template_dialog_test {

using namespace Corvane;

std::string pointFile(const std::string& text) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("evtwiz_tpl_dlg_" + std::to_string(::getpid()) + ".txt")).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

struct Fixture {
  ZR_EVTWIZ_app* app;
  ZR_EVTWIZ_motion_group* motion;
  ZR_EVTWIZ_template_step* page0;
  ZR_EVTWIZ_template_step* page1;
};

Fixture makeTree(int selIndex) {
  host::resetSession();
  host::newPart("front", PART_UNITS_MM);
  Fixture f;
  f.app = testutil::buildEvtwizTree();
  f.motion = dynamic_cast<ZR_EVTWIZ_motion_group*>(f.app->getGroupAtIndex(3));
  dynamic_cast<ZR_EVTWIZ_selection_step*>(f.motion->getStepAtIndex(1))->setSelIndex(selIndex);
  f.page0 = dynamic_cast<ZR_EVTWIZ_template_step*>(f.motion->getStepAtIndex(2));
  f.page1 = dynamic_cast<ZR_EVTWIZ_template_step*>(f.motion->getStepAtIndex(3));
  f.page1->setPageIndex(1);
  f.app->setCurrentStepAt(3, 2);
  return f;
}

int previewLineCount() {
  int count = 0;
  for (const auto& [tag, object] : host::workPart().objects)
    if (object.alive && object.name == "SUSPENSION_STRUCTURE") ++count;
  return count;
}

TEST(EvtwizTemplateDialog, LoadingAFileFillsThePageStoresThePointsAndBuildsThePreview) {
  Fixture f = makeTree(0);
  std::string text = "! strut\n";
  for (int n = 1; n <= 15; ++n)
    text += n == 11 || n == 15 ? "0 0 0 " + std::to_string(n) + "\n"
                               : std::to_string(n) + " " + std::to_string(-100 - n) + " 3 " + std::to_string(n) + "\n";
  const std::string path = pointFile(text);
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Template Step", "expect": {"@5": 10, "@6": -640, "@7": 200}, "do": "press:Load points from file"},
    {"file": ")" + path + R"("},
    {"dialog": "Template Step", "expect": {"@5": 1, "@6": -101, "@25": 6, "@26": -106}, "do": "next"}])"));
  EXPECT_EQ(f.page0->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(f.page0->askStatus());
  EXPECT_TRUE(f.motion->askTemplateDone());
  EXPECT_EQ(f.motion->askTemplateType(), 0);
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_ask_macpherson()->bushing_rear[1], -110);
  EXPECT_EQ(ZR_EVTWIZ_ask_macpherson()->symmetic_bushing, 1);
  EXPECT_EQ(previewLineCount(), 8);

  // Page 1 shows points 7 to 10 and no load button; a typed positive Y
  // shows the message, stays stored, and Next refuses it.
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Template Step2", "expect": {"@5": 7, "@17": 10}, "set": {"@6": 50}, "do": "next"},
    {"message": "Y Value Input Validation", "press": "OK"},
    {"message": "Y Value Input Validation", "press": "OK"},
    {"message": "Y Value Input Validation", "press": "OK"}])"));
  EXPECT_EQ(f.page1->uiMain(), 0);
  EXPECT_TRUE(host::user().done());
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_ask_macpherson()->tirerod_inner[1], 50);
  const std::vector<nlohmann::ordered_json> shown = testutil::events("dialog");
  ASSERT_FALSE(shown.empty());
  const std::string page1 = shown.back().dump();
  EXPECT_NE(page1.find(R"("name":"Load points from file","visible":false)"), std::string::npos) << page1;
  EXPECT_EQ(page1.find("(11)"), std::string::npos) << page1;
  std::remove(path.c_str());
  OM_delete_object(f.app);
  host::resetSession();
}

struct BadFile {
  const char* text;
  const char* message;
};

TEST(EvtwizTemplateDialog, AFileThatFailsShowsItsMessageAndChangesNothing) {
  for (const BadFile& c : {BadFile{"1 2 3 1\n1 2 3 1\n", "Repeat sequence set found! Please check the format!"},
                           BadFile{"1 2\n", "Missing value for a point! Please check the format!"},
                           BadFile{"1 -2 3 1\n", "Missing point: \"LCA bushing - rear\" in file!"}}) {
    SCOPED_TRACE(c.text);
    Fixture f = makeTree(0);
    const std::string path = pointFile(c.text);
    host::user().addAll(nlohmann::ordered_json::parse(R"([
      {"dialog": "Template Step", "do": "press:Load points from file"},
      {"file": ")" + path + R"("},
      {"message": "Error", "press": "OK"},
      {"dialog": "Template Step", "expect": {"@5": 10, "@6": -640}, "do": "cancel"}])"));
    EXPECT_EQ(f.page0->uiMain(), MT_CANCEL);
    EXPECT_TRUE(host::user().done());
    const std::vector<nlohmann::ordered_json> messages = testutil::events("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["lines"][0].get<std::string>(), c.message);
    EXPECT_FALSE(f.motion->askTemplateDone());
    EXPECT_EQ(previewLineCount(), 0);
    std::remove(path.c_str());
    OM_delete_object(f.app);
  }
  host::resetSession();
}

// A loaded template whose preview cannot be drawn is said and still done:
// the next change of a point draws its preview.
TEST(EvtwizTemplateDialog, ALoadWhosePreviewFailsLeavesTheTemplateDone) {
  Fixture f = makeTree(0);
  std::string text;
  for (int n = 1; n <= 10; ++n) text += std::to_string(n) + " " + std::to_string(-100 - n) + " 3 " + std::to_string(n) + "\n";
  const std::string path = pointFile(text);
  host::armFault({"HK_ZR_MAC_SUSP_build_structure", 4711});
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Template Step", "do": "press:Load points from file"},
    {"file": ")" + path + R"("},
    {"dialog": "Template Step", "expect": {"@5": 1}, "set": {"@5": 2}, "do": "next"}])"));
  EXPECT_EQ(f.page0->uiMain(), MT_NEXT);
  EXPECT_TRUE(host::user().done());
  EXPECT_EQ(testutil::events("exception").size(), 1u);
  EXPECT_TRUE(f.motion->askTemplateDone());
  EXPECT_EQ(previewLineCount(), 8);
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_ask_macpherson()->bottom_of_strut[0], 2);
  std::remove(path.c_str());
  OM_delete_object(f.app);
  host::resetSession();
}

TEST(EvtwizTemplateDialog, NextWithAZeroPointStaysAndKeepsTheStepDone) {
  Fixture f = makeTree(1);
  host::user().addAll(nlohmann::ordered_json::parse(R"([
    {"dialog": "Template Step", "set": {"@13": 0, "@14": 0, "@15": 0},
     "do": "next"},
    {"message": "Point Value Input Validation", "press": "OK"}])"));
  EXPECT_EQ(f.page0->uiMain(), 0);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(f.page0->askStatus());
  EXPECT_EQ(f.motion->askTemplateType(), 1);
  EXPECT_DOUBLE_EQ(ZR_EVTWIZ_ask_sla()->rear_bushing_lower[0], 0);
  const std::vector<nlohmann::ordered_json> shown = testutil::events("dialog");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().dump().find("(1) Ball Joint (Lower)"), std::string::npos);
  OM_delete_object(f.app);
  host::resetSession();
}

}  // namespace evtwiz_template_dialog_test
