// Customer defaults a site administrator may write, one table over the
// tools that read them: each key set to a value that reads cleanly as a
// number (-5, 0, 7, 99999999), played through a tool's example create as a
// user plays it. A value its field takes lands in the part; one it does not
// take reads as a key without a value, and the tool's built-in value lands
// instead. Never is a layer, a list's choice, a colour or a tolerance the
// field refuses written into the part.
//
// The rows are files under tests/sessions/defaults/, one per tool: the
// example, the runs of it kept, whether the tool reads its keys from the
// defaults file KZ_ZR_DEFAULTS_FILE names ("defaults_file": true) rather
// than the session's customer defaults, and for each key where its value
// lands (a rule's parameter, a feature's property or an expression's
// formula, whole or the part a "match" pattern's group takes; or an
// object's "layer" or "color") and what must land there for each value.
// Each file is played once per value, with all its keys set to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/expectpart.h"
#include "host/internal/files.h"
#include "host/internal/session.h"
#include "tests/example_play.h"
#include "tests/part_compare.h"

namespace default_range_test {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

const char* const kValues[] = {"-5", "0", "7", "99999999"};

// One tool's file played with one value.
struct Row {
  std::string file;
  std::string value;
  std::string name() const {
    std::string id = fs::path(file).stem().string() + "_" + (value[0] == '-' ? "minus" + value.substr(1) : value);
    for (char& c : id)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return id;
  }
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.file << " with " << r.value; }

fs::path rowsFolder() { return fs::path(TESSUN_SOURCE_DIR) / "tests" / "sessions" / "defaults"; }

std::vector<Row> rows() {
  std::vector<Row> out;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(rowsFolder()))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  for (const std::string& f : files)
    for (const char* v : kValues) out.push_back({f, v});
  return out;
}

// What a key's landing place holds in the saved part, as text; null when
// it holds nothing.
json landed(const json& part, const ordered_json& lands) {
  json value;
  if (lands.contains("object")) {
    for (const json& o : part.value("objects", json::array()))
      if (o.value("name", "") == lands["object"].get<std::string>() && o.value("alive", true)) {
        value = std::to_string(o.at(lands["field"].get<std::string>()).get<long long>());
      }
  } else {
    value = testutil::savedValue(part, json(lands));
  }
  if (value.is_null() || !lands.contains("match")) return value;
  std::smatch m;
  const std::string text = value.get<std::string>();
  if (!std::regex_search(text, m, std::regex(lands["match"].get<std::string>())) || m.size() < 2) return nullptr;
  return m[1].str();
}

using DefaultRange = testutil::PlayedInFolder<Row>;

TEST_P(DefaultRange, OnlyAValueItsFieldTakesLandsInThePart) {
  const Row& row = GetParam();
  std::ifstream in(rowsFolder() / row.file);
  const ordered_json table = ordered_json::parse(in);
  const fs::path examples = fs::path(TESSUN_SOURCE_DIR) / "examples";
  std::ifstream ex(examples / table["session"].get<std::string>());
  ordered_json doc = ordered_json::parse(ex);
  if (table.contains("keep")) {
    ordered_json runs = ordered_json::array();
    for (const ordered_json& i : table["keep"]) runs.push_back(doc["run"][i.get<std::size_t>()]);
    doc["run"] = runs;
  }
  const ordered_json extra = table.value("defaults", ordered_json::object());
  for (const auto& [key, value] : extra.items()) doc["defaults"][key] = value;
  doc.erase("save");
  doc.erase("expect_part");

  const fs::path dir = enter(row.name());
  // The keys go into the session's customer defaults, or, for a tool that
  // reads the defaults file KZ_ZR_DEFAULTS_FILE names, into such a file.
  if (table.value("defaults_file", false)) {
    std::ofstream out(dir / "site.defaults");
    for (const ordered_json& k : table["keys"]) out << k["key"].get<std::string>() << " = " << row.value << "\n";
    doc["env"]["KZ_ZR_DEFAULTS_FILE"] = (dir / "site.defaults").string();
  } else {
    for (const ordered_json& k : table["keys"]) doc["defaults"][k["key"].get<std::string>()] = row.value;
  }
  testutil::playSessionDocument(doc, row.name());
  const json part = host::savedPartJson(host::session().model.workPart);
  for (const ordered_json& k : table["keys"]) {
    SCOPED_TRACE(k["key"].get<std::string>());
    const json found = landed(part, k["lands"]);
    const std::string want = k["values"][row.value].get<std::string>();
    ASSERT_FALSE(found.is_null()) << "nothing landed where " << k["lands"].dump() << " says";
    EXPECT_TRUE(host::sameLiteral(found.get<std::string>(), want)) << "expected " << want << ", found " << found;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, DefaultRange, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name(); });

}  // namespace default_range_test
