// The registrations of the seat belt anchorage, vision planes and windshield
// datum points dialog classes: one row per class with its blocks, in
// attribute order, and the host block class each refers to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_SeatBeltAnchorage.h"
#include "feature_dialogs/ZRUI_VisionPlane.h"
#include "feature_dialogs/ZRUI_WindshieldDatum.h"
#include "host/internal/session.h"

namespace dialog_registration_test {

TEST(DialogRegistration, EachClassRegistersItsBlocksAsReferencesBeforeItsNumber) {
  struct Row {
    const char* name;
    // The registrant must point at this very variable, not a copy, and the variable must already
    // hold a non-zero id.
    int* classId;
    unsigned int number;
    std::vector<std::string> blocks;  // m_<block>:<host block class>
  };
  // Two classes share the same expected class number; the windshield class expects a different
  // one.
  const Row rows[] = {
      {"Corvane::ZRUI::SeatBeltAnchorage",
       &Corvane::ZRUI::SeatBeltAnchorageClassId,
       0x80000013,
       {"m_standardGrp:Corvane::UICOMP_group", "m_standard:Corvane::UICOMP_enum",
        "m_j383Illu:Corvane::UICOMP_button", "m_j1369Illu:Corvane::UICOMP_button",
        "m_sgrpGrp:Corvane::UICOMP_group", "m_sgrpXvalDim:Corvane::UICOMP_linear_dim",
        "m_sgrpYvalDim:Corvane::UICOMP_linear_dim", "m_sgrpZvalDim:Corvane::UICOMP_linear_dim",
        "m_sgrpPoint:Corvane::UICOMP_point", "m_backAngleGrp:Corvane::UICOMP_group",
        "m_backAngleDim:Corvane::UICOMP_angular_dim", "m_backAngleDbl:Corvane::UICOMP_double",
        "m_floorHeightGrp:Corvane::UICOMP_group", "m_floorHeightDim:Corvane::UICOMP_linear_dim",
        "m_optionGrp:Corvane::UICOMP_group", "m_anchorageLocation:Corvane::UICOMP_enum",
        "m_beltRouting:Corvane::UICOMP_enum", "m_seatType:Corvane::UICOMP_enum",
        "m_seatPosition:Corvane::UICOMP_enum"}},
      {"Corvane::ZRUI::VisionPlane",
       &Corvane::ZRUI::VisionPlaneClassId,
       0x80000013,
       {"m_eyeGroup:Corvane::UICOMP_group", "m_eyeType:Corvane::UICOMP_enum",
        "m_eyeFeature:Corvane::UICOMP_select_feature", "m_pointV1:Corvane::UICOMP_point",
        "m_pointV2:Corvane::UICOMP_point", "m_resultGroup:Corvane::UICOMP_group",
        "m_upperPlane:Corvane::UICOMP_toggle", "m_middlePlane:Corvane::UICOMP_toggle",
        "m_lowerPlane:Corvane::UICOMP_toggle", "m_baseDim:Corvane::UICOMP_linear_dim",
        "m_frontDim:Corvane::UICOMP_linear_dim", "m_settingGroup:Corvane::UICOMP_group",
        "m_visionType:Corvane::UICOMP_enum", "m_customGroup:Corvane::UICOMP_group",
        "m_frontPlane:Corvane::UICOMP_angular_dim", "m_driverPlane:Corvane::UICOMP_angular_dim",
        "m_passengerPlane:Corvane::UICOMP_angular_dim", "m_midPlane:Corvane::UICOMP_angular_dim",
        "m_assoToggle:Corvane::UI::Comp::Associative"}},
      {"Corvane::ZRUI::WindshieldDatum",
       &Corvane::ZRUI::WindshieldDatumClassId,
       0x80000011,
       {"m_eyeGroup:Corvane::UICOMP_group", "m_eyeType:Corvane::UICOMP_enum",
        "m_eyeFeature:Corvane::UICOMP_select_feature", "m_pointV1:Corvane::UICOMP_point",
        "m_pointV2:Corvane::UICOMP_point", "m_resultGroup:Corvane::UICOMP_group",
        "m_showPoints:Corvane::UICOMP_toggle", "m_selectWindshield:Corvane::UICOMP_face_select",
        "m_showRays:Corvane::UICOMP_toggle", "m_rayLength:Corvane::UICOMP_linear_dim",
        "m_settingGroup:Corvane::UICOMP_group", "m_visionType:Corvane::UICOMP_enum",
        "m_customGroup:Corvane::UICOMP_group", "m_topAngle:Corvane::UICOMP_angular_dim",
        "m_bottomAngle:Corvane::UICOMP_angular_dim", "m_horizontalAngle:Corvane::UICOMP_angular_dim",
        "m_assoToggle:Corvane::UI::Comp::Associative"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A class that is not registered yields a null registrant, and ASSERT_NE then returns from the
    // whole test, so any later rows go unchecked.
    const Corvane::OM::ClassRegistrant* r = host::findClass(row.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classNumber, row.number);
    // Flags, parent and schema name are the same checks for every class, so a class registered
    // under another parent or schema fails even if its blocks match.
    EXPECT_EQ(r->classFlags, 0x1200u);
    EXPECT_EQ(r->parentName, "Corvane::UICOMP_feature");
    EXPECT_EQ(r->schemaName, row.name);
    // Empty old-name and old-schema lists mean the class is registered under no earlier name.
    EXPECT_TRUE(r->oldNames.empty());
    EXPECT_TRUE(r->oldSchemas.empty());
    EXPECT_EQ(r->classId, row.classId);
    EXPECT_NE(*row.classId, 0);
    std::vector<std::string> blocks;
    // Attributes are walked by index, so the block order in each row must follow the registrant's
    // attribute array.
    for (int i = 0; i < r->numAttributes; ++i) {
      const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
      SCOPED_TRACE(a.name);
      // Attribute numbers run on from 0x80000000 without gaps: the third attribute, index 2, must
      // be 0x80000002, so a removed or inserted attribute shifts every number after it.
      EXPECT_EQ(a.number, 0x80000000u + static_cast<unsigned int>(i));
      // Each block is stored as one reference with the same flags.
      EXPECT_EQ(a.type, Corvane::OM::kReference);
      EXPECT_EQ(a.flags, 0x10001u);
      EXPECT_EQ(a.elements, 1u);
      // The attribute id must already be set when the registrant is looked up.
      EXPECT_TRUE(a.attributeId->isSet());
      // Only the first allowed class is recorded, so any further allowed classes are not checked.
      blocks.push_back(std::string(a.name) + ":" + a.allowedClasses[0]);
    }
    // Comparing whole vectors catches a missing, extra or reordered block as well as a wrong name
    // or host class.
    EXPECT_EQ(blocks, row.blocks);
  }
}

}  // namespace dialog_registration_test
