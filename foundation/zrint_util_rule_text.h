// Shared helpers: rule text. Texts the user typed or a file gave (names,
// file paths, requirement names) written as string literals of a rule
// instance's parameters.
#pragma once

#include <string>

namespace tessun {

// The text as a rule-language string literal: between double quotes, with
// every double quote and backslash of the text preceded by a backslash, so
// that the rule engine reads back exactly the text and nothing in it can
// end the literal early.
std::string ruleStringLiteral(const char* text);
inline std::string ruleStringLiteral(const std::string& text) { return ruleStringLiteral(text.c_str()); }

}  // namespace tessun
