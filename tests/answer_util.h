// Builders of the scripted user's answers that the wizard suites share: a
// page's answer and a list joined from answers and lists of answers.
#pragma once

#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

namespace testutil {

// A page's answer: its label, what to set and what to press. A null or
// empty `action` leaves the page open for the answer's other keys.
inline nlohmann::ordered_json step(const char* label, const char* action = "next",
                                   nlohmann::ordered_json set = nlohmann::ordered_json()) {
  nlohmann::ordered_json a = {{"dialog", label}};
  if (!set.is_null()) a["set"] = std::move(set);
  if (action && *action) a["do"] = action;
  return a;
}

// Joins answers and lists of answers into one list.
inline nlohmann::ordered_json concat(std::initializer_list<nlohmann::ordered_json> parts) {
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const nlohmann::ordered_json& p : parts) {
    if (p.is_array())
      for (const nlohmann::ordered_json& a : p) all.push_back(a);
    else
      all.push_back(p);
  }
  return all;
}

}  // namespace testutil
