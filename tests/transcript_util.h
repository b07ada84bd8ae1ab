// Readers of the session transcript that tests of every suite share: the
// entries of one kind, and the message dialogs shown.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/session.h"

namespace testutil {

// The transcript entries that carry `key` ("dialog", "message", ...), in
// the ordered form the suites' scripts use.
inline std::vector<nlohmann::ordered_json> events(const char* key) {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& e : host::session().transcript)
    if (e.contains(key)) out.push_back(e);
  return out;
}

// A message dialog as shown: its title, its lines and the button pressed.
struct Message {
  Message(std::string title, std::vector<std::string> lines, std::string press = std::string())
      : title(std::move(title)), lines(std::move(lines)), press(std::move(press)) {}
  std::string title;
  std::vector<std::string> lines;
  std::string press;
  // What the dialog said; the button is compared on its own.
  bool operator==(const Message& o) const { return title == o.title && lines == o.lines; }
};

// How a failing expectation prints a message.
inline void PrintTo(const Message& m, std::ostream* os) {
  *os << "\"" << m.title << "\":";
  for (const auto& l : m.lines) *os << " \"" << l << "\"";
}

// The message dialogs shown, in order.
inline std::vector<Message> messages() {
  std::vector<Message> out;
  for (const auto& e : host::session().transcript)
    if (e.contains("message"))
      out.push_back({e["message"], e["lines"].get<std::vector<std::string>>(), e.value("press", std::string())});
  return out;
}

// The middle line of every range message.
inline const char* const kOutside = "The entered value is outside the allowed range.";

}  // namespace testutil
