// The feature dialog classes as the host object manager takes them in: one
// row per class with its number and its blocks, each a reference to its
// host block class.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/internal/om.h"
#include "host/internal/session.h"

namespace registration_test {

// One expected class: its registered name, its class number and its blocks.
struct DialogRow {
  const char* name;
  unsigned int number;
  // "m_<block>:<block class>", in attribute order
  std::vector<std::string> blocks;
};

// Each class number is 0x80000000 plus its block count: seven blocks give 0x80000007, and
// seventeen give 0x80000011.
const DialogRow kDialogs[] = {
    {"Corvane::ZRUI::HoodVisibility",
     0x80000007,
     {"m_eyeGroup:Corvane::UICOMP_group", "m_eyePoint:Corvane::UICOMP_point", "m_hoodGroup:Corvane::UICOMP_group",
      "m_selectFace:Corvane::UICOMP_face_select", "m_settingGroup:Corvane::UICOMP_group",
      "m_pitchAngle:Corvane::UICOMP_double", "m_assoToggle:Corvane::UI::Comp::Associative"}},
    {"Corvane::ZRUI::ReflectionData",
     0x80000011,
     {"m_eyeGroup:Corvane::UICOMP_group", "m_eyePoint:Corvane::UICOMP_point", "m_targetGroup:Corvane::UICOMP_group",
      "m_targetObject:Corvane::UICOMP_section", "m_reflectionGroup:Corvane::UICOMP_group",
      "m_reflectionObject:Corvane::UICOMP_face_select", "m_propertyGroup:Corvane::UICOMP_group",
      "m_thickness:Corvane::UICOMP_double", "m_reverseDir:Corvane::UICOMP_direction",
      "m_refractionIndex:Corvane::UICOMP_double", "m_settingGroup:Corvane::UICOMP_group",
      "m_resolution:Corvane::UICOMP_enum", "m_reflectAccuracy:Corvane::UICOMP_integer",
      "m_isReflectData:Corvane::UICOMP_toggle", "m_isReflectTraceCurve:Corvane::UICOMP_toggle",
      "m_isRefractData:Corvane::UICOMP_toggle", "m_isRefractTraceCurve:Corvane::UICOMP_toggle"}},
};

TEST(FeatureDialogClasses, RegisterTheirBlocksAsReferencesNumberedBeforeTheClass) {
  for (const DialogRow& row : kDialogs) {
    SCOPED_TRACE(row.name);
    const Corvane::OM::ClassRegistrant* r = host::findClass(row.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->classNumber, row.number);
    // Attributes are numbered from 0x80000000 upward, so the class's own number is the next one
    // after its last block.
    EXPECT_EQ(r->classNumber, 0x80000000u + row.blocks.size());
    EXPECT_EQ(r->classFlags, 0x1200u);
    EXPECT_EQ(r->parentName, "Corvane::UICOMP_feature");
    EXPECT_EQ(r->schemaName, row.name);
    EXPECT_TRUE(r->oldNames.empty());
    EXPECT_TRUE(r->oldSchemas.empty());
    EXPECT_NE(r->create, nullptr);
    ASSERT_NE(r->size, nullptr);
    std::vector<std::string> blocks;
    std::vector<std::size_t> offsets;
    // Every attribute is checked the same way: it is numbered by its position and allows exactly
    // one class, which the host must know.
    for (int i = 0; i < r->numAttributes; ++i) {
      const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
      EXPECT_EQ(a.number, 0x80000000u + static_cast<unsigned int>(i)) << a.name;
      EXPECT_EQ(a.type, 4) << a.name;
      EXPECT_EQ(a.flags, 0x10001u) << a.name;
      EXPECT_EQ(a.elements, 1u) << a.name;
      EXPECT_TRUE(a.attributeId->isSet()) << a.name;
      ASSERT_EQ(a.numAllowedClasses, 1) << a.name;
      EXPECT_NE(host::findClass(a.allowedClasses[0]), nullptr) << "the host knows " << a.allowedClasses[0];
      blocks.push_back(std::string(a.name) + ":" + a.allowedClasses[0]);
      // Each block's reference lies within the object, after the base, and
      // apart from every other block's.
      EXPECT_LT(a.offset + sizeof(void*), r->size(nullptr) + 1) << a.name;
      // The distance is taken without sign in both directions, so every pair of references must
      // lie at least a pointer's width apart.
      for (std::size_t o : offsets) EXPECT_GE(a.offset >= o ? a.offset - o : o - a.offset, sizeof(void*)) << a.name;
      offsets.push_back(a.offset);
    }
    EXPECT_EQ(blocks, row.blocks);
  }
}

}  // namespace registration_test
