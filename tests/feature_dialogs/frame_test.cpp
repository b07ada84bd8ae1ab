// The feature dialogs' frame on a small dialog of its own over the host's
// hood visibility builder: the class registration, the create and edit
// road with its undo mark, the edit entry's status block, the builder made
// and looked up by tag, and the message display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_frame.h"
#include "host/builders.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/undo.h"
#include "host/vehicle.h"
#include "tests/feature_dialogs/dialog_test_util.h"
#include "tests/transcript_util.h"

#define FRAME_TEST_BLOCKS(B)              \
  B(eyeGroup, Corvane::UICOMP_group)      \
  B(eyePoint, Corvane::UICOMP_point)      \
  B(pitchAngle, Corvane::UICOMP_double)   \
  B(selectFace, Corvane::UICOMP_face_select)

namespace frame_test {

using Lines = std::vector<std::string>;

// How the dialog makes its builder: the host's factory, or one that fails.
int failingFactory(tag_t, tag_t, tag_t* builder) {
  *builder = NULL_TAG;
  return 4711;
}
int (*factory)(tag_t, tag_t, tag_t*) = JA_FEATURE_create_hood_visibility_builder;

class FrameDialog : public Corvane::UICOMP_feature {
  ZRUI_FEATURE_DIALOG(FrameDialog, FRAME_TEST_BLOCKS)

 public:
  void init(tag_t feature) override {
    UICOMP_feature::init(feature);
    const tessun::FeatureDialogBuilder row = {"Hood Visibility Line", "frame_test", factory,
                                              "Create FrameDialog Feature Builder Failed", lookUp};
    tessun::implementFeatureDialogInit(this, feature, row, nullptr);
  }
  void set_default_configuration() override {
    set_title("FrameDialog");
    Corvane::UICOMP_block* members[] = {m_eyePoint};
    m_eyeGroup->setMembers(1, members);
    m_eyeGroup->setString("Title", "Eye Point");
    m_pitchAngle->setString("Title", "Pitch Angle");
    askStandardBlock()->setVisibility(false);
  }
  void set_data_from_customer_default(int) override { m_pitchAngle->setDouble(7.5); }
  // Takes no object named "REFUSED".
  int filter(Corvane::UICOMP_block*, tag_t object, int* accept) override {
    *accept = host::findObject(object)->name != "REFUSED";
    return 0;
  }
  bool value_changed(Corvane::UICOMP_block* changed, const double*) override {
    changes.push_back(changed->askName());
    return true;
  }
  static inline std::vector<std::string> changes;
  Corvane::OM::UpdateResult update(Corvane::UICOMP_block* fired) override {
    if (fired == m_pitchAngle && m_pitchAngle->askDouble() < 0) tessun::showFeatureDialogMessage(3772001);
    return {1, -1};
  }
  static Corvane::JA_BUILDER* lookUp(tag_t tag) {
    return tessun::askBuilderOfTag(tag, Corvane::ZR::HoodVisibilityBuilder::ThisClassId,
                                   Corvane::ZR::HoodVisibilityBuilder::TypeName, "frame_test");
  }
};
ZRUI_FEATURE_DIALOG_GLOBALS(FrameDialog)
ZRUI_DEFINE_FEATURE_DIALOG(FrameDialog, "frame_test::FrameDialog")
const tessun::ClassRegistrar<FrameDialog> registrar;

constexpr char kFrameDialogClass[] = "frame_test::FrameDialog";
int launch(int mode, tag_t feature) {
  static const tessun::FeatureDialogLaunch row = {"Hood Visibility Line",
                                                  tessun::runFeatureDialogCommand<kFrameDialogClass>};
  return tessun::launchFeatureDialog(row, mode, feature);
}

class FrameTest : public dialogtest::DialogTest {
 protected:
  using Json = nlohmann::ordered_json;
  FrameTest() : DialogTest("frame") {}
  void SetUp() override {
    DialogTest::SetUp();
    factory = JA_FEATURE_create_hood_visibility_builder;
  }
  void giveCsys() {
    double origin[3], matrix[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, origin, matrix, &type), 0);
  }
  bool hasCsys() {
    double origin[3], matrix[9];
    int type = 0;
    return ZR_get_csys(part, origin, matrix, &type) == 0;
  }
  int create(const Json& answers) { return run(launch, 0, NULL_TAG, answers); }
  static Json ok(Json set = Json::object()) {
    return {{"dialog", "Hood Visibility Line"}, {"set", set}, {"do", "ok"}};
  }
};

