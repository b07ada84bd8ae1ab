// The occupant utilities: deleting an occupant after the user confirms (and
// not when the user cancels), and the seat labels.
#include <gtest/gtest.h>

#include <string>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/internal/undo.h"
#include "packaging/zr_vpack_occupant.h"
#include "tests/packaging/vpack_test_util.h"

namespace occupant_utilities_test {

using OccupantDeleteTest = vpacktest::WriterTest;
const char* const kOcc = vpacktest::WriterTest::kOccupant;

// The warning as shown, with the button the user pressed.
nlohmann::json shownWarning() {
  for (const auto& e : host::session().transcript)
    if (e.contains("message")) return e;
  return nullptr;
}

TEST_F(OccupantDeleteTest, OkDeletesTheOccupantAndJoinsTheCallersMark) {
  addChild("eye_a", "%kz_zr_extract_eyellipse", kOcc, "{True,False,False}");
  int callerMark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "Caller", &callerMark), 0);
  const host::Model before = host::session().model;
  host::user().add({{"message", "Notification"}, {"press", "OK"}});
  ZR_VPACK_delete_occupant(kOcc);
  EXPECT_EQ(instance(kOcc), nullptr);
  // The children are the host's business; this deletes the occupant only.
  EXPECT_NE(instance("eye_a"), nullptr);
  const nlohmann::json shown = shownWarning();
  ASSERT_TRUE(shown.is_object());
  EXPECT_EQ(shown["kind"], "warning");
  EXPECT_EQ(shown["lines"], nlohmann::json({"Deleting Occupant Instance maybe affect the other features.",
                                            "Do you want to continue?"}));
  EXPECT_EQ(shown["buttons"], nlohmann::json({"OK", "Cancel"}));
  EXPECT_TRUE(host::session().status.empty());
  EXPECT_EQ(host::markNames(), std::vector<std::string>{"Caller"});
  // Undoing the caller's mark brings the occupant back.
  ASSERT_EQ(UNDO_KZ_undo_to_mark_no_status(callerMark, "Caller"), 0);
  EXPECT_TRUE(host::session().model == before);
}

TEST_F(OccupantDeleteTest, CancelLeavesThePartUntouched) {
  const host::Model before = host::session().model;
  host::user().add({{"message", "Notification"}, {"press", "Cancel"}});
  ZR_VPACK_delete_occupant(kOcc);
  EXPECT_TRUE(host::session().model == before);
  EXPECT_TRUE(host::user().done());
  EXPECT_TRUE(host::session().status.empty());
}

// The deletion catches nothing: a host failure reaches the caller.
TEST_F(OccupantDeleteTest, AHostFailureReachesTheCaller) {
  for (const char* call : {"KBL_ask_tag_from_name", "UPDATE_log_entity_to_delete", "UPDATE_do_update"}) {
    SCOPED_TRACE(call);
    SetUp();
    host::user().add({{"message", "Notification"}, {"press", "OK"}});
    host::armFault({call, 4711, 1, 1, "return"});
    try {
      ZR_VPACK_delete_occupant(kOcc);
      ADD_FAILURE() << "no error raised";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), 4711);
    }
    EXPECT_TRUE(reports().empty());
  }
}

TEST(SeatLabel, NamesTheSeatByRowPositionAndDriverSide) {
  struct Case {
    int row, position, driverSide, positions;
    const char* label;
  };
  const Case cases[] = {
      {0, 0, 0, 3, "Front Driver"},
      {0, 1, 0, 3, "Front Inboard Passenger"},
      {0, 2, 0, 3, "Front Right Passenger"},
      {0, 0, 1, 3, "Front Left Passenger"},
      {0, 1, 1, 3, "Front Inboard Passenger"},
      {0, 2, 1, 3, "Front Driver"},
      {0, 0, 0, 1, "Front Driver"},
      {0, 0, 1, 1, "Front Driver"},
      {0, 0, 0, 2, "Front Driver"},
      {0, 1, 0, 2, "Front Right Passenger"},
      // Any other driver side: every front seat is an inboard passenger.
      {0, 0, 2, 3, "Front Inboard Passenger"},
      {0, 2, 2, 3, "Front Inboard Passenger"},
      {1, 0, 0, 3, "2nd Left Passenger"},
      {1, 1, 0, 3, "2nd Inboard Passenger"},
      {1, 2, 1, 3, "2nd Right Passenger"},
      {2, 0, 1, 2, "3rd Left Passenger"},
      {3, 1, 0, 2, "4th Right Passenger"},
      {4, 0, 0, 1, "5th Left Passenger"},
      {5, 3, 0, 4, "6th Right Passenger"},
      {6, 2, 0, 4, "7th Inboard Passenger"},
      {7, 1, 0, 3, "8th Inboard Passenger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    char label[133] = "unchanged";
    ZR_VPACK_ask_seat_label(c.row, c.position, c.driverSide, c.positions, label);
    EXPECT_STREQ(label, c.label);
  }
}

namespace {

// A row outside the eight the labels know is a caller's fault, raised as an
// internal error; the label is left alone.
TEST(SeatLabel, ARowOutsideTheEightIsAnInternalError) {
  for (int row : {-1, 8}) {
    SCOPED_TRACE(row);
    char label[133] = "unchanged";
    try {
      ZR_VPACK_ask_seat_label(row, 0, 0, 3, label);
      ADD_FAILURE() << "no error raised";
    } catch (const Corvane::Error::Exception& e) {
      EXPECT_EQ(e.askCode(), ERROR_INTERNAL_CODE);
    }
    EXPECT_STREQ(label, "unchanged");
  }
}

}  // namespace

}  // namespace occupant_utilities_test
