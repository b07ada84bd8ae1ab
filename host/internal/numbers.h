// Numbers written as text by the host: fixed-point with a given number of
// decimals, as long as the number needs (a value near the largest double
// has over 300 digits before the point).
#pragma once

#include <cstdio>
#include <string>

namespace host {

inline std::string fixedText(double value, int decimals = 6) {
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (size < 0) return std::string();
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(&text[0], text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

}  // namespace host
