// The pedestrian protection dialog classes as the host object manager takes
// them in: one row per class with its number, its block count and blocks
// at chosen positions, each a reference to its host block class.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/internal/om.h"

namespace pedpro_registration_test {

// One expected row per class: its name, class number and block count, plus a sparse list of
// index-to-"name:class" checks. Indices not listed in `at` are still checked by the loop for the
// attribute shape every block shares.
struct PedproClassRow {
  const char* name;
  unsigned int number;
  int blocks;
  // index, "m_<block>:<block class>"
  std::vector<std::pair<int, std::string>> at;
};

// Each class number is 0x80000000 plus the class's block count: 0x66 is 102, 0x38 is 56 and 0x20
// is 32. So the class number lands right after its last block, which the loop numbers 0x80000000 +
// index; for the main dialog that block is 0x80000065.
const PedproClassRow kPedproClasses[] = {
    {"Corvane::ZRUI::PedestrianProtection",
     0x80000066,
     102,
     {{0, "m_standardGroup:Corvane::UICOMP_group"},
      {1, "m_standard:Corvane::UICOMP_enum"},
      {3, "m_plane:Corvane::UICOMP_plane"},
      {5, "m_bonnetTop:Corvane::UICOMP_select_object"},
      {12, "m_hingePoint:Corvane::UICOMP_point"},
      {14, "m_popupDistance:Corvane::UICOMP_linear_dim"},
      {16, "m_component:Corvane::UICOMP_select_object"},
      {26, "m_useMarginal:Corvane::UICOMP_toggle"},
      {27, "m_editDefaultSettings:Corvane::UICOMP_button"},
      {29, "m_subDialogsGroup:Corvane::UICOMP_group"},
      {30, "m_stepDistance:Corvane::UICOMP_linear_dim"},
      {33, "m_wadStartValue:Corvane::UICOMP_enum"},
      {36, "m_frontRefAngle:Corvane::UICOMP_angular_dim"},
      {45, "m_adultHic1000Offset:Corvane::UICOMP_linear_dim"},
      {55, "m_cornerBumperAngleMarginal:Corvane::UICOMP_angular_dim"},
      {56, "m_wadOutputColor:Corvane::UI::Comp::ColorPicker"},
      {79, "m_childHic1700OutputWidth:Corvane::UICOMP_enum"},
      {80, "m_gridPassColor:Corvane::UI::Comp::ColorPicker"},
      {89, "m_gridUntranslatedOutputLayer:Corvane::UICOMP_integer"},
      {90, "m_legZonesOutputColor:Corvane::UI::Comp::ColorPicker"},
      {94, "m_interferenceColor:Corvane::UI::Comp::ColorPicker"},
      {101, "m_constructGeometryWidth:Corvane::UICOMP_enum"}}},
    {"Corvane::ZRUI::PedproOutputSettings",
     0x80000038,
     56,
     {{0, "m_wadOutputGroup:Corvane::UICOMP_group"},
      {1, "m_wadOutputColor:Corvane::UI::Comp::ColorPicker"},
      {2, "m_wadOutputFont:Corvane::UICOMP_enum"},
      {3, "m_wadOutputLayer:Corvane::UICOMP_integer"},
      {4, "m_wadOutputWidth:Corvane::UICOMP_enum"},
      {5, "m_referenceGroup:Corvane::UICOMP_group"},
      {30, "m_gridOutputGroup:Corvane::UICOMP_group"},
      {33, "m_gridFailColor:Corvane::UI::Comp::ColorPicker"},
      {40, "m_gridUntranslatedOutputLayer:Corvane::UICOMP_integer"},
      {41, "m_legZonesOutputGroup:Corvane::UICOMP_group"},
      {46, "m_interferenceGroup:Corvane::UICOMP_group"},
      {51, "m_constructGeometryGroup:Corvane::UICOMP_group"},
      {55, "m_constructGeometryWidth:Corvane::UICOMP_enum"}}},
    {"Corvane::ZRUI::PedproDefaultSettings",
     0x80000020,
     32,
     {{0, "m_stepDistanceGroup:Corvane::UICOMP_group"},
      {1, "m_stepDistance:Corvane::UICOMP_linear_dim"},
      {2, "m_headFormGroup:Corvane::UICOMP_group"},
      {5, "m_wadGroup:Corvane::UICOMP_group"},
      {8, "m_wadBoundaryValue:Corvane::UICOMP_enum"},
      {9, "m_referenceGroup:Corvane::UICOMP_group"},
      {17, "m_sideRefAngleNCAPMarginal:Corvane::UICOMP_angular_dim"},
      {18, "m_headImpactGroup:Corvane::UICOMP_group"},
      {20, "m_adultHic1000Offset:Corvane::UICOMP_linear_dim"},
      {27, "m_legGroup:Corvane::UICOMP_group"},
      {31, "m_cornerBumperAngleMarginal:Corvane::UICOMP_angular_dim"}}},
};

// For each class, the test looks up its registrant, checks the identity fields, then the uniform
// shape of every block, then the sampled names and classes. It ends with a cross-check of the
// sub-dialogs against the main dialog.
TEST(PedproClasses, RegisterTheirBlocksAsReferencesNumberedBeforeTheClass) {
  for (const PedproClassRow& row : kPedproClasses) {
    SCOPED_TRACE(row.name);
    const Corvane::OM::ClassRegistrant* r = host::findClass(row.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classNumber, row.number);
    // The count is fatal because both loops below index `r->attributes` directly. A table of
    // another size must stop this class before any out-of-range read.
    ASSERT_EQ(r->numAttributes, row.blocks);
    EXPECT_EQ(r->classFlags, 0x1200u);
    EXPECT_EQ(r->parentName, "Corvane::UICOMP_feature");
    EXPECT_EQ(r->schemaName, row.name);
    EXPECT_TRUE(r->oldNames.empty());
    // Worked example: index 5 of the main dialog must carry number 0x80000005. Only this rule and
    // the class number tie the numbering to the count.
    for (int i = 0; i < r->numAttributes; ++i) {
      const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
      EXPECT_EQ(a.number, 0x80000000u + static_cast<unsigned int>(i)) << a.name;
      EXPECT_EQ(a.type, 4) << a.name;
      EXPECT_EQ(a.flags, 0x10001u) << a.name;
      // It is fatal because the sampled check below reads `allowedClasses[0]`.
      ASSERT_EQ(a.numAllowedClasses, 1) << a.name;
    }
    // Name and allowed class are joined as "name:class" so one string comparison covers both.
    for (const auto& [index, block] : row.at) {
      const Corvane::OM::ClassAttributeStruct& a = r->attributes[index];
      EXPECT_EQ(std::string(a.name) + ":" + a.allowedClasses[0], block) << index;
    }
  }
  // The two sub-dialogs and the hidden group name their value blocks alike.
  const Corvane::OM::ClassRegistrant* main = host::findClass("Corvane::ZRUI::PedestrianProtection");
  // Every non-group block of a sub-dialog must reappear in the main dialog under the same name,
  // with the same allowed class. Group blocks are skipped, so the sub-dialogs may lay their groups
  // out freely.
  for (const char* sub : {"Corvane::ZRUI::PedproOutputSettings", "Corvane::ZRUI::PedproDefaultSettings"}) {
    const Corvane::OM::ClassRegistrant* r = host::findClass(sub);
    for (int i = 0; i < r->numAttributes; ++i) {
      const std::string name = r->attributes[i].name;
      if (name.find("Group") != std::string::npos) continue;
      bool found = false;
      // The search starts at 30. Per the row above, 29 is `m_subDialogsGroup` and 30 is
      // `m_stepDistance`, so the main dialog's own inputs before it (plane, bonnet, hinge,
      // component) never count as a match.
      for (int j = 30; j < main->numAttributes; ++j)
        if (name == main->attributes[j].name) {
          found = true;
          // The class is compared on every match, so a name appearing twice in the main dialog
          // would have to agree both times.
          EXPECT_STREQ(r->attributes[i].allowedClasses[0], main->attributes[j].allowedClasses[0]) << name;
        }
      EXPECT_TRUE(found) << sub << " " << name;
    }
  }
}

}  // namespace pedpro_registration_test
