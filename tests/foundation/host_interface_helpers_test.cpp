// The programming-interface bracket and the dialog helpers around it.
#include <gtest/gtest.h>

#include "foundation/zrint_util_api.h"
#include "host/api.h"
#include "host/filenew.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/memory.h"

namespace host_interface_helpers_test {

using nlohmann::json;

// Each test starts from a reset session with the single part "p" open, so transcript indexes such
// as [0] below count only this test's own events.
class HostInterfaceHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("p", 0);
  }
};

// One begin/end pair: inside it the host interface is active, the ask mode reads 1 and
// userExitDepth is 1. After end they read inactive, 5 and 0.
TEST_F(HostInterfaceHelpers, BracketEntersAndLeavesTheInterface) {
  ZR_UTIL_begin_api();
  EXPECT_TRUE(HK_is_active());
  EXPECT_EQ(UI_RTE_ask_mode(), 1);
  EXPECT_EQ(host::session().userExitDepth, 1);
  ZR_UTIL_end_api();
  EXPECT_FALSE(HK_is_active());
  EXPECT_EQ(UI_RTE_ask_mode(), 5);
  EXPECT_EQ(host::session().userExitDepth, 0);
}

// The helper opens and closes its own interface bracket, so HK_is_active is false after every
// call, whether the dialog is accepted, cancelled or fails.
TEST_F(HostInterfaceHelpers, PickCsysUpdatesValuesWhenAccepted) {
  int option = 0;
  double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double origin[3] = {0, 0, 0};
  // The queued answer goes to the dialog titled "Vehicle CSYS": it sets Origin X and Option, then
  // presses ok. The helper returns 3 and writes both values back.
  host::user().add({{"dialog", "Vehicle CSYS"}, {"set", {{"Origin X", 100}, {"Option", 2}}}, {"do", "ok"}});
  EXPECT_EQ(ZR_UTIL_pick_csys("Vehicle CSYS", &option, matrix, origin), 3);
  EXPECT_EQ(origin[0], 100.0);
  EXPECT_EQ(option, 2);
  EXPECT_FALSE(HK_is_active());

  // On cancel the helper returns 2, and the Origin X of 5 typed into the dialog never reaches
  // origin, which keeps the 100 from the accepted call.
  host::user().add({{"dialog", "Vehicle CSYS"}, {"set", {{"Origin X", 5}}}, {"do", "cancel"}});
  EXPECT_EQ(ZR_UTIL_pick_csys("Vehicle CSYS", &option, matrix, origin), 2);
  EXPECT_EQ(origin[0], 100.0);
}

TEST_F(HostInterfaceHelpers, PickCsysTurnsAHostExceptionIntoItsCode) {
  // The armed fault makes "hk1630" throw host code 4711. The helper answers with that code instead
  // of letting it escape, and the last transcript event records the exception against
  // "zrint_util".
  host::armFault({"hk1630", 4711, 1, 1, "throw"});
  int option = 0;
  double matrix[9] = {}, origin[3] = {};
  EXPECT_EQ(ZR_UTIL_pick_csys("Vehicle CSYS", &option, matrix, origin), 4711);
  EXPECT_FALSE(HK_is_active());
  const json& reported = host::session().transcript.back();
  EXPECT_EQ(reported["exception"], 4711);
  EXPECT_EQ(reported["file"], "zrint_util");
}

TEST_F(HostInterfaceHelpers, IllustrationShowsTheBitmapInItsDialog) {
  host::user().add({{"dialog", "Illustration"}, {"do", "ok"}});
  char bitmap[] = "zr_el_vehicle.bmp";
  // The dialog header event is recorded first, and the dialog with its one bitmap item, named by
  // the argument, second.
  EXPECT_EQ(ZR_UTIL_show_illustration(bitmap), MT_FINISH);
  const json& header = host::session().transcript[0];
  EXPECT_EQ(header["header"], "Display illustration for vehicle parameters");
  const json& shown = host::session().transcript[1];
  EXPECT_EQ(shown["items"][0]["kind"], "bitmap");
  EXPECT_EQ(shown["items"][0]["name"], "zr_el_vehicle.bmp");
}

