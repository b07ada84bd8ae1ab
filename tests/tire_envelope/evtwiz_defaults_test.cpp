// The tire envelope's customer defaults as a site's defaults file gives
// them: each key's field takes its own values (a layer of the part, a
// positive length, the wheel's value limit, the driver step's checks) and
// reads any other as a key without a value; the envelope's and the tire
// body's rule values then hold the built-in values. Every key the wizard
// names is declared.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/part.h"
#include "tire_envelope/zr_evtwiz_defaults.h"
#include "tire_envelope/zr_evtwiz_envelope_rule.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_tire_body.h"

namespace evtwiz_defaults_test {

namespace fs = std::filesystem;

class EvtDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    host::newPart("front", PART_UNITS_MM);
  }
  void TearDown() override {
    fs::remove(file_);
    host::resetSession();
  }
  // A defaults file of `lines`, named by KZ_ZR_DEFAULTS_FILE.
  void useDefaults(const std::string& lines) {
    std::ofstream(file_) << lines;
    host::session().env["KZ_ZR_DEFAULTS_FILE"] = file_;
  }
  const std::string file_ =
      (fs::temp_directory_path() / ("evtwiz_defaults_" + std::to_string(::getpid()) + ".def")).string();
};

// What a key gives for a value of the file: the value itself when its field
// takes it, the built-in (the sentinel) otherwise.
TEST_F(EvtDefaults, EachKeyTakesWhatItsFieldTakes) {
  constexpr double kBuiltIn = -424242;
  const struct {
    const char* key;
    const char* value;
    bool taken;
  } cases[] = {
      // Layers of the part, 1 to 256.
      {"ZR_TE_WIREFRAME_LAYER", "1", true},
      {"ZR_TE_WIREFRAME_LAYER", "256", true},
      {"ZR_TE_WIREFRAME_LAYER", "0", false},
      {"ZR_TE_WIREFRAME_LAYER", "257", false},
      {"ZR_TE_SECTION_1_LAYER", "-5", false},
      {"ZR_TE_SECTION_1_LAYER", "7", true},
      {"ZR_TE_SURFACE_LAYER", "99999999", false},
      {"ZR_TE_SURFACE_LAYER", "256", true},
      {"ZR_TE_PROFILE_LAYER", "0", false},
      {"ZR_TE_PROFILE_LAYER", "12", true},
      {"ZR_TE_SPINDLE_LINE_LAYER", "-1", false},
      {"ZR_TE_SPINDLE_LINE_LAYER", "200", true},
      {"ZR_TE_WHEEL_CSYS_LAYER", "257", false},
      {"ZR_TE_WHEEL_CSYS_LAYER", "1", true},
      {"ZR_TE_TEMPLATE_GEOMETRY_LAYER", "0", false},
      {"ZR_TE_TEMPLATE_GEOMETRY_LAYER", "42", true},
      {"ZR_TE_COMMENTS_LAYER", "99999999", false},
      {"ZR_TE_COMMENTS_LAYER", "3", true},
      // Any value has a meaning: 1 one layer, any other a layer per item.
      {"ZR_TE_LAYER_OPTION", "7", true},
      {"ZR_TE_LAYER_OPTION", "-5", true},
      // Positive lengths of the envelope rule.
      {"ZR_TE_TRIM_DIST_SPINDLE_MU", "0", false},
      {"ZR_TE_TRIM_DIST_SPINDLE_MU", "-5", false},
      {"ZR_TE_TRIM_DIST_SPINDLE_MU", "0.001", true},
      {"ZR_TE_TRIM_DIST_SPINDLE_EU", "0", false},
      {"ZR_TE_TRIM_DIST_SPINDLE_EU", "99999999", true},
      {"ZR_TE_SURFACE_TOL_MU", "0", false},
      {"ZR_TE_SURFACE_TOL_MU", "0.5", true},
      {"ZR_TE_SURFACE_TOL_EU", "-0.04", false},
      {"ZR_TE_SURFACE_TOL_EU", "0.04", true},
      // The wheel options step's value limit: 0 to 635 mm or 25 inches.
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "0", true},
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "635", true},
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "635.01", false},
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_MU", "-0.01", false},
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_EU", "25", true},
      {"ZR_TE_WHEEL_CENTERLINE_SHIFT_EU", "25.01", false},
      // The driver step's checks.
      {"ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", "1", true},
      {"ZR_TE_WHEEL_DRIVER_DEFAULT_STEPS", "0", false},
      {"ZR_TE_FLA_DRIVER_DEFAULT_STEPS", "1", true},
      {"ZR_TE_FLA_DRIVER_DEFAULT_STEPS", "-5", false},
      {"ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", "-0.001", true},
      {"ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_MU", "-1e-10", false},
      {"ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_EU", "0", false},
      {"ZR_TE_WHEEL_DRIVER_LOWER_LIMIT_EU", "-2", true},
      {"ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", "1e-10", false},
      {"ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_MU", "0.001", true},
      {"ZR_TE_WHEEL_DRIVER_UPPER_LIMIT_EU", "-5", false},
      {"ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "0", true},
      {"ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "100", true},
      {"ZR_TE_WHEEL_DRIVER_LOCATION_PERCENT", "100.01", false},
      {"ZR_TE_WHEEL_DRIVER_LOCATIONA", "-5", false},
      {"ZR_TE_WHEEL_DRIVER_LOCATIONB", "99999999", false},
      {"ZR_TE_WHEEL_DRIVER_LOCATIONB", "7", true},
      // Fields without limits, or steps that cut or clamp the value
      // themselves.
      {"ZR_TE_FLA_DRIVER_JOUNCE_MU", "-5", true},
      {"ZR_TE_FLA_DRIVER_REBOUND_EU", "7", true},
      {"ZR_TE_FLA_DRIVER_ROLLANGLE", "0", true},
      {"ZR_TE_RADIAL_ANGSTART", "99999999", true},
      {"ZR_TE_RADIAL_ANGEND", "-5", true},
      {"ZR_TE_CONCAVITY_SENS", "7", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    useDefaults(std::string(c.key) + " = " + c.value + "\n");
    const ZR_EVTWIZ_default_key_s* row = ZR_EVTWIZ_find_default_key(c.key);
    ASSERT_NE(row, nullptr);
    const double expected = c.taken ? std::stod(c.value) : kBuiltIn;
    if (row->type == ZR_DEFFILE_INTEGER)
      EXPECT_EQ(ZR_EVTWIZ_default_integer(c.key, static_cast<int>(kBuiltIn)), expected);
    else
      EXPECT_EQ(ZR_EVTWIZ_default_real(c.key, kBuiltIn), expected);
  }
}

// Without a defaults file the session's customer defaults give the keys,
// with the same limits; a key read as another type than declared gives
// nothing.
TEST_F(EvtDefaults, TheSessionsDefaultsAreReadAlikeWithoutAFile) {
  host::session().customerDefaults = {{"ZR_TE_WIREFRAME_LAYER", "300"}, {"ZR_TE_PROFILE_LAYER", "12"}};
  EXPECT_EQ(ZR_EVTWIZ_default_integer("ZR_TE_WIREFRAME_LAYER", 1), 1);
  EXPECT_EQ(ZR_EVTWIZ_default_integer("ZR_TE_PROFILE_LAYER", 201), 12);
  EXPECT_EQ(ZR_EVTWIZ_default_real("ZR_TE_PROFILE_LAYER", 2.5), 2.5);
  EXPECT_EQ(ZR_EVTWIZ_default_integer("ZR_TE_NOT_A_KEY", 3), 3);
  std::string text = "kept";
  EXPECT_FALSE(ZR_EVTWIZ_read_default_text("ZR_TE_STANDARD_NAMES", &text));
  EXPECT_EQ(text, "kept");
  host::session().customerDefaults["ZR_TE_STANDARD_NAMES"] = "R15, R16";
  EXPECT_TRUE(ZR_EVTWIZ_read_default_text("ZR_TE_STANDARD_NAMES", &text));
  EXPECT_EQ(text, "R15, R16");
}

// The values a site may write by mistake, every key at once: what the
// envelope's and the tire body's rule values hold.
TEST_F(EvtDefaults, HostileValuesLeaveTheBuiltInLayersAndLengthsInTheRules) {
  const char* const keys[] = {"ZR_TE_LAYER_OPTION",         "ZR_TE_WIREFRAME_LAYER",
                              "ZR_TE_SECTION_1_LAYER",      "ZR_TE_SURFACE_LAYER",
                              "ZR_TE_PROFILE_LAYER",        "ZR_TE_SPINDLE_LINE_LAYER",
                              "ZR_TE_WHEEL_CSYS_LAYER",     "ZR_TE_TEMPLATE_GEOMETRY_LAYER",
                              "ZR_TE_TRIM_DIST_SPINDLE_MU", "ZR_TE_SURFACE_TOL_MU",
                              "ZR_TE_TRIM_DIST_SPINDLE_EU", "ZR_TE_SURFACE_TOL_EU"};
  const struct {
    const char* value;
    int layer;         // every layer key but the option
    double length;     // 0 for the built-in lengths of the units
    const char* body;  // the tire body rule's layers and lengths, millimetres
  } cases[] = {
      {"-5", 0, 0,
       "layer_option, -5, wireframe_layer, 1, sec_1_layer, 1, surface_layer, 101, profile_layer, 201, "
       "spindle_line_layer, 200, trim_dist_spindle, 75.000000, surface_tol, 1.000000 }"},
      {"0", 0, 0,
       "layer_option, 0, wireframe_layer, 1, sec_1_layer, 1, surface_layer, 101, profile_layer, 201, "
       "spindle_line_layer, 200, trim_dist_spindle, 75.000000, surface_tol, 1.000000 }"},
      {"7", 7, 7,
       "layer_option, 7, wireframe_layer, 7, sec_1_layer, 7, surface_layer, 7, profile_layer, 7, "
       "spindle_line_layer, 7, trim_dist_spindle, 7.000000, surface_tol, 7.000000 }"},
      {"99999999", 0, 99999999,
       "layer_option, 99999999, wireframe_layer, 1, sec_1_layer, 1, surface_layer, 101, profile_layer, 201, "
       "spindle_line_layer, 200, trim_dist_spindle, 99999999.000000, surface_tol, 99999999.000000 }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string lines;
    for (const char* key : keys) lines += std::string(key) + " " + c.value + "\n";
    useDefaults(lines);
    for (int units : {1, 2}) {
      SCOPED_TRACE(units);
      const bool inch = units == 2;
      const ZR_EVTWIZ_envelope_defaults_s d = ZR_EVTWIZ_read_envelope_defaults(units);
      EXPECT_EQ(d.layerOption, std::stoi(c.value));
      const int layers[] = {d.wireframeLayer, d.section1Layer,   d.surfaceLayer,   d.profileLayer,
                            d.spindleLineLayer, d.wheelCsysLayer, d.templateGeometryLayer};
      const int builtIn[] = {1, 1, 101, 201, 200, 1, 1};
      for (std::size_t i = 0; i < std::size(layers); ++i) EXPECT_EQ(layers[i], c.layer ? c.layer : builtIn[i]) << i;
      EXPECT_EQ(d.trimDistSpindle, c.length ? c.length : inch ? 3.0 : 75.0);
      EXPECT_EQ(d.surfaceTol, c.length ? c.length : inch ? 0.04 : 1.0);
    }
    ZR_EVTWIZ_clean_profile_points();
    const std::string body = ZR_EVTWIZ_tire_body_rule_value(ZR_EVTWIZ_tire_body_inputs_s{});
    EXPECT_NE(body.find(c.body), std::string::npos) << body;
  }
}

// Every key the wizard's sources name is declared, once.
TEST(EvtDefaultsKeys, EveryKeyTheWizardNamesIsDeclared) {
  int count = 0;
  const ZR_EVTWIZ_default_key_s* rows = ZR_EVTWIZ_default_keys(&count);
  std::set<std::string> declared;
  for (int i = 0; i < count; ++i) EXPECT_TRUE(declared.insert(rows[i].key).second) << rows[i].key;
  // Each text literal that starts with a key's prefix.
  std::set<std::string> named;
  for (const auto& entry : fs::directory_iterator(fs::path(TESSUN_SOURCE_DIR) / "tire_envelope")) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find("\"ZR_TE_"); at != std::string::npos; at = text.find("\"ZR_TE_", at + 1)) {
      const std::size_t end = text.find('"', at + 1);
      if (end != std::string::npos) named.insert(text.substr(at + 1, end - at - 1));
    }
  }
  EXPECT_GT(named.size(), 30u);
  for (const std::string& name : named) EXPECT_EQ(declared.count(name), 1u) << name;
}

}  // namespace evtwiz_defaults_test