TEST_F(FrameTest, TheDialogClassRegistersItsBlocksAsReferencesNumberedBeforeTheClass) {
  const Corvane::OM::ClassRegistrant* r = host::findClass("frame_test::FrameDialog");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->classNumber, 0x80000004u);
  EXPECT_EQ(r->classFlags, 0x1200u);
  EXPECT_EQ(r->parentName, "Corvane::UICOMP_feature");
  EXPECT_EQ(r->schemaName, "frame_test::FrameDialog");
  EXPECT_TRUE(r->oldNames.empty());
  EXPECT_TRUE(r->oldSchemas.empty());
  ASSERT_EQ(r->numAttributes, 4);
  EXPECT_TRUE(FrameDialog::m_pitchAngleAttId.isSet());
  EXPECT_EQ(r->attributes[2].number, 0x80000002u);
  EXPECT_EQ(std::string(r->attributes[2].allowedClasses[0]), "Corvane::UICOMP_double");
}

TEST_F(FrameTest, ACreateWithoutACoordinateSystemKeepsOneMarkOnlyWhenAFeatureWasCommitted) {
  struct Case {
    const char* id;
    Json answers;
    int result;
    bool committed;
  };
  const Case cases[] = {
      {"OK commits under the dialog's mark", Json::array({ok({{"Pitch Angle", 12}})}), 1, true},
      {"apply, then cancel, keeps the applied feature",
       Json::array({{{"dialog", "Hood Visibility Line"}, {"do", "apply"}},
                    {{"dialog", "Hood Visibility Line"}, {"do", "cancel"}}}),
       2, true},
      {"cancel undoes the coordinate system", Json::array({{{"dialog", "Hood Visibility Line"}, {"do", "cancel"}}}),
       2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    const host::Model before = host::session().model;
    EXPECT_EQ(create(c.answers), c.result);
    if (c.committed) {
      EXPECT_TRUE(hasCsys());
      ASSERT_EQ(features().size(), 1u);
      EXPECT_EQ(host::findObject(features()[0])->name, "HOOD_VISIBILITY_LINE(1)");
      ASSERT_EQ(host::markNames(), Lines{"Hood Visibility Line"});
      EXPECT_EQ(host::session().marks[0].visibility, 0) << "the launcher's own mark, the commit's deleted";
    } else {
      EXPECT_TRUE(host::session().model == before);
      EXPECT_EQ(host::markNames(), Lines{});
    }
  }
}

TEST_F(FrameTest, ACreateOnAPartWithItsCoordinateSystemSetsNoMarkOfItsOwn) {
  giveCsys();
  EXPECT_EQ(create(Json::array({ok()})), 1);
  ASSERT_EQ(host::markNames(), Lines{"Hood Visibility Line"});
  EXPECT_EQ(host::session().marks[0].visibility, 1) << "only the framework's mark of the commit";
  EXPECT_EQ(property(features()[0], "pitchAngle"), "7.5") << "the customer default went into the builder";
}

TEST_F(FrameTest, AnEditEntryRunsTheEditCommandOnTheFeatureAndKeepsItsResultInTheStatusBlock) {
  giveCsys();
  ASSERT_EQ(create(Json::array({ok({{"Pitch Angle", 12}})})), 1);
  const tag_t feature = features()[0];
  struct Case {
    const char* action;
    int result;
    const char* pitch;
  };
  for (const Case& c : {Case{"ok", 1, "20"}, Case{"cancel", 2, "12"}}) {
    SCOPED_TRACE(c.action);
    (void)UNDO_KZ_delete_mark(host::session().marks.back().id, nullptr);
    host::user().addAll(Json::array({{{"dialog", "Edit Hood Visibility Line"},
                                      {"expect", {{"Pitch Angle", 12}}},
                                      {"set", {{"Pitch Angle", 20}}},
                                      {"do", c.action}}}));
    int status[3] = {0, 55, 0};
    EXPECT_EQ(tessun::runFeatureDialogEdit(launch, feature, status), c.result);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[1], 55) << "not touched";
    EXPECT_EQ(status[2], c.result);
    EXPECT_EQ(features(), std::vector<tag_t>{feature}) << "the same feature, edited";
    EXPECT_EQ(property(feature, "pitchAngle"), c.pitch);
    EXPECT_TRUE(testutil::events("ui_special").size() == 2u) << "no bracket around an edit";
    if (std::string(c.action) == "ok") {
      (void)UNDO_KZ_undo_to_mark(host::session().marks.back().id, nullptr);
      EXPECT_EQ(property(feature, "pitchAngle"), "12") << "the edit's commit is undone to its mark";
    }
  }
}

