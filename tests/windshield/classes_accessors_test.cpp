// The stored values of the windshield and glazing classes: a new object
// reads false, 0 and empty; each accessor of several values writes every
// value into its own attribute; the tag lists hold any number of objects;
// texts are cut to the caller's buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/memory.h"
#include "host/om.h"
#include "host/internal/session.h"
#include "windshield/zr_glazewiz_classes.h"
#include "windshield/zr_wswiz_classes.h"

namespace classes_accessors_test {

using namespace Corvane;

// Builds a fresh object of class classId through the object factory and casts it to T. static_cast
// does no check, so the class number passed must be the one that matches T.
template <class T>
T* make(int classId) {
  return static_cast<T*>(OM::ObjectFactory::CreateObject(classId, 1, nullptr));
}

TEST(WindshieldClassValues, OptionGroupReadsUnsetUntilSetAndKeepsEachValueInItsAttribute) {
  // Each test starts from a reset host session, so what it reads does not rest on objects made by
  // an earlier test.
  host::resetSession();
  auto* group = make<ZR_WSWIZ_option_group>(ZR_WSWIZ_option_groupClassId);
  using G = ZR_WSWIZ_option_group;
  // Listed in the order of the eleven real arguments of the option accessors, so reals[i] is the
  // attribute behind v[i].
  const OM::AttributeId* reals[] = {&G::PrecisionAttId,        &G::Left_Arm_LengthAttId,  &G::Right_Arm_LengthAttId,
                                    &G::Left_Blade_LengthAttId, &G::Right_Blade_LengthAttId, &G::Left_Park_AngleAttId,
                                    &G::Right_Park_AngleAttId, &G::Left_Wipe_AngleAttId,  &G::Right_Wipe_AngleAttId,
                                    &G::Left_Blade_AngleAttId, &G::Right_Blade_AngleAttId};
  // The outputs start away from the expected values (true, -1, and 9 for the tags below), so
  // reading false, 0 and NULL_TAG shows the ask wrote each one.
  bool on = true;
  int pattern = -1;
  double v[11];
  group->askOptionParameters(&on, &pattern, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                             &v[10]);
  EXPECT_FALSE(on);
  EXPECT_EQ(pattern, 0);
  for (double value : v) EXPECT_EQ(value, 0.0);
  tag_t left = 9, right = 9;
  group->askOptionPoints(&left, &right);
  EXPECT_EQ(left, NULL_TAG);
  EXPECT_EQ(right, NULL_TAG);
  EXPECT_FALSE(group->isSelectPoint1());
  EXPECT_FALSE(group->isIllustration());

  // The reals after the precision are 10 to 19, so reals[i] should hold 9 + i: i = 1 reads 10 and
  // i = 10 reads 19. Distinct values catch two attributes swapped.
  group->setOptionParameters(true, 2, 1.5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19);
  EXPECT_TRUE(OM_ask_logical(group, G::Wiped_Area_OnOffAttId));
  EXPECT_EQ(OM_ask_int(group, G::Wiper_System_TypeAttId), 2);
  EXPECT_EQ(OM_ask_real(group, *reals[0]), 1.5);
  for (int i = 1; i < 11; ++i) EXPECT_EQ(OM_ask_real(group, *reals[i]), 9.0 + i) << i;
  group->askOptionParameters(&on, &pattern, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                             &v[10]);
  EXPECT_TRUE(on);
  EXPECT_EQ(pattern, 2);
  for (int i = 1; i < 11; ++i) EXPECT_EQ(v[i], 9.0 + i) << i;

  group->setOptionPoints(31, 32);
  EXPECT_EQ(OM_ask_tag(group, G::Left_Pivot_PointAttId), 31u);
  EXPECT_EQ(OM_ask_tag(group, G::Right_Pivot_PointAttId), 32u);
  // Setting the second select point leaves the first one false, so the two are separate values and
  // not one switch.
  group->setSelectPoint2(true);
  EXPECT_FALSE(group->isSelectPoint1());
  EXPECT_TRUE(group->isSelectPoint2());
  OM_delete_object(group);
}

TEST(WindshieldClassValues, DisplayGroupKeepsEachOfItsTenValuesInItsAttribute) {
  host::resetSession();
  auto* group = make<ZR_WSWIZ_display_group>(ZR_WSWIZ_display_groupClassId);
  using G = ZR_WSWIZ_display_group;
  // Arguments come as on/off and colour pairs for areas A, B and C and the flat curves, then the
  // wiped-area and boundary colours: ca = 1, cb = 2, cc = 3, cf = 4, wiped = 5, boundary = 6.
  group->setDisplayParameters(true, 1, false, 2, true, 3, false, 4, 5, 6);
  struct Int {
    const OM::AttributeId* id;
    int value;
  };
  const Int ints[] = {{&G::Area_A_ColorAttId, 1},      {&G::Area_B_ColorAttId, 2}, {&G::Area_C_ColorAttId, 3},
                      {&G::Curves_Flat_ColorAttId, 4}, {&G::Wiper_Area_ColorAttId, 5},
                      {&G::Offset_Boundary_ColorAttId, 6}};
  for (const Int& i : ints) EXPECT_EQ(OM_ask_int(group, *i.id), i.value);
  EXPECT_TRUE(OM_ask_logical(group, G::Area_A_OnOffAttId));
  EXPECT_FALSE(OM_ask_logical(group, G::Area_B_OnOffAttId));
  EXPECT_TRUE(OM_ask_logical(group, G::Area_C_OnOffAttId));
  EXPECT_FALSE(OM_ask_logical(group, G::Curves_Flat_OnOffAttId));
  // Each switch starts opposite to what was set, so the check below holds only if the ask
  // overwrote all four.
  bool a = false, b = true, c = false, flat = true;
  int ca = 0, cb = 0, cc = 0, cf = 0, wiped = 0, boundary = 0;
  group->askDisplayParameters(&a, &ca, &b, &cb, &c, &cc, &flat, &cf, &wiped, &boundary);
  EXPECT_TRUE(a && !b && c && !flat);
  // The six colours joined in output order give "123456" only when each lands in its own output; a
  // swap of any two changes the string.
  EXPECT_EQ(std::to_string(ca) + std::to_string(cb) + std::to_string(cc) + std::to_string(cf) +
                std::to_string(wiped) + std::to_string(boundary),
            "123456");
  OM_delete_object(group);
}

TEST(WindshieldClassValues, VPointStepsKeepTextsAndPointsInOrderAndCutTextsToTheBuffer) {
  host::resetSession();
  auto* para = make<ZR_WSWIZ_ece_para_step>(ZR_WSWIZ_ece_para_stepClassId);
  // At 200 characters the text is longer than the 133-byte buffers below, so it exercises the cut.
  const std::string longText(200, 'x');
  para->setECEParameters("1200", "-370", longText.c_str(), "25");
  // The three short texts are checked in their attributes; the long H70 text is checked only after
  // it is read back.
  EXPECT_STREQ(OM_ask_string(para, ZR_WSWIZ_ece_para_step::L31AttId), "1200");
  EXPECT_STREQ(OM_ask_string(para, ZR_WSWIZ_ece_para_step::W20AttId), "-370");
  EXPECT_STREQ(OM_ask_string(para, ZR_WSWIZ_ece_para_step::L40AttId), "25");
  // A 133-byte buffer holds at most 132 characters plus the terminator, which is the length
  // expected for the cut text.
  char l31[133], w20[133], h70[133], l40[133];
  para->askECEParameters(l31, w20, h70, l40);
  EXPECT_STREQ(l31, "1200");
  EXPECT_STREQ(w20, "-370");
  // The 200-character text comes back cut to 132 characters, not copied in full.
  EXPECT_EQ(std::strlen(h70), 132u);
  EXPECT_STREQ(l40, "25");
  OM_delete_object(para);

  auto* point = make<ZR_WSWIZ_ece_point_step>(ZR_WSWIZ_ece_point_stepClassId);
  point->setECEVPoints(41, 42);
  EXPECT_EQ(OM_ask_tag(point, ZR_WSWIZ_ece_point_step::V1AttId), 41u);
  EXPECT_EQ(OM_ask_tag(point, ZR_WSWIZ_ece_point_step::V2AttId), 42u);
  tag_t v1 = 0, v2 = 0;
  point->askECEVPoints(&v1, &v2);
  EXPECT_EQ(v1, 41u);
  EXPECT_EQ(v2, 42u);
  OM_delete_object(point);

  auto* app = make<ZR_WSWIZ_app>(ZR_WSWIZ_appClassId);
  app->setRuleName(longText.c_str());
  char name[133];
  app->askRuleName(name);
  // The rule name of the windshield app is cut to 132 characters the same way.
  EXPECT_EQ(std::strlen(name), 132u);
  OM_delete_object(app);
}

TEST(WindshieldClassValues, TagListsHoldNoneOrManyObjects) {
  host::resetSession();
  auto* ws = make<ZR_WSWIZ_ws_group>(ZR_WSWIZ_ws_groupClassId);
  auto* geometry = make<ZR_GLAZEWIZ_geometry_group>(ZR_GLAZEWIZ_geometry_groupClassId);
  tag_t many[40];
  // Tags 100 to 139, so the first and last elements read back show that the whole list kept its
  // order.
  for (int i = 0; i < 40; ++i) many[i] = static_cast<tag_t>(100 + i);
  using Ask = std::function<void(int*, tag_t**)>;
  using Set = std::function<void(int, tag_t*)>;
  // Binds each list's set and ask to its owning object by reference. ws and geometry must stay
  // alive until the loop is done, which is why they are deleted only after it.
  struct List {
    const char* name;
    Set set;
    Ask ask;
  };
  const List lists[] = {
      {"Windshield_Objs", [&](int n, tag_t* t) { ws->setWindshieldObjs(n, t); },
       [&](int* n, tag_t** t) { ws->askWindshieldObjs(n, t); }},
      {"Dark_Band_Curves", [&](int n, tag_t* t) { ws->setDarkBandCurves(n, t); },
       [&](int* n, tag_t** t) { ws->askDarkBandCurves(n, t); }},
      {"ForwardSurface", [&](int n, tag_t* t) { geometry->setForwardSurface(n, t); },
       [&](int* n, tag_t** t) { geometry->askForwardSurface(n, t); }},
      {"SideSurface", [&](int n, tag_t* t) { geometry->setSideSurface(n, t); },
       [&](int* n, tag_t** t) { geometry->askSideSurface(n, t); }},
      {"RearSurface", [&](int n, tag_t* t) { geometry->setRearSurface(n, t); },
       [&](int* n, tag_t** t) { geometry->askRearSurface(n, t); }},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    // count starts at -1 so that reading 0 shows the ask wrote it; a list never set reads count 0
    // and a null array.
    int count = -1;
    tag_t* tags = nullptr;
    l.ask(&count, &tags);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tags, nullptr);
    l.set(40, many);
    l.ask(&count, &tags);
    ASSERT_EQ(count, 40);
    EXPECT_EQ(tags[0], 100u);
    EXPECT_EQ(tags[39], 139u);
    // The array returned by the ask is released by the caller with SM_free.
    SM_free(tags);
    // Setting a count of 0 empties the list again.
    l.set(0, many);
    // tags is reset after the free, so a null read afterwards comes from the ask and not from the
    // old pointer.
    tags = nullptr;
    l.ask(&count, &tags);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tags, nullptr);
  }
  OM_delete_object(ws);
  OM_delete_object(geometry);
}

