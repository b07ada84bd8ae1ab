// Shared helpers: rule text.
#include "foundation/zrint_util_rule_text.h"

namespace tessun {

std::string ruleStringLiteral(const char* text) {
  std::string literal = "\"";
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '"' || *c == '\\') literal += '\\';
    literal += *c;
  }
  return literal + "\"";
}

}  // namespace tessun
