// Tests of the host's headers as the plug-in sees them: host/X.h holds the
// programming interface only (the emulator's own side lives in
// host/internal/X.h), and every call of it that answers with an error code
// is [[nodiscard]], so that no caller can drop a failure unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace interface_headers_test {

namespace fs = std::filesystem;

// The programming-interface headers, host/*.h, in name order.
std::vector<fs::path> interfaceHeaders() {
  std::vector<fs::path> headers;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSUN_SOURCE_DIR) / "host"))
    if (entry.is_regular_file() && entry.path().extension() == ".h") headers.push_back(entry.path());
  std::sort(headers.begin(), headers.end());
  return headers;
}

std::string text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InterfaceHeaders, HoldNothingOfTheEmulatorsOwn) {
  const std::regex internal(R"(^\s*#include\s+"host/internal/|^namespace host\b)");
  std::vector<std::string> found;
  const std::vector<fs::path> headers = interfaceHeaders();
  ASSERT_GT(headers.size(), 20u);
  for (const fs::path& header : headers) {
    std::istringstream lines(text(header));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (std::regex_search(line, internal))
        found.push_back(header.filename().string() + ":" + std::to_string(number) + ": " + line);
    }
  }
  EXPECT_EQ(found, std::vector<std::string>());
}

// The calls of the interface that return an int that is a value, not a code
// a caller could drop: modes, units, counts, indices, colours, a dialog's
// pressed button or result, an alive state, the next mark, a check's answer.
const std::set<std::string> kValueQueries = {
    "ASSY_ask_load_components",
    "DISP_ask_preselection_color",
    "DISP_ask_selection_color",
    "ERROR_ask_checking_level",
    "ERROR_decode",
    "HK_ASSEM_ask_part_occ_children",
    "HK_ZR_MC_check_curves_edges_loop",
    "HK_ZR_MC_check_prime_location",
    "HK_ZR_WS_check_serigrafia_status",
    "JAX_VALIDATION_get_check_result",
    "KBL_ask_dynamic_rules",
    "MT_input_validation_message",
    "OM_ask_array_length",
    "OM_ask_int",
    "OM_ask_int_elem",
    "OM_ask_strings",
    "PART__ask_new_scenario_file_type",
    "PART_ask_units",
    "RM_ask_alive_state",
    "SEL_find_in_list",
    "UDF_ask_load_configuration",
    "UIFW_create_command",
    "UIFW_edit_command",
    "UI_RTE_ask_mode",
    "UI_SC_ask_toolbar_method",
    "UNDO_KZ_ask_next_mark",
    "WIZ_dialog",
    "WIZ_get_item_offset",
    "XS_start_application",
    "base_Layer_AskWork",
    "hk1630",
    "mtErrorDialog",
    "mtExtendedDialog",
    "mtInformationDialog",
    "mtMessageDialog",
    "mtQuestionDialog",
    "mtRunDialog",
    "mtRunExtendedDialog",
    "mtUserControlledMessage",
    "mtUserControlledQuestion",
    "mtWarningDialog",
    "readvalues",
};

TEST(InterfaceHeaders, EveryCallAnsweringWithACodeIsNodiscard) {
  const std::regex call(R"(^(\[\[nodiscard\]\] )?int ([A-Za-z_0-9]+)\()");
  std::set<std::string> plain, marked;
  for (const fs::path& header : interfaceHeaders()) {
    std::istringstream lines(text(header));
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, call)) continue;
      (m[1].matched ? marked : plain).insert(m[2].str());
    }
  }
  EXPECT_GT(marked.size(), 150u);
  EXPECT_EQ(plain, kValueQueries) << "a call that returns a code is [[nodiscard]]; a value query is listed here";
  // The two most common codes to drop are marked.
  EXPECT_EQ(marked.count("UNDO_KZ_set_mark"), 1u);
  EXPECT_EQ(marked.count("ZR_RL_create_child_rule"), 1u);
}

}  // namespace interface_headers_test
