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
  // NULL_TAG asks for a builder of a new feature, and a feature tag asks for one that edits that
  // feature; the builder object is then reached through the tag's pointer.
  Corvane::JA_FEATURE_BUILDER* builder(tag_t feature) {
    tag_t tag = NULL_TAG;
    EXPECT_EQ(JA_FEATURE_create_hood_visibility_builder(part_, feature, &tag), 0);
    return static_cast<Corvane::JA_FEATURE_BUILDER*>(TAG_ask_pointer_of_tag(tag));
  }
  tag_t part_ = NULL_TAG;
};

TEST_F(BuilderKit, ACommitMakesTheFeatureUnderItsMarkAndAnEditsBuilderReadsItBack) {
  Corvane::JA_FEATURE_BUILDER* b = builder(NULL_TAG);
  // A fresh builder starts each property at its declared default, which is 0 here.
  EXPECT_EQ(b->askProperty("pitchAngle")->numbers, std::vector<double>{0}) << "the declared default";
  b->askProperty("pitchAngle")->numbers = {4.25};
  b->askProperty("eyePoint")->numbers = {1, 2.5, -3};
  int mark = 0;
  // The mark is set before the commit, so undoing to it later removes the feature the commit made.
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Hood Visibility Line", &mark), 0);
  ASSERT_EQ(host::commitFeatureBuilder(b), 0);
  const tag_t feature = b->askFeature();
  const host::Entity* e = host::findObject(feature);
  ASSERT_NE(e, nullptr);
  // The name is the feature kind with a counter, 1 for the first such feature in this part.
  EXPECT_EQ(e->name, "HOOD_VISIBILITY_LINE(1)");
  // Properties are stored as literals in declaration order, including those never set: selectFace
  // as an empty list and assoToggle as true.
  EXPECT_EQ(e->properties, (std::vector<std::pair<std::string, std::string>>{
                               {"eyePoint", "point(1,2.5,-3)"},
                               {"selectFace", "{}"},
                               {"pitchAngle", "4.25"},
                               {"assoToggle", "true"}}));
  // Saved and loaded, the feature keeps its builder and properties.
  const host::Part again = host::partFromJson(host::partToJson(host::workPart()));
  // Writing the part to JSON and reading it back gives an equal entity, builder and properties
  // included.
  EXPECT_TRUE(again.objects.at(feature) == *e);

  // An edit builder parses the committed literals back into numbers.
  Corvane::JA_FEATURE_BUILDER* edit = builder(feature);
  EXPECT_EQ(edit->askProperty("pitchAngle")->numbers, std::vector<double>{4.25});
  EXPECT_EQ(edit->askProperty("eyePoint")->numbers, (std::vector<double>{1, 2.5, -3}));
  tag_t other = NULL_TAG;
  // Opening a builder of another kind on this feature fails with a nonzero code.
  EXPECT_EQ(JA_FEATURE_create_reflection_data_builder(part_, feature, &other), 630001) << "a feature of another kind";

  // Undoing to the mark takes back what followed it, here the commit, so the feature's tag no
  // longer resolves.
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_EQ(host::findObject(feature), nullptr) << "undone with its mark";
}

