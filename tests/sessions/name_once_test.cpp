// A name is given once, played as a user plays it on every tool that names
// what it makes: make it, delete it, make it again. The second one finishes
// under a name nothing in the part bore, and what the delete left behind
// (output expressions, plain geometry, validation objects, step markers,
// datasets, all named from the deleted one's name) stays as the delete left
// it: nothing of it is taken over, changed or deleted by the new one. For
// the feature dialogs: two made, the first deleted, a third made, which
// bears a name no live feature bears. One row plays the second create in
// the part saved after the delete and read again.
//
// Each row starts from an example session: its part, defaults and inputs,
// the runs of it that come before the create ("before"), and the create
// ("create", the index of the example's run).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/files.h"
#include "host/internal/session.h"
#include "tests/example_play.h"

namespace name_once_test {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// The rows: the example, the runs before the create and the create; the
// name the first one bears and the name the one made after the delete
// must bear. "feature" rows name builder features: two are made and the
// first is deleted. "reload" plays the second create in the part saved
// after the delete, read in a new session. "again_drop" lists answers of
// the create that the second create does not meet: a tool that keeps the
// values of its last run in the session opens on them (the H-point design
// tool's back angle, taken as offered at the first create).
// "delete_answers" answer what the delete shows.
const char* const kRows = R"json([
{ "tool": "eyellipse", "session": "eyellipse.json", "create": 0, "first": "eyellipse1", "again": "eyellipse2" },
{ "tool": "H-point design tool with its eyellipse", "session": "hpoint-report.json", "create": 0, "first": "hpd1",
  "again": "hpd2", "again_drop": [2], "delete_answers": [ { "message": "Update Warnings", "press": "OK" } ] },
{ "tool": "H-point design tool, read again", "session": "hpoint-driver.json", "create": 0, "first": "hpd1",
  "again": "hpd2", "reload": true },
{ "tool": "hand reach", "session": "handreach.json", "create": 0, "first": "hr1", "again": "hr2" },
{ "tool": "2D manikin", "session": "manikin-j826.json", "create": 0, "first": "ZR_2DM1", "again": "ZR_2DM2" },
{ "tool": "seat-belt anchorage", "session": "seatbelt-anchorage.json", "create": 0, "first": "sba1", "again": "sba2" },
{ "tool": "seat position lines", "session": "seatlines.json", "create": 0, "first": "ZR_STLN1", "again": "ZR_STLN2" },
{ "tool": "stone impingement", "session": "stone-impingement.json", "create": 0, "first": "kz_zr_stone_impingement1",
  "again": "kz_zr_stone_impingement2" },
{ "tool": "vehicle packaging", "session": "vehicle-import.json", "create": 0,
  "first": "packaging_guideline1", "again": "packaging_guideline2" },
{ "tool": "occupant packaging", "session": "occupant-driver.json", "create": 0, "first": "occupant_packaging1",
  "again": "occupant_packaging2", "again_drop": [1] },
{ "tool": "A-pillar obstruction", "session": "driver-vision-chain.json", "before": [0], "create": 1,
  "first": "apo1", "again": "apo2" },
{ "tool": "direct field of view", "session": "driver-vision-chain.json", "before": [0], "create": 2,
  "first": "ZR_DFV1", "again": "ZR_DFV2" },
{ "tool": "mirror certification", "session": "driver-vision-chain.json", "before": [0], "create": 3,
  "first": "mirror_certification1", "again": "mirror_certification2" },
{ "tool": "instrument panel visibility", "session": "ipv-wheel.json", "create": 0, "first": "kz_zr_ipv1",
  "again": "kz_zr_ipv2" },
{ "tool": "reflection data", "session": "reflection-data.json", "create": 0, "first": "kz_zr_reflection_data1",
  "again": "kz_zr_reflection_data2" },
{ "tool": "windshield vision zones", "session": "windshield-sae-a.json", "before": [0], "create": 1,
  "first": "windshield_vision_zones1", "again": "windshield_vision_zones2" },
{ "tool": "glazing shade bands", "session": "glazing-create.json", "create": 0, "first": "glazing_shade_bands2",
  "again": "glazing_shade_bands3" },
{ "tool": "engine roll envelope", "session": "engine-roll-create.json", "create": 0, "first": "EVE_ENVELOPE1",
  "again": "EVE_ENVELOPE2" },
{ "tool": "hood visibility line", "session": "hood-visibility.json", "create": 0, "feature": "HOOD_VISIBILITY_LINE" },
{ "tool": "reflection data dialog", "session": "reflection-data-dialog.json", "create": 0,
  "feature": "REFLECTION_DATA" },
{ "tool": "seat belt anchorage dialog", "session": "seatbelt-anchorage-dialog.json", "create": 0,
  "feature": "SEAT_BELT_ANCHORAGE" },
{ "tool": "vision planes", "session": "vision-planes-dialog.json", "create": 0, "feature": "VISION_PLANES" },
{ "tool": "windshield datum points", "session": "windshield-datum-dialog.json", "create": 0,
  "feature": "WINDSHIELD_DATUM_POINTS" },
{ "tool": "pedestrian protection", "session": "pedestrian-protection.json", "create": 0,
  "feature": "PEDESTRIAN_PROTECTION" }
])json";

struct Row {
  ordered_json row;
  std::string name() const {
    std::string id = row["tool"].get<std::string>();
    for (char& c : id)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return id;
  }
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.row["tool"].get<std::string>(); }

