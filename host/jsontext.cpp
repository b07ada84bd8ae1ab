// Reading JSON text from outside: a scan of the nesting first, then the
// library's parser with its exceptions turned into JsonTextError.
#include "host/internal/jsontext.h"

namespace host {

namespace {

// Throws when arrays and objects nest deeper than the limit; brackets
// inside strings do not count.
void checkDepth(const std::string& text) {
  int depth = 0;
  bool inString = false;
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        throw JsonTextError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at line " +
                            std::to_string(line) + ", column " + std::to_string(i - lineStart + 1));
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
}

// The library's text without its "[json.exception.NAME.NNN] " prefix.
std::string reason(const nlohmann::json::exception& e) {
  std::string what = e.what();
  std::size_t at = what.find("] ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

template <typename Json>
Json parse(const std::string& text) {
  checkDepth(text);
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw JsonTextError("not valid JSON: " + reason(e));
  }
}

}  // namespace

nlohmann::json parseJsonText(const std::string& text) { return parse<nlohmann::json>(text); }

nlohmann::ordered_json parseOrderedJsonText(const std::string& text) { return parse<nlohmann::ordered_json>(text); }

}  // namespace host
