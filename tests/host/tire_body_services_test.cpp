// The host services the tire body and its clearance set-up use: a component
// moved; the frame of a Z axis; objects found by name; a part saved; the
// envelope check's lists and zones; and a displaced dataset's
// configurations from a spindle file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/clearance.h"
#include "host/csys.h"
#include "host/groups.h"
#include "host/internal/clearance.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/spindle.h"
#include "host/suspension.h"
#include "host_test_util.h"

namespace tire_body_services_test {

using TireBodyServices = hosttest::FreshPartTest;
namespace fs = std::filesystem;

// The axes give X = (0,1,0) and Y = (-1,0,0), so Z = X × Y = (0,0,1); the stored rows become X, Y,
// Z. Parallel axes, or a part tag instead of an instance, are refused with 630001.
TEST_F(TireBodyServices, AComponentIsMovedAndItsFrameKeptRightHanded) {
  const tag_t tire = host::newPart("tire", PART_UNITS_MM, false);
  host::Entity c;
  c.type = host::kTypeComponent;
  c.occurrenceOf = tire;
  c.name = "tire";
  c.data = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const tag_t instance = host::addObject(part, c);
  const double at[3] = {1, 2, 3}, axes[6] = {0, 1, 0, -1, 0, 0};
  ASSERT_EQ(HK_ASSEM_reposition_instance(instance, at, axes), 0);
  const host::Entity* e = host::findObject(instance);
  EXPECT_EQ(e->pos[2], 3.0);
  EXPECT_EQ(e->data, (std::vector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1}));
  const double parallel[6] = {1, 0, 0, 2, 0, 0};
  EXPECT_EQ(HK_ASSEM_reposition_instance(instance, at, parallel), 630001);
  EXPECT_EQ(HK_ASSEM_reposition_instance(part, at, axes), 630001);
  // An instance is its own part occurrence here; a part has none.
  EXPECT_EQ(HK_ASSEM_ask_part_occ_of_inst(instance), instance);
  EXPECT_EQ(HK_ASSEM_ask_part_occ_of_inst(part), NULL_TAG);
}

TEST_F(TireBodyServices, TheFrameOfAZAxisIsOrthonormal) {
  // The axes are along Y, along Z with length 5, a diagonal and one close to -X; each is checked
  // for a normalized third row and orthonormal rows.
  const std::vector<std::vector<double>> axes = {{0, 1, 0}, {0, 0, 5}, {1, 1, 1}, {-3, 0.1, 0}};
  for (const auto& z : axes) {
    double m[9];
    ASSERT_EQ(HK_MTX3_initialize_z(z.data(), m), 0);
    const double l = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m[6 + k], z[k] / l, 1e-12);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double dot = 0;
        // The dot product of rows i and j must be 1 on the diagonal and 0 elsewhere.
        for (int k = 0; k < 3; ++k) dot += m[3 * i + k] * m[3 * j + k];
        EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
      }
    // X × Y = Z.
    EXPECT_NEAR(m[1] * m[5] - m[2] * m[4], m[6], 1e-12);
  }
  const double zero[3] = {0, 0, 0};
  double m[9];
  // A zero vector has no direction, so it is refused with 630001.
  EXPECT_EQ(HK_MTX3_initialize_z(zero, m), 630001);
}

TEST_F(TireBodyServices, NamedObjectsAndTypes) {
  host::Entity p;
  p.type = host::kTypePoint;
  p.name = "WHEEL_POINT";
  const tag_t point = host::addObject(part, p);
  tag_t found = NULL_TAG;
  ASSERT_EQ(HK_OBJ_ask_object_of_name(part, "WHEEL_POINT", &found), 0);
  EXPECT_EQ(found, point);
  // An unknown name still returns 0 but leaves the result at NULL_TAG.
  ASSERT_EQ(HK_OBJ_ask_object_of_name(part, "SPINDLE_POINT", &found), 0);
  EXPECT_EQ(found, NULL_TAG);
  int type = 0, subtype = 0;
  ASSERT_EQ(HK_OBJ_ask_type_and_subtype(point, &type, &subtype), 0);
  EXPECT_EQ(type, ZR_TYPE_POINT);
  // Status 2 is accepted and the work layer stays 1, while status 5 is refused with 650011.
  EXPECT_EQ(HK_LAYER_set_status(101, 2), 0);
  EXPECT_EQ(host::workPart().workLayer, 1);
  EXPECT_EQ(HK_LAYER_set_status(101, 5), 650011);
}

TEST_F(TireBodyServices, APartIsSavedToItsFile) {
  // The path itself is the part's name, and saving writes the file at that path.
  const std::string file = (fs::temp_directory_path() / "tire_body_services.part.json").string();
  tag_t saved = NULL_TAG;
  ASSERT_EQ(HK_PART_new(file.c_str(), 1, &saved), 0);
  ASSERT_EQ(HK_PART_save(saved), 0);
  EXPECT_TRUE(fs::exists(file));
  // An unknown tag cannot be saved and gives 630001.
  EXPECT_EQ(HK_PART_save(987654), 630001);
  fs::remove(file);
}

