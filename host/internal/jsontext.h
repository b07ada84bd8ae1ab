// JSON text from outside the host (session files, saved parts): parsed only
// when its nesting stays within a sane depth, so that a hostile file cannot
// exhaust the stack of whatever walks the value later, and with every
// failure of the JSON library (syntax, numbers out of range) turned into
// one message.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// The deepest nesting of arrays and objects a file may have.
constexpr int kMaxJsonDepth = 256;

// JSON text that cannot be read: its what() says why and where, such as
// "not valid JSON: syntax error ... at line 3, column 7" or "nested deeper
// than 256 levels at line 1, column 257".
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses JSON text, refusing nesting deeper than kMaxJsonDepth before
// anything is built. Throws JsonTextError.
nlohmann::json parseJsonText(const std::string& text);
// The same keeping the order of object keys.
nlohmann::ordered_json parseOrderedJsonText(const std::string& text);

}  // namespace host
