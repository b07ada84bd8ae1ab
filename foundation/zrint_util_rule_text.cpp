// Shared helpers: rule text.
#include "foundation/zrint_util_rule_text.h"

#include <cstdio>
#include <cstring>

#include "host/ui.h"

namespace tessun {

// Walks the text once, putting a backslash before each double quote or backslash. A null text
// gives the empty literal "". For example, the text say "hi" becomes "say \"hi\"".
std::string ruleStringLiteral(const char* text) {
  std::string literal = "\"";
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '"' || *c == '\\') literal += '\\';
    literal += *c;
  }
  return literal + "\"";
}

bool checkNameFits(const char* name, const char* what, int size) {
  const std::size_t length = name ? std::strlen(name) : 0;
  // A name fits only when its length is below size. With the default 133, a name of 132 characters
  // fits and one of 133 is refused.
  if (length < static_cast<std::size_t>(size)) return true;
  // The dialog shows the name's start and its length, which is what the
  // user needs to find it.
  char first[96];
  std::snprintf(first, sizeof first, "The %s \"%.40s...\" has %zu characters.", what, name, length);
  char second[96];
  std::snprintf(second, sizeof second, "The %s may have at most %d characters.", what, size - 1);
  const char* lines[] = {first, second};
  mtErrorDialog("Name Too Long", lines, 2);
  return false;
}

bool rulePath(const char* chain, const char* parameter, char* path, int size) {
  path[0] = '\0';
  // A null chain or parameter counts as empty, so the chain a:b: and the parameter w give a:b:w:.
  const std::string full = std::string(chain ? chain : "") + (parameter ? parameter : "") + ":";
  if (!checkNameFits(full.c_str(), "rule path", size)) return false;
  // Copies the terminator too; the check above has just shown that full.size() + 1 <= size.
  std::memcpy(path, full.c_str(), full.size() + 1);
  return true;
}

}  // namespace tessun