TEST_F(TireBodyServices, AnEnvelopeCheckZonesTheComponentsAwayFromTheDefault) {
  host::Entity b;
  b.type = host::kTypeSolid;
  // c1 is in both the solids and the components passed below, which tests how duplicates are
  // merged.
  const tag_t c1 = host::addObject(part, b), c2 = host::addObject(part, b), s1 = host::addObject(part, b);
  tag_t dataset = NULL_TAG, zone = NULL_TAG;
  ASSERT_EQ(CLEAR_create_dataset(part, "tire_envelope", &dataset), 0);
  // The dataset's name is stored in upper case.
  EXPECT_EQ(host::findObject(dataset)->name, "TIRE_ENVELOPE");
  // The expression's value 5 becomes the default clearance zone.
  ASSERT_EQ(HK_MODL_create_exp_tag("5.000000", &zone), 0);
  ASSERT_EQ(CLEAR_set_default_clear_zone(dataset, zone), 0);
  const tag_t comps[] = {c1, c2}, solids[] = {s1, c1};
  const double zones[] = {5.0, 12.5};
  int countA = 0, countB = 0;
  tag_t *listA = nullptr, *listB = nullptr;
  // List A merges the components and solids without duplicates (c1, c2, s1), and list B holds only
  // c2, whose zone 12.5 differs from the default 5.
  ASSERT_EQ(ZR_EVT_ask_clr_list_objs(dataset, 2, zones, 2, solids, 2, comps, &countA, &listA, &countB, &listB), 0);
  const std::vector<tag_t> a(listA, listA + countA), bList(listB, listB + countB);
  SM_free(listA);
  SM_free(listB);
  EXPECT_EQ(a, (std::vector<tag_t>{c1, c2, s1}));
  EXPECT_EQ(bList, (std::vector<tag_t>{c2}));
  // Zones go only to listed objects.
  EXPECT_EQ(ZR_EVTWIZ_add_objs_zone(dataset, countB, bList.data(), countA, a.data()), 630004);
  // Once list A is set as the dataset's object list, the same zone call succeeds.
  ASSERT_EQ(HK_CLEAR_set_obj_list(dataset, 2, 4, countA, a.data()), 0);
  ASSERT_EQ(ZR_EVTWIZ_add_objs_zone(dataset, countB, bList.data(), countA, a.data()), 0);
  EXPECT_DOUBLE_EQ(host::clearanceZone(*host::findObject(dataset), c2), 12.5);
  EXPECT_DOUBLE_EQ(host::clearanceZone(*host::findObject(dataset), c1), 5.0);
}

TEST_F(TireBodyServices, ConfigurationsCarryTheDesignSpindleAxisOntoEachRecord) {
  tag_t dataset = NULL_TAG, still = NULL_TAG;
  ASSERT_EQ(CLEAR_create_displaced_dataset(part, "tire_body", &dataset), 0);
  ASSERT_EQ(CLEAR_create_dataset(part, "tire_envelope", &still), 0);
  const std::string path = (fs::temp_directory_path() / "tire_body_services_spindle.txt").string();
  // The design axis along +Y; a record raised by 50, and one steered by 90
  // degrees about Z (the axis along -X).
  std::ofstream(path) << "header\n######\n0 800 300 0 700 300\n0 800 350 0 700 350\n100 800 300 200 800 300\n";
  const double origin[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // After the header and the separator, each line holds a wheel point and then a spindle point;
  // the first line matches the design, so configuration 0 is the identity.
  ASSERT_EQ(ZR_EVTWIZ_build_clear_configurations(dataset, path.c_str(), origin, matrix), 0);
  const auto configurations = host::clearanceConfigurations(*host::findObject(dataset));
  ASSERT_EQ(configurations.size(), 3u);
  EXPECT_EQ(configurations[2].name, "LOAD 3");
  // Applies the first three rows of a row-major 4x4 transform to a point.
  auto apply = [](const double* m, std::vector<double> p) {
    std::vector<double> out(3);
    for (int r = 0; r < 3; ++r) out[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
    return out;
  };
  const std::vector<double> designWheel = {0, 800, 300}, designSpindle = {0, 700, 300};
  const std::vector<std::vector<double>> wheels = {{0, 800, 300}, {0, 800, 350}, {100, 800, 300}};
  const std::vector<std::vector<double>> spindles = {{0, 700, 300}, {0, 700, 350}, {200, 800, 300}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Each configuration moves the design points onto its record's points; for the third record,
    // wheel (100,800,300) and spindle (200,800,300), the spindle-to-wheel axis turns from +Y to
    // -X.
    const auto w = apply(configurations[i].matrix, designWheel), s = apply(configurations[i].matrix, designSpindle);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(w[k], wheels[i][k], 1e-9);
      EXPECT_NEAR(s[k], spindles[i][k], 1e-9);
    }
  }
  EXPECT_EQ(ZR_EVTWIZ_build_clear_configurations(still, path.c_str(), origin, matrix), 630001);
  std::ofstream(path) << "1 2 3 4 5\n";
  // A malformed file fails, and the three configurations already built stay unchanged.
  EXPECT_NE(ZR_EVTWIZ_build_clear_configurations(dataset, path.c_str(), origin, matrix), 0);
  EXPECT_EQ(host::clearanceConfigurations(*host::findObject(dataset)).size(), 3u);
  fs::remove(path);
}

}  // namespace tire_body_services_test