std::vector<Row> rows() {
  std::vector<Row> out;
  for (const ordered_json& r : ordered_json::parse(kRows)) out.push_back({r});
  return out;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whether a name was made from `made`: the name itself, or the name
// followed by anything but a digit ("hpd1_back_angle", "sba1:SBA_...").
bool madeFrom(const std::string& name, const std::string& made) {
  const std::string n = lower(name), m = lower(made);
  return n.compare(0, m.size(), m) == 0 &&
         (n.size() == m.size() || !std::isdigit(static_cast<unsigned char>(n[m.size()])));
}

// What the part holds that was made from a name: its live objects (by
// tag) and its expressions, as the saved part writes them.
std::map<std::string, json> madeFromName(const json& part, const std::string& made) {
  std::map<std::string, json> out;
  for (const json& o : part.value("objects", json::array()))
    if (o.value("alive", true) && madeFrom(o.value("name", ""), made))
      out["object " + std::to_string(o["tag"].get<long long>())] = o;
  for (const json& x : part.value("expressions", json::array()))
    if (madeFrom(x.value("name", ""), made)) out["expression " + x["name"].get<std::string>()] = x;
  return out;
}

bool hasRule(const json& part, const std::string& name) {
  for (const json& r : part.value("rules", json::array()))
    if (lower(r.value("name", "")) == lower(name)) return true;
  return false;
}

// The live objects of a name.
std::vector<json> objectsNamed(const json& part, const std::string& name) {
  std::vector<json> out;
  for (const json& o : part.value("objects", json::array()))
    if (o.value("alive", true) && o.value("name", "") == name) out.push_back(o);
  return out;
}

class NameOnce : public testutil::PlayedInFolder<Row> {
 protected:
  // Plays `runs` in a session of the example's setup, on `load` when given.
  void play(ordered_json doc, const ordered_json& runs, const std::string& load = "") {
    doc["run"] = runs;
    doc.erase("save");
    doc.erase("expect_part");
    if (!load.empty()) doc["part"] = {{"load", load}};
    testutil::playSessionDocument(doc, GetParam().name());
  }
};

TEST_P(NameOnce, WhatIsMadeAfterADeleteBearsANewNameAndLeavesWhatTheDeleteLeft) {
  const ordered_json& row = GetParam().row;
  const fs::path dir = enter(GetParam().name());
  std::ifstream in(fs::path(TESSUN_SOURCE_DIR) / "examples" / row["session"].get<std::string>());
  const ordered_json doc = ordered_json::parse(in);
  const ordered_json create = doc["run"][row["create"].get<std::size_t>()];
  ordered_json runs = ordered_json::array();
  for (const ordered_json& i : row.value("before", ordered_json::array()))
    runs.push_back(doc["run"][i.get<std::size_t>()]);
  const bool feature = row.contains("feature");
  const std::string first =
      feature ? row["feature"].get<std::string>() + "(1)" : row["first"].get<std::string>();
  runs.push_back(create);
  if (feature) runs.push_back(create);
  ordered_json remove = {{"delete", first}};
  if (row.contains("delete_answers")) remove["answers"] = row["delete_answers"];
  runs.push_back(remove);
  play(doc, runs);
  const json deleted = host::savedPartJson(host::session().model.workPart);
  if (row.value("reload", false)) {
    const fs::path saved = dir / "deleted.part.json";
    host::writePart(host::session().model.workPart, saved.string());
    play(doc, ordered_json::array({create}), saved.string());
  } else {
    ordered_json second = create;
    const ordered_json drop = row.value("again_drop", ordered_json::array());
    for (auto i = drop.rbegin(); i != drop.rend(); ++i) second["answers"].erase(i->get<std::size_t>());
    runs.push_back(second);
    play(doc, runs);
  }
  const json part = host::savedPartJson(host::session().model.workPart);

  if (feature) {
    const std::string kind = row["feature"].get<std::string>();
    EXPECT_TRUE(objectsNamed(part, kind + "(1)").empty()) << "the deleted feature is back";
    ASSERT_EQ(objectsNamed(deleted, kind + "(2)").size(), 1u);
    const std::vector<json> second = objectsNamed(part, kind + "(2)");
    ASSERT_EQ(second.size(), 1u) << "the second feature shares its name";
    EXPECT_EQ(second[0], objectsNamed(deleted, kind + "(2)")[0]) << "the second feature changed";
    EXPECT_EQ(objectsNamed(part, kind + "(3)").size(), 1u) << "the third is not " << kind << "(3)";
    return;
  }
  const std::string again = row["again"].get<std::string>();
  ASSERT_FALSE(hasRule(deleted, first)) << "the delete left the instance";
  EXPECT_FALSE(madeFromName(deleted, again).size()) << "the part held " << again << " before it was made";
  EXPECT_TRUE(hasRule(part, again)) << "no instance " << again << " was made";
  EXPECT_FALSE(hasRule(part, first)) << "the new instance took the deleted one's name";
  // What the delete left is as the delete left it.
  const std::map<std::string, json> left = madeFromName(deleted, first), now = madeFromName(part, first);
  for (const auto& [what, was] : left) {
    SCOPED_TRACE(what);
    auto it = now.find(what);
    ASSERT_NE(it, now.end()) << "gone after the second create";
    EXPECT_EQ(it->second, was);
  }
  for (const auto& [what, is] : now) EXPECT_TRUE(left.count(what)) << what << " was made under the deleted name";
}

INSTANTIATE_TEST_SUITE_P(Named, NameOnce, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name(); });

}  // namespace name_once_test