// A point property as the feature keeps it: none, given by coordinates, or
// picked as a point object (the object beside its coordinates while the
// feature is associative); read back, a picked point follows its object
// while it lives and keeps its coordinates once it is gone, and a feature
// saved before points kept their objects reads its coordinates.
TEST_F(BuilderKit, APointPropertyKeepsThePickedObjectAndReadsBack) {
  host::Entity eye;
  eye.type = host::kTypePoint;
  eye.name = "EYE";
  eye.pos[0] = 10;
  eye.pos[1] = 20;
  eye.pos[2] = 30;
  const tag_t object = host::addObject(part_, eye);
  // An empty list gives "{}" and coordinates alone give point(...). A picked object on an
  // associative feature gives both the coordinates and the object's name, while with assoToggle 0
  // the object is dropped and only the coordinates remain.
  struct Case {
    const char* id;
    std::vector<double> numbers;
    bool picked;
    bool associative;
    const char* literal;
  } cases[] = {
      {"none given", {}, false, true, "{}"},
      {"given by coordinates", {1, 2.5, -3}, false, true, "point(1,2.5,-3)"},
      {"picked", {10, 20, 30}, true, true, "{point(10,20,30),EYE}"},
      {"picked, not associative", {10, 20, 30}, true, false, "point(10,20,30)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Corvane::JA_FEATURE_BUILDER* b = builder(NULL_TAG);
    EXPECT_TRUE(b->askProperty("eyePoint")->numbers.empty()) << "the declared default: no point";
    b->askProperty("eyePoint")->numbers = c.numbers;
    if (c.picked) b->askProperty("eyePoint")->objects = {object};
    // assoToggle is a number property: 1.0 for associative, 0.0 for not.
    b->askProperty("assoToggle")->numbers = {c.associative ? 1.0 : 0.0};
    ASSERT_EQ(host::commitFeatureBuilder(b), 0);
    const tag_t feature = b->askFeature();
    std::string literal;
    // The eyePoint literal is found by name in the property list; it stays empty if absent.
    for (const auto& [name, value] : host::findObject(feature)->properties)
      if (name == "eyePoint") literal = value;
    EXPECT_EQ(literal, c.literal);
    // The saved part keeps it.
    const host::Part again = host::partFromJson(host::partToJson(host::workPart()));
    EXPECT_TRUE(again.objects.at(feature) == *host::findObject(feature));
    // On reading back, the object list is kept only for a point picked on an associative feature;
    // otherwise just the coordinates return.
    Corvane::JA_FEATURE_BUILDER* edit = builder(feature);
    EXPECT_EQ(edit->askProperty("eyePoint")->numbers, c.numbers);
    EXPECT_EQ(edit->askProperty("eyePoint")->objects,
              c.picked && c.associative ? std::vector<tag_t>{object} : std::vector<tag_t>{});
    // Both builders are deleted on each pass. The committed features stay in the part, and each
    // case reads only its own.
    OM_delete_object(edit);
    OM_delete_object(b);
  }
  struct Read {
    const char* id;
    const char* literal;
    std::vector<double> numbers;
    std::vector<tag_t> objects;
  } reads[] = {
      {"a saved part of before: coordinates", "point(4,5,6)", {4, 5, 6}, {}},
      {"the object moved since: where it is now", "{point(1,1,1),EYE}", {10, 20, 30}, {object}},
      {"an object of that name no longer there", "{point(1,1,1),GONE}", {1, 1, 1}, {}},
      {"none", "{}", {}, {}},
  };
  // builderValue parses a literal against the part. A point with no name keeps its coordinates, a
  // name found in the part takes that object's current position and tag, and an unknown name falls
  // back to the literal's coordinates.
  for (const Read& r : reads) {
    SCOPED_TRACE(r.id);
    const Corvane::BlockValue v = host::builderValue(Corvane::BlockValueKind::kPoint, r.literal, part_);
    EXPECT_EQ(v.numbers, r.numbers);
    EXPECT_EQ(v.objects, r.objects);
  }
  // Once the object is marked not alive, EYE resolves to nothing, so the literal's coordinates are
  // used and no object is returned.
  host::findObject(object)->alive = false;
  const Corvane::BlockValue deleted =
      host::builderValue(Corvane::BlockValueKind::kPoint, "{point(1,1,1),EYE}", part_);
  EXPECT_EQ(deleted.numbers, (std::vector<double>{1, 1, 1})) << "a deleted point: the committed coordinates";
  EXPECT_TRUE(deleted.objects.empty());
}

TEST_F(BuilderKit, ExpectPartComparesAFeaturesPropertiesAsLiterals) {
  Corvane::JA_FEATURE_BUILDER* b = builder(NULL_TAG);
  b->askProperty("pitchAngle")->numbers = {4.5};
  ASSERT_EQ(host::commitFeatureBuilder(b), 0);
  struct Case {
    const char* expectation;
    std::vector<std::string> lines;
  };
  // Values compare as literals, so 4.50 matches 4.5 and "True" matches the stored true, while 4
  // does not. A wrong builder and a missing property each give a line, and a name not in the part
  // gives a single line.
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
    // The expectation is compared with the saved part's JSON, not with the live part.
    EXPECT_EQ(host::partDifferences(host::readPartExpectation(ojson::parse(c.expectation)),
                                    host::savedPartJson(part_)),
              c.lines);
  }
  // A feature entry with only a name and no properties is refused when read.
  EXPECT_THROW(host::readPartExpectation(ojson::parse(R"x({"features": [{"name": "X"}]})x")), std::invalid_argument);
}

}  // namespace block_dialog_test
