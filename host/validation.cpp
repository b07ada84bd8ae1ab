// Host validation application.
#include "host/validation.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "host/error.h"
#include "host/session.h"

namespace {

// Validation objects are entities of the work part: their name is the
// instance name, `rules` holds the rule class then one "check=status" text
// per result.
host::Entity* validationObject(tag_t tag) {
  host::Entity* e = host::findObject(tag);
  return e && e->type == host::kTypeValidation ? e : nullptr;
}

std::string escapeXml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

int menubar;

}  // namespace

tag_t ZR_find_validation_app_tag(const char* instance, const char* ruleClass) {
  host::fault("ZR_find_validation_app_tag", false);
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p || !instance || !ruleClass) return NULL_TAG;
  for (const auto& [tag, e] : p->objects)
    if (e.type == host::kTypeValidation && e.name == instance && !e.rules.empty() && e.rules[0] == ruleClass)
      return tag;
  return NULL_TAG;
}

void VALIDATION_set_partnav_vo_to_select(tag_t validation) {
  host::fault("VALIDATION_set_partnav_vo_to_select", false);
  if (!validationObject(validation)) ERROR_raise(640001);
  host::record({{"partnav_select", validation}});
}

void* MB_ask_main_menubar() { return &menubar; }

void MB_activate_button(void* bar, int button) {
  host::fault("MB_activate_button", false);
  host::record({{"menu_button", button}, {"main_menubar", bar == &menubar}});
}

int MQC_log_xml_tavo_check_output(tag_t validation, const char* path) {
  if (int rc = host::fault("MQC_log_xml_tavo_check_output", true)) return rc;
  host::Entity* e = validationObject(validation);
  if (!e) return 640001;
  std::ofstream out(path ? path : "");
  if (!out) return 650001;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<validation instance=\"" << escapeXml(e->name) << "\" class=\"" << escapeXml(e->rules[0]) << "\">\n";
  for (std::size_t i = 1; i < e->rules.size(); ++i) {
    const std::string& r = e->rules[i];
    std::size_t eq = r.find('=');
    out << "  <check name=\"" << escapeXml(r.substr(0, eq)) << "\" status=\""
        << escapeXml(eq == std::string::npos ? "" : r.substr(eq + 1)) << "\"/>\n";
  }
  out << "</validation>\n";
  host::record({{"file_written", path}});
  return 0;
}

namespace host {

tag_t addValidationObject(const std::string& instance, const std::string& ruleClass,
                          const nlohmann::json& results) {
  Entity e;
  e.type = kTypeValidation;
  e.name = instance;
  e.rules.push_back(ruleClass);
  for (const auto& r : results)
    e.rules.push_back(r.value("check", std::string()) + "=" + r.value("status", std::string()));
  return addObject(session().model.workPart, e);
}

}  // namespace host
