// A component names the file of the part it shows, as an assembly knows
// its components' files: read from the saved part's folder, given by the
// component data while the part is not loaded, so that the part opens
// quietly by it, and saved again with the component.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/assembly.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host_test_util.h"

namespace component_part_file_test {

// A folder of the test's own: the session's temporary folder goes with it.
class ComponentPartFile : public hosttest::FreshPartTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    hosttest::FreshPartTest::TearDown();
  }
  std::string folder() {
    std::filesystem::create_directories(folder_);
    return folder_;
  }
  const std::string folder_ = "/tmp/tessun_part_file_" + std::to_string(::getpid());
};

TEST_F(ComponentPartFile, TheComponentDataGiveTheFileOfAPartNotLoadedAndItOpensByIt) {
  const std::string dir = folder();
  // The part a component shows, saved and closed again.
  const tag_t shown = host::newPart("gearbox", 0, false);
  host::Entity body;
  body.type = host::kTypeSolid;
  body.name = "gearbox_body";
  host::addObject(shown, body);
  host::savePart(shown, dir + "/gearbox.json");
  ASSERT_EQ(base_Part_Close(shown, 0, 0), 0);
  // An assembly naming it from its own folder.
  std::ofstream(dir + "/assembly.json") << R"({"name": "assembly", "units": "mm", "tag": 5000, "objects": [
      {"tag": 5001, "type": 63, "subtype": 0, "name": "gearbox", "occurrence_of": )"
                                        << shown << R"(, "part_file": "gearbox.json"}],
      "rules": [], "expressions": []})";
  host::resetSession();
  const tag_t assembly = host::loadPart(dir + "/assembly.json");
  ASSERT_EQ(assembly, 5000u);
  EXPECT_EQ(host::viewObject(5001)->partFile, dir + "/gearbox.json");

  HK_ASSEM_component_data_s data;
  ASSERT_EQ(HK_ASSEM_ask_component_data(5001, &data), 0);
  EXPECT_EQ(std::string(data.part_name), dir + "/gearbox.json");
  tag_t prototype = NULL_TAG;
  ASSERT_EQ(HK_ASSEM_ask_prototype_of_occ(5001, &prototype), 0);
  EXPECT_EQ(prototype, NULL_TAG);  // not loaded
  tag_t opened = NULL_TAG;
  PART_load_status_s status;
  ASSERT_EQ(BASE_open_part_quietly(data.part_name, &opened, &status), 0);
  EXPECT_EQ(opened, shown);
  ASSERT_EQ(HK_ASSEM_ask_prototype_of_occ(5001, &prototype), 0);
  EXPECT_EQ(prototype, shown);

  // Saved again with the component, as the full name.
  host::savePart(assembly, dir + "/assembly-again.json");
  std::ifstream in(dir + "/assembly-again.json");
  const nlohmann::json saved = nlohmann::json::parse(in);
  EXPECT_EQ(saved["objects"][0]["part_file"], dir + "/gearbox.json");
}

}  // namespace component_part_file_test
