// The writing protocol (a host failure is reported with this library's
// source name, the part rolled back, no mark left and the caller not told),
// the two delete functions and the inquiry dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/zr_wiz_transaction.h"
#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/undo.h"
#include "packaging/zr_vpack_util.h"
#include "tests/packaging/vpack_test_util.h"

namespace protocol_and_delete_test {

using vpacktest::Params;
using ProtocolTest = vpacktest::WriterTest;
using DeleteTest = vpacktest::WriterTest;

const char* const kOcc = vpacktest::WriterTest::kOccupant;

// Each host call a writer makes, failing: the failure is reported once with
// the writer's source name, the part is as before and no mark is left. The
// caller's own mark stays, and the caller goes on: the failure does not
// reach it.
TEST_F(ProtocolTest, AHostFailureIsReportedAndRolledBack) {
  struct Case {
    const char* id;
    const char* call;
    int nth;
    std::function<void()> write;
  };
  static const ZR_vpack_seat_dim_data_s sd = {true, 1, 2, 3, 4, 5, 6, 7, 8};
  static ZR_vpack_occupant_data_s occ;
  ZR_VPACK_init_occupant_data(&occ);
  occ.male_female_ratio = 3;
  occ.seat_track_travel = 150.0;
  static ZR_vpack_vehicle_data_s veh;
  ZR_VPACK_init_vehicle_data(&veh);
  const Case cases[] = {
      {"child query", "ZR_SAEWIZ_ask_child_instance", 1, [] { ZR_VPACK_create_seat_dimension(kOcc, &sd, true); }},
      {"new name", "CK_RL_auto_get_next_rule_name", 1, [] { ZR_VPACK_create_seat_dimension(kOcc, &sd, true); }},
      {"child write", "ZR_RL_create_child_rule", 1, [] { ZR_VPACK_create_seat_dimension(kOcc, &sd, true); }},
      {"child update", "UPDATE_do_update", 1, [] { ZR_VPACK_create_seat_dimension(kOcc, &sd, true); }},
      {"role read", "ZR_RL_ask_boolean_list", 1, [] { ZR_VPACK_create_eec_points(kOcc, false); }},
      {"vehicle list", "ZR_RL_ask_rules", 1, [] { ZR_VPACK_create_packaging_guideline(&veh, false); }},
      {"vehicle update", "UPDATE_do_update", 1, [] { ZR_VPACK_create_packaging_guideline(&veh, false); }},
      // The second parameter fails after the first was written: both go.
      {"occupant second write", "ZR_RL_create_rule", 2,
       [] { ZR_VPACK_update_occupant_parameters(&occ, kOcc, 0, false); }},
      {"occupant read", "ZR_RL_ask_number", 1, [] { ZR_VPACK_update_occupant_parameters(&occ, kOcc, 0, false); }},
      {"single write", "ZR_RL_create_rule", 1, [] { ZR_VPACK_update_dpoint_floor(kOcc, 300.0); }},
      {"delete", "KBL_kz_delete_rule", 1, [] { ZR_VPACK_delete_child_instance(kOcc, "%kz_zr_extract_eyellipse", true); }},
      {"delete heads", "KBL_kz_delete_rule", 2, [] { ZR_VPACK_delete_head_contours(kOcc, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    addChild("head_a", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
    addChild("head_b", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
    int callerMark = 0;
    ASSERT_EQ(UNDO_KZ_set_mark(1, "Caller", &callerMark), 0);
    const host::Model before = host::session().model;
    host::armFault({c.call, 4711, c.nth, 1, "return"});
    EXPECT_NO_THROW(c.write());
    EXPECT_TRUE(host::session().model == before);
    EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{{4711, "zr_vpack_util"}}));
    EXPECT_EQ(host::markNames(), std::vector<std::string>{"Caller"});
    EXPECT_TRUE(host::session().status.empty());
  }
}

// A roll-back that fails is the host's severe error, which the caller gets.
TEST_F(ProtocolTest, AFailedRollBackRaisesTheSevereError) {
  host::armFault({"ZR_RL_create_child_rule", 4711, 1, 1, "return"});
  host::armFault({"UNDO_KZ_undo_to_mark_no_status", 4712, 1, 1, "return"});
  try {
    ZR_VPACK_create_seatlines(kOcc, false);
    FAIL() << "no error raised";
  } catch (const Corvane::Error::Exception& e) {
    EXPECT_EQ(e.askCode(), 4712);
    EXPECT_STREQ(e.what(), "Operation failed to undo");
  }
  EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{{4711, "zr_vpack_util"}}));
}

// A mark that cannot be set: reported, nothing written; the caller's work
// ends as after a failure of its own.
TEST_F(ProtocolTest, AMarkThatCannotBeSetWritesNothing) {
  const host::Model before = host::session().model;
  host::armFault({"UNDO_KZ_set_mark", 4713, 1, 1, "return"});
  EXPECT_THROW(ZR_VPACK_create_stomach(kOcc, true), tessun::ReportedFailure);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{{4713, "zr_vpack_util"}}));
}