TEST_F(HostInterfaceHelpers, FitViewPassesTheHostCodeThrough) {
  // Without a fault the helper returns 0. With the host call failing with 321, the helper returns
  // 321 unchanged and still leaves the interface.
  EXPECT_EQ(ZR_UTIL_fit_view(0, 1.0), 0);
  host::armFault({"HK_VIEW_fit_view", 321, 1, 1, "auto"});
  EXPECT_EQ(ZR_UTIL_fit_view(0, 1.0), 321);
  EXPECT_FALSE(HK_is_active());
}

TEST_F(HostInterfaceHelpers, DeleteBuilderObject) {
  // A null dialog is accepted and does nothing.
  ZR_UTIL_delete_builder_object(static_cast<Corvane::UICOMP_feature*>(nullptr));  // nothing
  auto* dialog = static_cast<Corvane::UICOMP_feature*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::UICOMP_featureClassId, 1, nullptr));
  tag_t dialogTag = dialog->askTag();
  ZR_UTIL_delete_builder_object(dialog);  // no builder: only the object goes
  // With no builder set, only the dialog object is deleted, so its tag no longer resolves to an
  // object.
  EXPECT_EQ(OM_object_of_tag(dialogTag), nullptr);

  dialog = static_cast<Corvane::UICOMP_feature*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::UICOMP_featureClassId, 1, nullptr));
  auto* builder = static_cast<Corvane::JA_BUILDER*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::JA_BUILDERClassId, 1, nullptr));
  tag_t builderTag = builder->askTag();
  dialog->setBuilder(builder);
  // With a builder set, deleting the dialog also deletes the builder, through exactly one
  // JA_BUILDER_destroy call.
  ZR_UTIL_delete_builder_object(dialog);
  EXPECT_EQ(OM_object_of_tag(builderTag), nullptr);
  EXPECT_EQ(host::callCount("JA_BUILDER_destroy"), 1);
}

TEST_F(HostInterfaceHelpers, FileNewAcceptedReturnsNameAndUnits) {
  // The user picks "rear.prt" in inches: units goes in as 1 and comes out as 2. The returned type
  // object carries the title, one option, metric true and five logged changes. The caller frees
  // name with SM_free and deletes type.
  host::user().add({{"file", "rear.prt"}, {"units", "in"}});
  int units = 1;
  char* name = nullptr;
  Corvane::OM::Object* type = nullptr;
  EXPECT_EQ(ZR_UTIL_file_new_dialog("Create New Part", &units, &name, &type), MT_FINISH);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "rear.prt");
  EXPECT_EQ(units, 2);
  auto* fileNew = dynamic_cast<Corvane::Vestibel::FileNewUiType*>(type);
  ASSERT_NE(fileNew, nullptr);
  EXPECT_EQ(fileNew->askTitle(), "Create New Part");
  EXPECT_EQ(fileNew->askNumOptions(), 1);
  EXPECT_TRUE(fileNew->askMetric());
  EXPECT_EQ(fileNew->askLoggedChanges(), 5);
  SM_free(name);
  OM_delete_object(type);
}

TEST_F(HostInterfaceHelpers, FileNewCancelledLeavesTheNameNull) {
  host::user().add({{"file", "cancel"}});
  int units = 2;
  // The non-null start value shows that the helper writes null into name on cancel instead of
  // leaving it alone. units keeps its 2.
  char* name = reinterpret_cast<char*>(1);
  Corvane::OM::Object* type = nullptr;
  EXPECT_EQ(ZR_UTIL_file_new_dialog("Create New Part", &units, &name, &type), MT_CANCEL);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(units, 2);
  OM_delete_object(type);
}

TEST_F(HostInterfaceHelpers, FileNewWithoutApplicationTypesIsNotAcceptedAndShowsNothing) {
  // With an empty app_types list the helper gives up before any dialog: the result is not
  // MT_FINISH, name stays null and nothing reaches the transcript.
  host::session().outputs["FileNew.app_types"] = json::array();
  int units = 1;
  char* name = nullptr;
  Corvane::OM::Object* type = nullptr;
  EXPECT_NE(ZR_UTIL_file_new_dialog("Create New Part", &units, &name, &type), MT_FINISH);
  EXPECT_EQ(name, nullptr);
  EXPECT_TRUE(host::session().transcript.empty());
  OM_delete_object(type);
}

}  // namespace host_interface_helpers_test