TEST_F(FrameTest, AFailedBuilderIsRaisedWithItsCodeAndThePartStaysAsItWas) {
  factory = failingFactory;
  const host::Model before = host::session().model;
  int code = 0;
  std::string text;
  try {
    launch(0, NULL_TAG);
  } catch (const Corvane::Error::Exception& e) {
    code = e.askCode();
    text = e.what();
  }
  EXPECT_EQ(code, 4711);
  EXPECT_EQ(text, "Create FrameDialog Feature Builder Failed");
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(host::markNames(), Lines{});
  for (Corvane::OM::Object* o : host::liveObjects())
    EXPECT_FALSE(host::classIsA(o->askClassId(), "Corvane::UICOMP_feature")) << "the dialog goes with the command";
}

TEST_F(FrameTest, TheBuilderLookupRefusesAnObjectOfAnotherClassWith580014) {
  tag_t reflection = NULL_TAG, hood = NULL_TAG;
  ASSERT_EQ(JA_FEATURE_create_reflection_data_builder(part, NULL_TAG, &reflection), 0);
  ASSERT_EQ(JA_FEATURE_create_hood_visibility_builder(part, NULL_TAG, &hood), 0);
  EXPECT_EQ(FrameDialog::lookUp(NULL_TAG), nullptr);
  EXPECT_EQ(FrameDialog::lookUp(hood), TAG_ask_pointer_of_tag(hood));
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    host::session().outputs = {{"checking_level", level}};
    int code = 0;
    std::string text;
    try {
      FrameDialog::lookUp(reflection);
    } catch (const Corvane::Error::Exception& e) {
      code = e.askCode();
      text = e.what();
    }
    EXPECT_EQ(code, 580014);
    if (level == 0) {
      EXPECT_EQ(text, "tag " + std::to_string(reflection) + " is not of type Corvane::ZR::HoodVisibilityBuilder");
    }
  }
}

TEST_F(FrameTest, AValueOutOfRangeShowsTheHostsTextAndTheDialogStaysOpenWithIt) {
  giveCsys();
  EXPECT_EQ(create(Json::array({{{"dialog", "Hood Visibility Line"}, {"set", {{"Pitch Angle", -1}}}},
                                {{"message", "Hood Visibility Line"}, {"press", "OK"}},
                                {{"dialog", "Hood Visibility Line"}, {"expect", {{"Pitch Angle", -1}}}, {"do", "cancel"}}})),
            2);
  auto messages = testutil::events("message");
  ASSERT_EQ(messages.size(), 1u);
  char text[133];
  ASSERT_EQ(ERROR_decode(3772001, text), 0);
  EXPECT_EQ(messages[0]["lines"], Json::array({text}));
}

TEST_F(FrameTest, ASelectionTakesOnlyWhatTheDialogsFilterAccepts) {
  giveCsys();
  for (const char* name : {"HOOD", "REFUSED"}) dialogtest::addFace(part, name, {0, 0, 0, 1, 0, 0, 1, 1, 0});
  FrameDialog::changes.clear();
  const Json pick = {{"dialog", "Hood Visibility Line"},
                     {"set", {{"selectFace", Json::array({"HOOD", "REFUSED"})}}},
                     {"do", "ok"}};
  host::user().addAll(Json::array({pick}));
  EXPECT_THROW(launch(0, NULL_TAG), host::ScriptError) << "a script that picks what the dialog refuses";
  SetUp();
  giveCsys();
  for (const char* name : {"HOOD", "REFUSED"}) dialogtest::addFace(part, name, {0, 0, 0, 1, 0, 0, 1, 1, 0});
  FrameDialog::changes.clear();
  host::user().sweep = true;
  EXPECT_EQ(create(Json::array({pick})), 1);
  host::user().sweep = false;
  EXPECT_EQ(property(features()[0], "selectFace"), "{HOOD}") << "the sweep's user leaves the refused one out";
  EXPECT_EQ(FrameDialog::changes, std::vector<std::string>{"selectFace"});
}

}  // namespace frame_test