TEST_F(DeleteTest, DeletesOnlyTheFirstChildOfTheClass) {
  addOccupant("occupant_2");
  addChild("other", "%kz_zr_sae_rear_view", "occupant_2");
  addChild("view_a", "%kz_zr_sae_rear_view", kOcc);
  addChild("view_b", "%kz_zr_sae_rear_view", kOcc);
  ZR_VPACK_delete_child_instance(kOcc, "%kz_zr_sae_rear_view", true);
  EXPECT_EQ(instance("view_a"), nullptr);
  EXPECT_NE(instance("view_b"), nullptr);
  EXPECT_NE(instance("other"), nullptr);
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_TRUE(statuses().empty());
  // A class the occupant has no child of changes nothing.
  const host::Model before = host::session().model;
  ZR_VPACK_delete_child_instance(kOcc, "%kz_zr_sae_side_view", true);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
}

TEST_F(DeleteTest, DeletesEveryHeadContourAndNothingElse) {
  addChild("eye", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
  addChild("head_a", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
  addChild("eec", "%kz_zr_extract_eyellipse", kOcc, "{False, False, True}");
  addChild("head_b", "%kz_zr_extract_eyellipse", kOcc, "{False,True,False}");
  addOccupant("occupant_2");
  addChild("head_other", "%kz_zr_extract_eyellipse", "occupant_2", "{False,True,False}");
  ZR_VPACK_delete_head_contours(kOcc, false);
  std::vector<std::string> left;
  for (const host::RuleInstance* r : instancesOf("%kz_zr_extract_eyellipse")) left.push_back(r->name);
  EXPECT_EQ(left, (std::vector<std::string>{"eye", "eec", "head_other"}));
  EXPECT_TRUE(host::markNames().empty());
  EXPECT_EQ(reports(), (std::vector<std::pair<int, std::string>>{}));
}

// The inquiry evaluates the child's %inquire_dialog rule; without such a
// child, or for another choice, it does nothing; its failures reach the
// caller.
TEST_F(DeleteTest, InquiryDialogEvaluatesTheChildsRule) {
  const host::Model before = host::session().model;
  ZR_VPACK_inquire_child_dialog(kOcc, 0);
  ZR_VPACK_inquire_child_dialog(kOcc, 1);
  ZR_VPACK_inquire_child_dialog(kOcc, 7);
  EXPECT_TRUE(host::session().model == before);
  addChild("wheel", "%kz_zr_sae_steering_wheel_position", kOcc);
  addChild("eye_first", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
  addChild("eye_last", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
  ZR_VPACK_inquire_child_dialog(kOcc, 0);
  ZR_VPACK_inquire_child_dialog(kOcc, 1);
  EXPECT_TRUE(reports().empty());
  // The eyellipse asked about is the last of its role: without its rule the
  // evaluation fails and the failure reaches the caller.
  host::findRule(part, "eye_last")->outputs.clear();
  EXPECT_THROW(ZR_VPACK_inquire_child_dialog(kOcc, 1), Corvane::Error::Exception);
  host::findRule(part, "eye_first")->outputs.clear();
  host::findRule(part, "eye_last")->outputs.push_back({"%inquire_dialog", "True"});
  ZR_VPACK_inquire_child_dialog(kOcc, 1);
  host::armFault({"KBL_evaluate_rule_to_value", 4714, 1, 1, "return"});
  EXPECT_THROW(ZR_VPACK_inquire_child_dialog(kOcc, 0), Corvane::Error::Exception);
  EXPECT_TRUE(reports().empty());
}

}  // namespace protocol_and_delete_test
