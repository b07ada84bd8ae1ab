// The reflection data wizard's customer defaults: every key with its
// built-in value in both unit systems, the thickness key of the other unit
// system ignored, the four layers from the work layer, and the record
// feeding the display step of a new run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/defaults.h"
#include "mirrors/zr_rdwiz_defaults.h"
#include "tests/mirrors/rdwiz_test_util.h"

namespace rdwiz_defaults_test {

using namespace rdtest;

TEST_F(RdWizard, TheDefaultsTakeTheirKeysOrTheBuiltInValuesInBothUnitSystems) {
  struct Case {
    const char* id;
    int units;
    std::map<std::string, std::string> keys;
    ZR_rd_default_value_s expected;
  };
  const std::map<std::string, std::string> all = {
      {"ZR_RD_REFRACTION_INDEX", "1.62"},
      {"ZR_RD_THICKNESS_MU", "4.5"},
      {"ZR_RD_THICKNESS_EU", "0.18"},
      {"ZR_RD_RESOLUTION", "3"},
      {"ZR_RD_ACCURANCY", "33"},
      {"ZR_RD_REFLECT_DATA", "true"},
      {"ZR_RD_REFLECT_DATA_COLOR", "red"},
      {"ZR_RD_REFRACT_DATA", "yes"},
      {"ZR_RD_REFRACT_DATA_COLOR", "7"},
      {"ZR_RD_REFLECT_TRACE_CURVES", "1"},
      {"ZR_RD_REFLECT_TRACE_CURVES_COLOR", "8"},
      {"ZR_RD_REFRACT_TRACE_CURVES", "on"},
      {"ZR_RD_REFRACT_TRACE_CURVES_COLOR", "9"},
  };
  // The layers are the work layer, 1 in a fresh part.
  const Case cases[] = {
      {"built-in, millimetres", 0, {}, {0, 1.5, 5.0, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
      {"built-in, inches", 1, {}, {1, 1.5, 0.2, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
      {"keys, millimetres", 0, all, {0, 1.62, 4.5, 3, 33, 1, 2, 1, 1, 7, 1, 1, 8, 1, 1, 9, 1}},
      {"keys, inches", 1, all, {1, 1.62, 0.18, 3, 33, 1, 2, 1, 1, 7, 1, 1, 8, 1, 1, 9, 1}},
      {"the inch key in a millimetre part", 0, {{"ZR_RD_THICKNESS_EU", "0.3"}},
       {0, 1.5, 5.0, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
      {"the millimetre key in an inch part", 1, {{"ZR_RD_THICKNESS_MU", "7"}},
       {1, 1.5, 0.2, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
      {"a value that does not convert", 0, {{"ZR_RD_RESOLUTION", "high"}, {"ZR_RD_REFLECT_DATA", "maybe"}},
       {0, 1.5, 5.0, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
      // Each field at the edge of what it takes: the first choice, an
      // accuracy of 1, the ends of the colour table, an index just above
      // 1.0 and any thickness.
      {"the edges its fields take", 0,
       {{"ZR_RD_REFRACTION_INDEX", "1.0001"},
        {"ZR_RD_THICKNESS_MU", "-5"},
        {"ZR_RD_RESOLUTION", "0"},
        {"ZR_RD_ACCURANCY", "1"},
        {"ZR_RD_REFLECT_DATA_COLOR", "0"},
        {"ZR_RD_REFRACT_DATA_COLOR", "255"},
        {"ZR_RD_REFLECT_TRACE_CURVES_COLOR", "0"},
        {"ZR_RD_REFRACT_TRACE_CURVES_COLOR", "255"}},
       {0, 1.0001, -5.0, 0, 1, 0, 0, 1, 0, 255, 1, 0, 0, 1, 0, 255, 1}},
      // Just past them: each key reads as one without a value.
      {"just past them", 1,
       {{"ZR_RD_REFRACTION_INDEX", "1.0"},
        {"ZR_RD_RESOLUTION", "4"},
        {"ZR_RD_ACCURANCY", "0"},
        {"ZR_RD_REFLECT_DATA_COLOR", "-1"},
        {"ZR_RD_REFRACT_DATA_COLOR", "256"},
        {"ZR_RD_REFLECT_TRACE_CURVES_COLOR", "99999999"},
        {"ZR_RD_REFRACT_TRACE_CURVES_COLOR", "-5"}},
       {1, 1.5, 0.2, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
      {"a resolution below the list", 0, {{"ZR_RD_RESOLUTION", "-1"}, {"ZR_RD_ACCURANCY", "-5"}},
       {0, 1.5, 5.0, 1, 20, 0, 4, 1, 0, 1, 1, 0, 1, 1, 0, 6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(c.units);
    for (const auto& [key, value] : c.keys) host::session().customerDefaults[key] = value;
    ZR_rd_default_value_s v;
    std::memset(&v, 0x5a, sizeof v);
    ZR_RDWIZ_read_default_values(&v);
    const ZR_rd_default_value_s& e = c.expected;
    EXPECT_EQ(v.units, e.units);
    EXPECT_DOUBLE_EQ(v.refraction_index, e.refraction_index);
    EXPECT_DOUBLE_EQ(v.thickness, e.thickness);
    const int got[] = {v.resolution,          v.accuracy,           v.reflect_data,        v.reflect_data_color,
                       v.reflect_data_layer,  v.refract_data,       v.refract_data_color,  v.refract_data_layer,
                       v.reflect_trace,       v.reflect_trace_color, v.reflect_trace_layer, v.refract_trace,
                       v.refract_trace_color, v.refract_trace_layer};
    const int want[] = {e.resolution,          e.accuracy,           e.reflect_data,        e.reflect_data_color,
                        e.reflect_data_layer,  e.refract_data,       e.refract_data_color,  e.refract_data_layer,
                        e.reflect_trace,       e.reflect_trace_color, e.reflect_trace_layer, e.refract_trace,
                        e.refract_trace_color, e.refract_trace_layer};
    EXPECT_EQ(std::vector<int>(got, got + 14), std::vector<int>(want, want + 14));
  }
}

// A new run's display step starts from the record: without keys "Medium",
// accuracy 20, all four outputs off with their built-in colours and the
// work layer in every layer field; a customised resolution shows its
// accuracy.
TEST_F(RdWizard, ANewRunsDisplayStepStartsFromTheDefaults) {
  struct Case {
    const char* id;
    std::map<std::string, std::string> keys;
    json items;  // name: value of the items checked
  };
  const Case cases[] = {
      {"no keys",
       {},
       {{"Resolution", "Medium"},
        {"Reflect Accuracy", 20},
        {"Create Reflect Data", false},
        {"Create Refract Data", false},
        {"Create Reflect Trace Curves", false},
        {"Create Refract Trace Curves", false}}},
      {"customised", {{"ZR_RD_RESOLUTION", "3"}, {"ZR_RD_ACCURANCY", "55"}, {"ZR_RD_REFLECT_DATA", "1"}},
       {{"Resolution", "Customized"}, {"Reflect Accuracy", 55}, {"Create Reflect Data", true}}},
      {"an accuracy of another resolution", {{"ZR_RD_RESOLUTION", "2"}, {"ZR_RD_ACCURANCY", "55"}},
       {{"Resolution", "High"}, {"Reflect Accuracy", 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    start(0);
    for (const auto& [key, value] : c.keys) host::session().customerDefaults[key] = value;
    ZR_RDWIZ_read_default_values(ZR_RDWIZ_ask_default_values());
    build();
    drive(Corvane::ZR_RDWIZ_DISPLAY_GROUP, json::array({step(kDisplay, "cancel")}));
    const json items = lastItems(kDisplay);
    for (const auto& [name, value] : c.items.items()) {
      bool found = false;
      for (const json& item : items)
        if (item.value("name", "") == name) {
          found = true;
          EXPECT_EQ(item["value"], value) << name;
          break;
        }
      EXPECT_TRUE(found) << name;
    }
    if (c.keys.empty()) {
      // The colours 4, 1, 1 and 6 in item order (reflect data, reflect
      // trace, refract data, refract trace) and the work layer everywhere.
      std::vector<int> colours, layers;
      for (const json& item : items) {
        const std::string name = item.value("name", "");
        if (name.rfind("Color", 0) == 0) colours.push_back(item["value"].get<int>());
        if (name.rfind("Layer", 0) == 0) layers.push_back(item["value"].get<int>());
      }
      EXPECT_EQ(colours, std::vector<int>({4, 1, 1, 6}));
      EXPECT_EQ(layers, std::vector<int>({1, 1, 1, 1}));
    }
  }
}

}  // namespace rdwiz_defaults_test
