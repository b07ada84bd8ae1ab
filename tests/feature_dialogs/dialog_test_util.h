// What the feature dialog tests share: a fresh part with its rule engine, a
// dialog run through its launcher with scripted answers, the features the
// builders committed with their properties, and what a dialog showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/internal/model.h"
#include "host/internal/session.h"
#include "host/part.h"
#include "host/rules.h"
#include "host/vehicle.h"
#include "tests/transcript_util.h"

namespace dialogtest {

using Json = nlohmann::ordered_json;

// Adds a point of that name at (x, 0, z) to the part.
inline void addPoint(tag_t part, const char* name, double x, double z) {
  host::Entity point;
  point.type = host::kTypePoint;
  point.name = name;
  point.pos[0] = x;
  point.pos[2] = z;
  host::addObject(part, point);
}
// Adds a face of that name, its boundary corners given as x, y, z in turn.
inline void addFace(tag_t part, const char* name, std::vector<double> boundary) {
  host::Entity face;
  face.type = host::kTypeSolid;
  face.subtype = host::kSolidFace;
  face.name = name;
  face.data = std::move(boundary);
  host::addObject(part, face);
}
// The feature a builder of that class committed; 0 when none.
inline tag_t builtFeature(const char* builderClass) {
  for (const auto& [tag, o] : host::workPart().objects)
    if (o.builder == builderClass) return tag;
  return NULL_TAG;
}

class DialogTest : public ::testing::Test {
 protected:
  explicit DialogTest(const char* partName = "dialogs") : partName_(partName) {}
  void SetUp() override {
    host::resetSession();
    part = host::newPart(partName_, PART_UNITS_MM);
    KBL_init_part(part);
  }
  void TearDown() override { host::resetSession(); }

  // Gives the part a vehicle coordinate system.
  void giveCsys(const Json& origin, const Json& matrix) {
    host::session().outputs["vehicle_csys"] = {{"origin", origin}, {"matrix", matrix}};
    double o[3], m[9];
    int type = 0;
    ASSERT_EQ(ZR_create_csys_by_default(part, o, m, &type), 0);
  }
  // Runs a launcher in a mode with the answers; every answer must be taken.
  int run(int (*launch)(int, tag_t), int mode, tag_t feature, const Json& answers) {
    host::user().addAll(answers);
    const int result = launch(mode, feature);
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
    return result;
  }
  // Runs a dialog's create entry with the answers; every answer must be
  // taken.
  void runMain(void (*main)(), const Json& answers) {
    host::user().addAll(answers);
    main();
    EXPECT_TRUE(host::user().done()) << host::user().describeNext();
  }
  // The features builders committed, in tag order.
  static std::vector<tag_t> features() {
    std::vector<tag_t> out;
    for (const auto& [tag, o] : host::workPart().objects)
      if (!o.builder.empty()) out.push_back(tag);
    return out;
  }
  // A feature's property; "<none>" without the feature or the property.
  static std::string property(tag_t feature, const char* name) {
    if (const host::Entity* e = host::findObject(feature))
      for (const auto& [n, v] : e->properties)
        if (n == name) return v;
    return "<none>";
  }
  // What the dialog titled `title` showed at its `nth` answer (from 0; -1
  // the last): each shown block's value (null for one without) by its
  // label, and "<label>:sensitive" false for a greyed block.
  static Json shown(const std::string& title, int nth = -1) {
    std::vector<Json> all;
    for (const Json& e : testutil::events("dialog"))
      if (e["dialog"] == title && e.contains("items")) all.push_back(e);
    if (all.empty()) return Json();
    const Json& e = nth < 0 ? all.back() : all.at(static_cast<std::size_t>(nth));
    Json blocks = Json::object();
    for (const Json& item : e["items"]) {
      const std::string name = item["name"];
      if (item["kind"] == "group") continue;
      blocks[name] = item.contains("value") ? item["value"] : Json();
      if (item.contains("sensitive")) blocks[name + ":sensitive"] = item["sensitive"];
    }
    return blocks;
  }
  // The step status of the dialog's last answer: 0 when the dialog said
  // input is still required, else 1.
  static int stepStatus(const std::string& title) {
    int status = 1;
    for (const Json& e : testutil::events("dialog"))
      if (e["dialog"] == title && e.contains("items")) status = e.value("step_status", 1);
    return status;
  }
  // The host's text of a message code.
  static std::string messageText(int code) {
    char text[133];
    EXPECT_EQ(ERROR_decode(code, text), 0) << code;
    return text;
  }

  tag_t part = NULL_TAG;

 private:
  const char* partName_;
};

}  // namespace dialogtest
