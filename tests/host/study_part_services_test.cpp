// The part and assembly services of study-part construction: new parts and
// their refusals, File New's part builder, a part added to an assembly as a
// component with its tree and removed again (undone exactly), and every
// component of the displayed assembly in depth-first order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/assembly.h"
#include "host/filenew.h"
#include "host/host_test_util.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host/undo.h"

namespace study_part_services_test {

// Each test starts from the fixture's fresh work part `part`; the helpers below write a master
// part to disk and read back the displayed assembly's component names.
class StudyPartServices : public hosttest::FreshPartTest {
 protected:
  void TearDown() override {
    // Removes the master file before the base teardown; a test that never saved one just gets a
    // failed `std::remove`, which is ignored.
    std::remove(masterPath_.c_str());
    FreshPartTest::TearDown();
  }
  // Adds an entity of the given type and name to part `in`; `shows` is the part it is an
  // occurrence of, and `under` is the occurrence it sits beneath, or NULL_TAG for the top level.
  tag_t add(tag_t in, int type, const char* name, tag_t shows, tag_t under) {
    host::Entity e;
    e.type = type;
    e.name = name;
    e.occurrenceOf = shows;
    e.partOccurrence = under;
    return host::addObject(in, e);
  }
  // A saved master part: a body and the component "crank" with "piston"
  // under it; closed again.
  const std::string& savedMaster() {
    const tag_t master = host::newPart("master", PART_UNITS_MM, false);
    const tag_t other = host::newPart("other", PART_UNITS_MM, false);
    const tag_t crank = add(master, host::kTypeComponent, "crank", other, NULL_TAG);
    // "piston" hangs under "crank", so the saved tree is two levels deep and both show the part
    // "other".
    add(master, host::kTypeComponent, "piston", other, crank);
    add(master, host::kTypeSolid, "block_body", NULL_TAG, NULL_TAG);
    host::savePart(master, masterPath_);
    // The master is closed after saving, so the test that uses it has to load it again from the
    // file.
    EXPECT_EQ(base_Part_Close(master, 0, 0), 0);
    return masterPath_;
  }
  std::vector<std::string> componentNames() {
    tag_t* tags = nullptr;
    char** names = nullptr;
    int count = 0;
    // The caller owns the tag array, the name array and each name, and frees every one with
    // SM_free.
    EXPECT_EQ(ZR_ask_all_component_name(&tags, &names, &count, 1), 0);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(names[i]);
      SM_free(names[i]);
    }
    SM_free(names);
    SM_free(tags);
    return out;
  }
  // The process id in the name keeps concurrent runs from writing the same file.
  const std::string masterPath_ = "/tmp/tessun_study_services_" + std::to_string(::getpid()) + ".part.json";
};

TEST_F(StudyPartServices, ANewPartIsShownAndWorkedInUnlessItsNameOrUnitsAreRefused) {
  struct Case {
    const char* name;
    int units;
    int code;
  };
  for (const Case& c : {Case{"", 1, 641002}, Case{"study", 3, 641002}, Case{"front", 1, 641001},
                        Case{"study", 2, 0}}) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.units));
    // Preset to 7 so that a refusal is seen to reset the result to NULL_TAG.
    tag_t made = 7;
    EXPECT_EQ(HK_PART_new(c.name, c.units, &made), c.code);
    if (c.code) {
      EXPECT_EQ(made, NULL_TAG);
      EXPECT_EQ(host::session().model.workPart, part);
      continue;
    }
    EXPECT_EQ(host::session().model.workPart, made);
    EXPECT_EQ(host::session().model.displayPart, made);
    EXPECT_EQ(PART_ask_units(made), PART_UNITS_INCH);
    EXPECT_EQ(PART_ask_part_tag("study"), made);
  }
}

