// Two saved parts, or two folders of files, compared as a user judges an
// edit that changed nothing. Parts:
// the objects matched by type and name (tags ignored), the rule instances
// by name with their parameters and outputs, the expressions by name with
// their formulas, the last object number. A tag inside a text (a parameter
// value, a dataset's property, a formula) reads as the type and name of the
// object it stands for, and a persistent handle as the object it names, so
// that objects deleted and made again under the same name and type, and a
// handle written under the part's new file name, compare equal.
#pragma once

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testutil {

class SavedPartReader {
 public:
  explicit SavedPartReader(const nlohmann::json& part) {
    for (const nlohmann::json& o : part.value("objects", nlohmann::json::array()))
      names_[o["tag"].get<unsigned long long>()] =
          std::to_string(o.value("type", 0)) + ":" + o.value("name", std::string());
    for (const nlohmann::json& r : part.value("rules", nlohmann::json::array()))
      names_[r.value("tag", 0ull)] = "rule:" + r.value("name", std::string());
  }

  // The text with every tag it holds as the object's type and name, and
  // every handle as the object it names.
  std::string text(const std::string& in) const {
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
      if (in.compare(i, 7, "HANDLE:") == 0) {
        // "HANDLE:<kind>:<file>:<tag>:<type>": the tag and type end it.
        std::size_t end = i + 7;
        while (end < in.size() && in[end] != '"' && in[end] != ',' && in[end] != '}' && in[end] != ' ') ++end;
        const std::string handle = in.substr(i, end - i);
        const std::size_t typeAt = handle.rfind(':');
        const std::size_t tagAt = typeAt == std::string::npos ? std::string::npos : handle.rfind(':', typeAt - 1);
        out += "HANDLE<" +
               (tagAt == std::string::npos ? handle : name(handle.substr(tagAt + 1, typeAt - tagAt - 1))) + ">";
        i = end;
        continue;
      }
      if (std::isdigit(static_cast<unsigned char>(in[i])) &&
          (i == 0 || (!std::isalnum(static_cast<unsigned char>(in[i - 1])) && in[i - 1] != '.' && in[i - 1] != '_'))) {
        std::size_t end = i;
        while (end < in.size() && std::isdigit(static_cast<unsigned char>(in[end]))) ++end;
        const bool whole = end == in.size() || (in[end] != '.' && !std::isalpha(static_cast<unsigned char>(in[end])));
        const std::string number = in.substr(i, end - i);
        out += whole ? name(number) : number;
        i = end;
        continue;
      }
      out += in[i++];
    }
    return out;
  }

 private:
  std::string name(const std::string& number) const {
    if (number.empty() || number.size() > 12) return number;
    const auto it = names_.find(std::stoull(number));
    return it == names_.end() ? number : "<" + it->second + ">";
  }
  std::map<unsigned long long, std::string> names_;
};

// What one object is, its tag left out.
inline std::string savedObjectText(const nlohmann::json& o, const SavedPartReader& reader) {
  auto numbers = [](const nlohmann::json& list) {
    std::string out;
    for (const nlohmann::json& v : list) {
      char text[64];
      std::snprintf(text, sizeof text, "%.6f ", std::fabs(v.get<double>()) < 5e-7 ? 0.0 : v.get<double>());
      out += text;
    }
    return out;
  };
  std::string out = "pos " + numbers(o.value("pos", nlohmann::json::array()));
  out += "data " + numbers(o.value("data", nlohmann::json::array()));
  out += "layer " + std::to_string(o.value("layer", 1)) + " alive " + (o.value("alive", true) ? "1" : "0");
  std::multiset<std::string> children;
  for (const nlohmann::json& c : o.value("children", nlohmann::json::array()))
    children.insert(reader.text(std::to_string(c.get<unsigned long long>())));
  out += " children";
  for (const std::string& c : children) out += " " + c;
  if (o.contains("occurrence_of"))
    out += " occurrence of " + reader.text(std::to_string(o["occurrence_of"].get<unsigned long long>()));
  if (o.contains("part_file")) {
    const std::string file = o["part_file"].get<std::string>();
    out += " part file " + file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
  }
  if (o.contains("mesh")) out += " mesh " + std::to_string(o["mesh"]["vertices"].size());
  for (const nlohmann::json& p : o.value("properties", nlohmann::json::array()))
    out += " " + p[0].get<std::string>() + "=" + reader.text(p[1].get<std::string>());
  return out;
}