TEST(GlazingClassValues, SingleValuesOfOneElementAndTheThreeSwitchesReadBackWhatWasSet) {
  host::resetSession();
  auto* geometry = make<ZR_GLAZEWIZ_geometry_group>(ZR_GLAZEWIZ_geometry_groupClassId);
  using G = ZR_GLAZEWIZ_geometry_group;
  // Starts at 7 so that NULL_TAG shows an unset collector reads as null.
  tag_t collector = 7;
  geometry->askForwardCollector(&collector);
  EXPECT_EQ(collector, NULL_TAG);
  geometry->setForwardCollector(51);
  geometry->setSideCollector(52);
  geometry->setRearCollector(53);
  geometry->setRearViewSwitch(true);
  geometry->setRearViewHeight(1234.5);
  // These single values are read with the element accessors at index 0: each is an array of one
  // element.
  EXPECT_EQ(OM_ask_tag_elem(geometry, G::ForwardCollectorAttId, 0), 51u);
  EXPECT_EQ(OM_ask_tag_elem(geometry, G::SideCollectorAttId, 0), 52u);
  EXPECT_EQ(OM_ask_tag_elem(geometry, G::RearCollectorAttId, 0), 53u);
  EXPECT_TRUE(OM_ask_logical_elem(geometry, G::RearViewSwitchAttId, 0));
  EXPECT_EQ(OM_ask_real_elem(geometry, G::RearViewHeightAttId, 0), 1234.5);
  geometry->askRearCollector(&collector);
  EXPECT_EQ(collector, 53u);
  bool rearSwitch = false;
  geometry->askRearViewSwitch(&rearSwitch);
  EXPECT_TRUE(rearSwitch);
  double height = 0;
  geometry->askRearViewHeight(&height);
  EXPECT_EQ(height, 1234.5);
  OM_delete_object(geometry);

  auto* type = make<ZR_GLAZEWIZ_type_group>(ZR_GLAZEWIZ_type_groupClassId);
  // Options holds three switches; the read buffer starts inverted, so each value must be
  // overwritten.
  const bool options[3] = {true, false, true};
  type->setOptions(options);
  bool read[3] = {false, true, false};
  type->askOptions(read);
  EXPECT_TRUE(read[0]);
  EXPECT_FALSE(read[1]);
  EXPECT_TRUE(read[2]);
  OM_delete_object(type);

  auto* app = make<ZR_GLAZEWIZ_app>(ZR_GLAZEWIZ_appClassId);
  // 1500 characters. The attribute keeps all of them, but the 1024-byte buffer receives only 1023,
  // which is a different cut from the windshield app's 132.
  const std::string longName(1500, 'g');
  app->setRuleName(longName.c_str());
  EXPECT_STREQ(OM_ask_string_elem(app, ZR_GLAZEWIZ_app::rule_nameAttId, 0), longName.c_str());
  char name[1024];
  app->askRuleName(name);
  EXPECT_EQ(std::strlen(name), 1023u);
  OM_delete_object(app);
}

}  // namespace classes_accessors_test
