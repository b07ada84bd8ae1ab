// Fixture pieces the H-point design tool's tests share: a base fixture that
// starts each test from a fresh session, and readers of the session
// transcript for the step dialogs shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/session.h"

namespace hpdtest {

using json = nlohmann::ordered_json;

class HpdDialogTest : public ::testing::Test {
 protected:
  // The items of the `answer`-th dialog shown (counting from 0), null when
  // there were fewer.
  static json shownItems(int answer) {
    int n = 0;
    for (const auto& e : host::session().transcript)
      if (e.contains("dialog") && e.contains("items") && n++ == answer) return e["items"];
    return json();
  }
  static json itemNamed(const json& items, const std::string& name) {
    for (const auto& i : items)
      if (i.value("name", std::string()) == name) return i;
    return json();
  }
  static bool sensitive(const json& item) { return item.value("sensitive", true); }
  static bool visible(const json& item) { return item.value("visible", true); }
};

}  // namespace hpdtest