// The differences between two saved parts, one line each; none when they
// hold the same. Parameters named in `ignored` are left out.
inline std::vector<std::string> savedPartDifferences(const nlohmann::json& before, const nlohmann::json& after,
                                                     const std::set<std::string>& ignored = {}) {
  const SavedPartReader was(before), is(after);
  std::vector<std::string> out;
  auto objects = [](const nlohmann::json& part, const SavedPartReader& reader) {
    std::map<std::string, std::multiset<std::string>> byKey;
    for (const nlohmann::json& o : part.value("objects", nlohmann::json::array()))
      byKey[std::to_string(o.value("type", 0)) + ":" + o.value("name", std::string())].insert(
          savedObjectText(o, reader));
    return byKey;
  };
  const auto a = objects(before, was), b = objects(after, is);
  for (const auto& [key, list] : a) {
    auto other = b.find(key);
    if (other == b.end())
      out.push_back("object " + key + ": gone");
    else if (other->second != list)
      out.push_back("object " + key + ": " + std::to_string(list.size()) + " before, " +
                    std::to_string(other->second.size()) + " after, or changed");
  }
  for (const auto& [key, list] : b)
    if (!a.count(key)) out.push_back("object " + key + ": new (" + std::to_string(list.size()) + ")");

  auto rules = [&ignored](const nlohmann::json& part, const SavedPartReader& reader) {
    std::map<std::string, std::map<std::string, std::string>> byName;
    for (const nlohmann::json& r : part.value("rules", nlohmann::json::array())) {
      auto& params = byName[r.value("name", std::string())];
      params["<class>"] = r.value("class", std::string());
      for (const char* list : {"parameters", "outputs"})
        for (const nlohmann::json& p : r.value(list, nlohmann::json::array())) {
          const std::string name = p[0].get<std::string>();
          if (!ignored.count(name)) params[std::string(list) + " " + name] = reader.text(p[1].get<std::string>());
        }
    }
    return byName;
  };
  const auto ra = rules(before, was), rb = rules(after, is);
  for (const auto& [name, params] : ra) {
    auto other = rb.find(name);
    if (other == rb.end()) {
      out.push_back("rule " + name + ": gone");
      continue;
    }
    for (const auto& [param, value] : params) {
      auto v = other->second.find(param);
      if (v == other->second.end())
        out.push_back("rule " + name + " " + param + ": gone");
      else if (v->second != value)
        out.push_back("rule " + name + " " + param + ": " + value + " -> " + v->second);
    }
    for (const auto& [param, value] : other->second)
      if (!params.count(param)) out.push_back("rule " + name + " " + param + ": new " + value);
  }
  for (const auto& [name, params] : rb)
    if (!ra.count(name)) out.push_back("rule " + name + ": new");

  auto expressions = [](const nlohmann::json& part, const SavedPartReader& reader) {
    std::map<std::string, std::string> byName;
    for (const nlohmann::json& e : part.value("expressions", nlohmann::json::array()))
      byName[e.value("name", std::string())] = reader.text(e.value("formula", std::string()));
    return byName;
  };
  const auto ea = expressions(before, was), eb = expressions(after, is);
  for (const auto& [name, formula] : ea) {
    auto other = eb.find(name);
    if (other == eb.end())
      out.push_back("expression " + name + ": gone");
    else if (other->second != formula)
      out.push_back("expression " + name + ": " + formula + " -> " + other->second);
  }
  for (const auto& [name, formula] : eb)
    if (!ea.count(name)) out.push_back("expression " + name + ": new " + formula);
  if (before.value("last_object_number", 0) != after.value("last_object_number", 0))
    out.push_back("last object number: " + std::to_string(before.value("last_object_number", 0)) + " -> " +
                  std::to_string(after.value("last_object_number", 0)));
  return out;
}

// A folder's files by name with what they hold.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// The differences between two states of a folder, one line each: files
// made or gone, and files that hold something else; a saved part counts as
// holding the same when savedPartDifferences finds none.
inline std::vector<std::string> folderDifferences(const std::map<std::string, std::string>& before,
                                                  const std::map<std::string, std::string>& after) {
  std::vector<std::string> out;
  for (const auto& [name, text] : before) {
    auto other = after.find(name);
    if (other == after.end()) {
      out.push_back(name + ": gone");
      continue;
    }
    if (other->second == text) continue;
    const nlohmann::json a = nlohmann::json::parse(text, nullptr, false),
                         b = nlohmann::json::parse(other->second, nullptr, false);
    if (a.is_object() && b.is_object() && a.contains("objects") && b.contains("objects")) {
      for (const std::string& line : savedPartDifferences(a, b)) out.push_back(name + ": " + line);
    } else {
      out.push_back(name + ": holds something else");
    }
  }
  for (const auto& [name, text] : after)
    if (!before.count(name)) out.push_back(name + ": new");
  return out;
}

}  // namespace testutil
