// Shared helpers: rule text. Texts the user typed or a file gave (names,
// file paths, requirement names) written as string literals of a rule
// instance's parameters, and the names and rule paths the wizards keep in
// buffers of 133 characters.
#pragma once

#include <string>

namespace tessun {

// The text as a rule-language string literal: between double quotes, with
// every double quote and backslash of the text preceded by a backslash, so
// that the rule engine reads back exactly the text and nothing in it can
// end the literal early.
std::string ruleStringLiteral(const char* text);
inline std::string ruleStringLiteral(const std::string& text) { return ruleStringLiteral(text.c_str()); }

// The size of a wizard's name and rule-path buffers: 132 characters and the
// terminator.
constexpr int kNameBufferSize = 133;

// Whether a name fits a buffer of `size` (at most size - 1 characters). A
// name that does not fit is refused, never cut into another name: the
// "Name Too Long" dialog says which name and how long it is, and the
// answer is false. `what` names the kind of name ("rule name", ...).
bool checkNameFits(const char* name, const char* what, int size = kNameBufferSize);
// The rule path of a parameter: the instance's name chain (ending in a
// colon), the parameter name and a colon, into `path` of `size`. A path
// that does not fit is refused as a name is, and `path` is left empty.
bool rulePath(const char* chain, const char* parameter, char* path, int size = kNameBufferSize);

}  // namespace tessun
