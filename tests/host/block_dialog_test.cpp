// The host's builder kit and what a session expects of its features: a
// builder's commit makes a feature under its mark, an edit's builder reads
// it back, the feature travels with the saved part, and expect_part lists
// what differs in its properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/builders.h"
#include "host/internal/blockui.h"
#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/part.h"
#include "host/undo.h"

namespace block_dialog_test {

using ojson = nlohmann::ordered_json;

class BuilderKit : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    part_ = host::newPart("kit", PART_UNITS_MM);
  }
  void TearDown() override { host::resetSession(); }
  Corvane::JA_FEATURE_BUILDER* builder(tag_t feature) {
    tag_t tag = NULL_TAG;
    EXPECT_EQ(JA_FEATURE_create_hood_visibility_builder(part_, feature, &tag), 0);
    return static_cast<Corvane::JA_FEATURE_BUILDER*>(TAG_ask_pointer_of_tag(tag));
  }
  tag_t part_ = NULL_TAG;
};

TEST_F(BuilderKit, ACommitMakesTheFeatureUnderItsMarkAndAnEditsBuilderReadsItBack) {
  Corvane::JA_FEATURE_BUILDER* b = builder(NULL_TAG);
  EXPECT_EQ(b->askProperty("pitchAngle")->numbers, std::vector<double>{0}) << "the declared default";
  b->askProperty("pitchAngle")->numbers = {4.25};
  b->askProperty("eyePoint")->numbers = {1, 2.5, -3};
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Hood Visibility Line", &mark), 0);
  ASSERT_EQ(host::commitFeatureBuilder(b), 0);
  const tag_t feature = b->askFeature();
  const host::Entity* e = host::findObject(feature);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->name, "HOOD_VISIBILITY_LINE(1)");
  EXPECT_EQ(e->properties, (std::vector<std::pair<std::string, std::string>>{
                               {"eyePoint", "point(1,2.5,-3)"},
                               {"selectFace", "{}"},
                               {"pitchAngle", "4.25"},
                               {"assoToggle", "true"}}));
  // Saved and loaded, the feature keeps its builder and properties.
  const host::Part again = host::partFromJson(host::partToJson(host::workPart()));
  EXPECT_TRUE(again.objects.at(feature) == *e);

  Corvane::JA_FEATURE_BUILDER* edit = builder(feature);
  EXPECT_EQ(edit->askProperty("pitchAngle")->numbers, std::vector<double>{4.25});
  EXPECT_EQ(edit->askProperty("eyePoint")->numbers, (std::vector<double>{1, 2.5, -3}));
  tag_t other = NULL_TAG;
  EXPECT_EQ(JA_FEATURE_create_reflection_data_builder(part_, feature, &other), 630001) << "a feature of another kind";

  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_EQ(host::findObject(feature), nullptr) << "undone with its mark";
}

TEST_F(BuilderKit, ExpectPartComparesAFeaturesPropertiesAsLiterals) {
  Corvane::JA_FEATURE_BUILDER* b = builder(NULL_TAG);
  b->askProperty("pitchAngle")->numbers = {4.5};
  ASSERT_EQ(host::commitFeatureBuilder(b), 0);
  struct Case {
    const char* expectation;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {R"x({"features": [{"name": "HOOD_VISIBILITY_LINE(1)", "properties": {"pitchAngle": 4.50, "assoToggle": "True"}}]})x",
       {}},
      {R"x({"features": [{"name": "HOOD_VISIBILITY_LINE(1)", "properties": {"pitchAngle": 4}}]})x",
       {"feature HOOD_VISIBILITY_LINE(1): pitchAngle expected 4, found 4.5"}},
      {R"x({"features": [{"name": "HOOD_VISIBILITY_LINE(1)", "builder": "Corvane::ZR::ReflectionDataBuilder",
           "properties": {"thickness": 5}}]})x",
       {"feature HOOD_VISIBILITY_LINE(1): made by Corvane::ZR::HoodVisibilityBuilder, expected "
        "Corvane::ZR::ReflectionDataBuilder",
        "feature HOOD_VISIBILITY_LINE(1): no property thickness (expected 5)"}},
      {R"x({"features": [{"name": "HOOD_VISIBILITY_LINE(2)", "properties": {"pitchAngle": 4}}]})x",
       {"feature HOOD_VISIBILITY_LINE(2): no feature of that name in the part"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectation);
    EXPECT_EQ(host::partDifferences(host::readPartExpectation(ojson::parse(c.expectation)),
                                    host::savedPartJson(part_)),
              c.lines);
  }
  EXPECT_THROW(host::readPartExpectation(ojson::parse(R"x({"features": [{"name": "X"}]})x")), std::invalid_argument);
}

}  // namespace block_dialog_test
