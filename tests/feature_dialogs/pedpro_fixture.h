// What the pedestrian protection tests share: a part with a ground plane,
// front faces, a hood with its hinge and pop-up points, the dialog run
// through its entries, and the committed feature's properties.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature_dialogs/ZRUI_PedestrianProtection.h"
#include "host/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/part.h"
#include "host/rules.h"
#include "tests/transcript_util.h"

namespace pedpro_fixture {

using Json = nlohmann::ordered_json;

class PedproTest : public ::testing::Test {
 protected:
  void SetUp() override { makePart(PART_UNITS_MM); }
  void TearDown() override { host::resetSession(); }
  void makePart(int units) {
    host::resetSession();
    part_ = host::newPart("front", units);
    KBL_init_part(part_);
    addObject("GROUND", 46, 0, {0, 0, 0});
    addFace("BONNET", {200, -700, 850, 1300, -700, 950, 1300, 0, 950, 200, 0, 850});
    addFace("WINDSHIELD", {1450, -650, 970, 2200, -600, 1350, 2200, 600, 1350, 1450, 650, 970});
    addFace("HOOD", {250, -650, 860, 1250, -650, 945, 1250, 650, 945, 250, 650, 860});
    addObject("HINGE", 2, 0, {1250, -600, 945});
  }
  tag_t addObject(const char* name, int type, int subtype, std::vector<double> pos) {
    host::Entity e;
    e.type = type;
    e.subtype = subtype;
    e.name = name;
    for (int k = 0; k < 3; ++k) e.pos[k] = pos[static_cast<std::size_t>(k)];
    return host::addObject(part_, e);
  }
  void addFace(const char* name, std::vector<double> corners) {
    host::Entity face;
    face.type = 70;
    face.subtype = 2;
    face.name = name;
    face.data = corners;
    for (int k = 0; k < 3; ++k) face.pos[k] = corners[static_cast<std::size_t>(k)];
    host::addObject(part_, face);
  }
  static void setDefault(const char* key, const char* value) { host::session().customerDefaults[key] = value; }
  void create(const Json& answers) {
    host::user().addAll(answers);
    ZR_PedestrianProtection_ui_main();
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
  }
  int edit(const Json& answers) {
    host::user().addAll(answers);
    int status[3] = {0, 0, 0};
    const int result = ZR_PEDPRO_edit_ui(feature(), nullptr, status);
    EXPECT_EQ(status[0], 7);
    EXPECT_EQ(status[2], result);
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  static std::vector<tag_t> features() {
    std::vector<tag_t> found;
    for (const auto& [tag, o] : host::workPart().objects)
      if (o.builder == "Corvane::ZR::PedestrianProtectionBuilder") found.push_back(tag);
    return found;
  }
  static tag_t feature() {
    const std::vector<tag_t> found = features();
    return found.empty() ? NULL_TAG : found[0];
  }
  static std::string property(const std::string& name) {
    if (const host::Entity* e = host::findObject(feature()))
      for (const auto& [n, v] : e->properties)
        if (n == name) return v;
    return "<none>";
  }
  static double number(const std::string& name) { return std::stod(property(name)); }
  // The message lines shown, in order.
  static std::vector<std::string> messageLines() {
    std::vector<std::string> lines;
    for (const auto& m : testutil::events("message"))
      for (const auto& l : m["lines"]) lines.push_back(l.get<std::string>());
    return lines;
  }
  static std::string text(int code) {
    char t[133] = "";
    EXPECT_EQ(ERROR_decode(code, t), 0) << code;
    return t;
  }
  // The last items a dialog of that title showed.
  static Json shown(const char* title) {
    Json items;
    for (const auto& d : testutil::events("dialog"))
      if (d["dialog"] == title && d.contains("items")) items = d["items"];
    return items;
  }
  static Json shownItem(const char* title, const std::string& name) {
    for (const auto& item : shown(title))
      if (item["name"] == name) return item;
    return Json();
  }
  // The input the main dialog requires before OK is available: the ground
  // plane, the faces to mirror and, for the head impact types, the
  // windshield.
  static Json required(bool windshield = true) {
    Json set = {{"Ground Line", "GROUND"}, {"Select Faces to Mirror", Json::array({"BONNET"})}};
    if (windshield) set["Select Windshield Face"] = Json::array({"WINDSHIELD"});
    return set;
  }
  // A main dialog's answer that gives the required input before its own.
  static Json withRequired(Json answer, bool windshield = true) {
    Json set = required(windshield);
    if (answer.contains("set"))
      for (auto& [name, value] : answer["set"].items()) set[name] = value;
    answer["set"] = set;
    return answer;
  }
  // OK; the main dialog's with its required input given first.
  static Json ok(const char* title, bool windshield = true) {
    const Json answer = {{"dialog", title}, {"do", "ok"}};
    return std::string(title) == "Pedestrian Protection" ? withRequired(answer, windshield) : answer;
  }
  static Json press(const char* title) { return {{"message", title}, {"press", "OK"}}; }
  tag_t part_ = NULL_TAG;
};

}  // namespace pedpro_fixture