TEST_F(StudyPartServices, OnlyTheBuilderOfAnAcceptedFileNewMakesAPart) {
  auto* fileNew = Corvane::Vestibel::FileNewUiTypeFactory::Create();
  EXPECT_EQ(fileNew->GetBuilder(), nullptr);
  host::user().add({{"file", "study_fn"}, {"units", "in"}});
  // The scripted user answers the dialog with the file name and inch units; the builder exists
  // only after the command has run.
  ASSERT_EQ(UIFW_create_command("Corvane::VestibelUI::FileNew", fileNew), -2);
  ASSERT_NE(fileNew->GetBuilder(), nullptr);
  tag_t made = NULL_TAG;
  // A builder made outside any File New commits without error but makes no part.
  auto* loose = static_cast<Corvane::JA_BUILDER*>(
      Corvane::OM::ObjectFactory::CreateObject(Corvane::JA_BUILDERClassId, 1, nullptr));
  EXPECT_EQ(JAX_BUILDER_commit(loose, &made), 0);
  EXPECT_EQ(made, NULL_TAG);
  OM_delete_object(loose);
  EXPECT_EQ(JAX_BUILDER_commit(fileNew->GetBuilder(), &made), 0);
  ASSERT_NE(made, NULL_TAG);
  EXPECT_EQ(host::findPart(made)->name, "study_fn");
  EXPECT_EQ(PART_ask_units(made), PART_UNITS_INCH);
  EXPECT_EQ(host::session().model.workPart, made);
  OM_delete_object(fileNew);
}

TEST_F(StudyPartServices, AnAddedPartBringsItsTreeAndItsRemovalIsUndoneExactly) {
  const std::string& file = savedMaster();
  tag_t instance = NULL_TAG;
  // The 4x4 is row-major with the translation in the last column, so the component should land at
  // (10, 20, 30).
  const double moved[16] = {1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};
  EXPECT_EQ(ZR_EVEWIZ_add_part_to_assy(part, "", "", "x", moved, &instance), 641003);
  // An empty file name gives 641003 and a missing file 650004, and the instance stays NULL_TAG.
  EXPECT_EQ(ZR_EVEWIZ_add_part_to_assy(part, "/nonexistent/none.part.json", "", "x", moved, &instance), 650004);
  EXPECT_EQ(instance, NULL_TAG);
  ASSERT_EQ(ZR_EVEWIZ_add_part_to_assy(part, file.c_str(), "", "engine", moved, &instance), 0);
  EXPECT_EQ(host::session().model.workPart, part);
  // Depth-first order: the new component "engine", then "crank" from the master's tree, then
  // "piston" under it.
  EXPECT_EQ(componentNames(), std::vector<std::string>({"engine", "crank", "piston"}));
  double rotation[9], translation[3];
  ASSERT_EQ(OCC_ask_transform_of_part_occ(instance, rotation, translation), 0);
  EXPECT_EQ(std::vector<double>(translation, translation + 3), std::vector<double>({10, 20, 30}));
  tag_t* children = nullptr;
  // The return value is the child count; the added component has only "crank" directly beneath it.
  EXPECT_EQ(HK_ASSEM_ask_part_occ_children(instance, &children), 1);
  SM_free(children);
  EXPECT_EQ(OCC_ask_instance_of_name(NULL_TAG, "engine"), instance);
  EXPECT_EQ(PART_ask_occ_part_of_part(PART_ask_part_tag(file.c_str())), instance);
  // The body shows as an occurrence in the component, not as the part's own.
  const tag_t body = OCC_find_occurrence(instance, HK_OBJ_cycle_objs_in_part(PART_ask_part_tag(file.c_str()), 70, 0));
  EXPECT_NE(body, NULL_TAG);
  // Loading the component adds no such object to the work part itself.
  EXPECT_EQ(HK_OBJ_cycle_objs_in_part(part, 70, NULL_TAG), NULL_TAG);

  // A full copy of the model, so the undo can be checked against every field through `==`.
  const host::Model before = host::session().model;
  int mark = 0;
  ASSERT_EQ(UNDO_KZ_set_mark(1, "remove", &mark), 0);
  ASSERT_EQ(ASSY_remove_component(instance), 0);
  EXPECT_TRUE(componentNames().empty());
  EXPECT_EQ(host::findObject(body), nullptr);
  // Removing the same component again fails with 630001, because it no longer exists.
  EXPECT_EQ(ASSY_remove_component(instance), 630001);
  ASSERT_EQ(UNDO_KZ_undo_to_mark(mark, nullptr), 0);
  EXPECT_TRUE(host::session().model == before);
}

}  // namespace study_part_services_test
