// Opening a rule instance's validation results and writing their log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/zrint_util_validation.h"
#include "host/session.h"
#include "host/undo.h"
#include "host/validation.h"

namespace validation_helpers_test {

using nlohmann::json;

class ValidationHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("p", 0);
  }
  std::vector<json> events(const char* key) {
    std::vector<json> out;
    for (const json& e : host::session().transcript)
      if (e.contains(key)) out.push_back(e);
    return out;
  }
  char instance[8] = "apo1";
  char ruleClass[40] = "%kz_zr_a_pillar_obstruction_area";
};

TEST_F(ValidationHelpers, OpenSelectsTheObjectPressesTheNavigatorButtonAndKeepsTheMark) {
  tag_t vo = host::addValidationObject("apo1", ruleClass, json::array());
  ZR_UTIL_open_validation(instance, ruleClass);
  ASSERT_EQ(events("partnav_select").size(), 1u);
  EXPECT_EQ(events("partnav_select")[0]["partnav_select"], vo);
  ASSERT_EQ(events("menu_button").size(), 1u);
  EXPECT_EQ(events("menu_button")[0]["menu_button"], 10296);
  EXPECT_EQ(host::markNames(), std::vector<std::string>({"Validation menu entry"}));
}

TEST_F(ValidationHelpers, OpenWithoutValidationObjectDoesNothing) {
  ZR_UTIL_open_validation(instance, ruleClass);
  EXPECT_TRUE(host::session().transcript.empty());
  EXPECT_TRUE(host::markNames().empty());
}

TEST_F(ValidationHelpers, OpenFailureIsReportedUndoneAndTheMarkDeleted) {
  host::addValidationObject("apo1", ruleClass, json::array());
  host::Model before = host::session().model;
  host::armFault({"MB_activate_button", 5150, 1, 1, "throw"});
  ZR_UTIL_open_validation(instance, ruleClass);
  ASSERT_EQ(events("exception").size(), 1u);
  EXPECT_EQ(events("exception")[0]["file"], "zrint_util");
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(ValidationHelpers, LogIsWrittenAsXmlAnnouncedAndOpened) {
  host::addValidationObject("apo1", ruleClass, json::array({{{"check", "Obstruction"}, {"status", "pass"}}}));
  char* client[] = {instance, ruleClass};
  ZR_UTIL_write_validation_log(nullptr, 0, client);
  ASSERT_EQ(events("browser").size(), 1u);
  std::string path = events("browser")[0]["browser"];
  EXPECT_EQ(path.substr(path.size() - 4), ".xml");
  EXPECT_EQ(host::session().status, "Generated Log File: " + path);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("<check name=\"Obstruction\" status=\"pass\"/>"), std::string::npos);
}

TEST_F(ValidationHelpers, LogOfAnInstanceWithoutValidationObjectReturnsQuietly) {
  char* client[] = {instance, ruleClass};
  ZR_UTIL_write_validation_log(nullptr, 0, client);
  EXPECT_TRUE(host::session().transcript.empty());
}

}  // namespace validation_helpers_test
