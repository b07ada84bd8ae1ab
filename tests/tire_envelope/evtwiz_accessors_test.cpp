// The hand-written accessors of the tire envelope classes: the clean-up
// list appends only new tags and ignores an empty set, values written
// together land each in its own attribute, the drive joints are logged for
// undo once before they are written, and the comment lines are kept only
// when there is one.
#include <gtest/gtest.h>

#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/om.h"
#include "host/undo.h"
#include "tire_envelope/zr_evtwiz_classes.h"

namespace evtwiz_accessors_test {

using namespace Corvane;

template <class T>
T* make(int classId) {
  return static_cast<T*>(OM::ObjectFactory::CreateObject(classId, 1, nullptr));
}

std::vector<tag_t> cleanTags(ZR_EVTWIZ_app* app) {
  int count = -1;
  tag_t* tags = nullptr;
  app->askCleanTags(&count, &tags);
  std::vector<tag_t> out(tags, tags + (count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

TEST(EvtwizClassValues, CleanTagsAddOnlyNewTagsAndAnEmptySetChangesNothing) {
  host::resetSession();
  auto* app = make<ZR_EVTWIZ_app>(ZR_EVTWIZ_appClassId);
  const tag_t first[] = {5, 6, 5};
  app->addCleanTags(3, first);
  // A tag given twice in one call is new to the list as it began.
  EXPECT_EQ(cleanTags(app), (std::vector<tag_t>{5, 6, 5}));
  const tag_t more[] = {6, 7};
  app->addCleanTags(2, more);
  EXPECT_EQ(cleanTags(app), (std::vector<tag_t>{5, 6, 5, 7}));
  app->setCleanTags(0, more);
  EXPECT_EQ(cleanTags(app), (std::vector<tag_t>{5, 6, 5, 7}));
  app->setCleanTags(2, more);
  EXPECT_EQ(cleanTags(app), (std::vector<tag_t>{6, 7}));
  app->clearCleanTags();
  int count = -1;
  tag_t untouched = 42;
  tag_t* tags = &untouched;
  app->askCleanTags(&count, &tags);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(tags, &untouched);
  OM_delete_object(app);
}

TEST(EvtwizClassValues, ValuesWrittenTogetherLandInTheirOwnAttributes) {
  host::resetSession();
  auto* offsets = make<ZR_EVTWIZ_offset_step>(ZR_EVTWIZ_offset_stepClassId);
  using O = ZR_EVTWIZ_offset_step;
  offsets->setOffset(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(OM_ask_real(offsets, O::OffsetLeftAttId), 1);
  EXPECT_EQ(OM_ask_real(offsets, O::OffsetUpAttId), 2);
  EXPECT_EQ(OM_ask_real(offsets, O::OffsetRightAttId), 3);
  EXPECT_EQ(OM_ask_real(offsets, O::OffsetBottomAttId), 4);
  EXPECT_EQ(OM_ask_real(offsets, O::OffsetInboardAttId), 5);
  EXPECT_EQ(OM_ask_real(offsets, O::OffsetOutboardAttId), 6);
  double v[6] = {};
  offsets->askOffset(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], i + 1.0);
  OM_delete_object(offsets);

  auto* driver = make<ZR_EVTWIZ_driver_step>(ZR_EVTWIZ_driver_stepClassId);
  using D = ZR_EVTWIZ_driver_step;
  driver->setSteering(35, -35, 9);
  driver->setJouce(80, -70, 5);
  driver->setShockDriver(60, -50, 4);
  EXPECT_EQ(OM_ask_real(driver, D::SteeringLowerAttId), -35);
  EXPECT_EQ(OM_ask_int(driver, D::SteeringNumStepsAttId), 9);
  EXPECT_EQ(OM_ask_real(driver, D::JouceUpperAttId), 80);
  EXPECT_EQ(OM_ask_int(driver, D::JouceNumStepsAttId), 5);
  EXPECT_EQ(OM_ask_real(driver, D::ReboundAttId), -50);
  EXPECT_EQ(OM_ask_int(driver, D::ShkDrvStepsAttId), 4);
  OM_delete_object(driver);
}

TEST(EvtwizClassValues, DriveJointsAreLoggedForUndoOnceAndWrittenTogether) {
  host::resetSession();
  auto* driver = make<ZR_EVTWIZ_driver_step>(ZR_EVTWIZ_driver_stepClassId);
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "joints", &mark), 0);
  EXPECT_FALSE(UNDO_KZ_ask_object_logged(driver->askTag()));
  driver->setDriveJoints(21, 22);
  EXPECT_TRUE(UNDO_KZ_ask_object_logged(driver->askTag()));
  driver->setDriveJoints(23, 24);
  tag_t j1 = 0, j2 = 0;
  driver->askDriveJoints(&j1, &j2);
  EXPECT_EQ(j1, 23u);
  EXPECT_EQ(j2, 24u);
  EXPECT_EQ(OM_ask_tag(driver, ZR_EVTWIZ_driver_step::Joint1AttId), 23u);
  OM_delete_object(driver);
}

TEST(EvtwizClassValues, CommentLinesAreStoredAsGivenAndNoLineClearsThem) {
  host::resetSession();
  auto* group = make<ZR_EVTWIZ_wel_group>(ZR_EVTWIZ_wel_groupClassId);
  const char* lines[] = {"rear axle", ""};
  group->setComment(2, lines);
  int count = 0;
  char** got = nullptr;
  group->askComment(&count, &got);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(got[0], "rear axle");
  EXPECT_STREQ(got[1], "");
  for (int i = 0; i < count; ++i) SM_free(got[i]);
  SM_free(got);
  group->setComment(0, lines);
  got = nullptr;
  group->askComment(&count, &got);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(got, nullptr);
  OM_delete_object(group);
}

}  // namespace evtwiz_accessors_test
