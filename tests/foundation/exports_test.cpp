// What the plug-in the host loads exports, read from its dynamic symbol
// table the way `cadhost entries` reads it: the menu, edit and service
// entries the host calls by name, and the one reset of the library's state.
// Everything else is the library's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/elf_symbols.h"

namespace exports_test {

TEST(PluginExports, AreTheHostsEntriesAndTheLibraryReset) {
  const std::vector<std::string> expected = {
      // eyellipse, H-point design tool, hand reach
      "ZR_ELWIZ_edit_ui", "ZR_ELWIZ_ui_main", "ZR_HPDWIZ_edit_ui", "ZR_HPDWIZ_ui_main", "ZR_HRWIZ_edit_ui",
      "ZR_HRWIZ_ui_main",
      // 2D manikin, stone impingement, seat-belt anchorage, seat position lines
      "ZR_2DMWIZ_create_ui", "ZR_2DMWIZ_edit_ui", "ZR_SIWIZ_edit_ui", "ZR_SIWIZ_ui_main", "ZR_SBAWIZ_edit_ui",
      "ZR_SBAWIZ_ui_main", "ZR_STLNWIZ_create_ui", "ZR_STLNWIZ_edit_ui",
      // occupant and vehicle packaging, with the report the rule language
      // calls and the silent re-import
      "ZR_SAEWIZ_edit_ui", "ZR_SAEWIZ_ui_main", "ZR_SAEPGWIZ_edit_ui", "ZR_SAEPGWIZ_ui_main", "ZR_SAE_create_report",
      "ZR_SAE_vpack_external_update",
      // A-pillar obstruction, direct field of view, instrument panel
      // visibility, mirror certification, reflection data
      "ZR_APOWIZ_edit_ui", "ZR_APOWIZ_ui_main", "ZR_DFVWIZ_create_ui", "ZR_DFVWIZ_edit_ui", "ZR_IPVWIZ_edit_ui",
      "ZR_IPVWIZ_ui_main", "ZR_MCWIZ_edit_ui", "ZR_MCWIZ_ui_main", "ZR_RDWIZ_edit_ui", "ZR_RDWIZ_ui_main",
      // engine roll envelope, with the delete of an envelope's point lists
      "ZR_EVEWIZ_create_ui", "ZR_EVEWIZ_edit_ui", "ZR_EVEWIZ_on_delete",
      // glazing shade bands
      "ZR_GLAZEWIZ_edit_ui", "ZR_GLAZEWIZ_ui_main",
      // feature dialogs: pedestrian protection
      "ZR_PEDPRO_edit_ui", "ZR_PedestrianProtection_ui_main",
      // windshield vision zones
      "ZR_WSWIZ_edit_ui", "ZR_WSWIZ_ui_main",
      // tire envelope, with the listing of its settings and inputs and the
      // joints-displacement writer (exported under its decorated name)
      "ZR_EVTWIZ_create_ui", "ZR_EVTWIZ_edit_ui", "ZR_EVTWIZ_output_to_listing_window",
      "ZR_EVT_save_joints_displacement_into_file_fla",
      // feature dialogs: hood visibility line, reflection data, seat belt
      // anchorage, vision planes, windshield datum points
      "ZR_HoodVisibility_edit_ui", "ZR_HoodVisibility_ui_main", "ZR_ReflectionData_edit_ui",
      "ZR_ReflectionData_ui_main", "ZR_SeatBeltAnchorage_edit_ui", "ZR_SeatBeltAnchorage_ui_main",
      "ZR_VisionPlane_edit_ui", "ZR_VisionPlane_ui_main", "ZR_WindshieldDatum_edit_ui", "ZR_WindshieldDatum_ui_main",
      // the library's state put back as a fresh load has it
      "ZR_reset_library_state"};
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());

  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(shell::exportedEntries(TESSUN_PLUGIN, &names, &error)) << error;
  EXPECT_EQ(names, sorted);
}

}  // namespace exports_test
