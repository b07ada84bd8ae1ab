// Instances of the JSON library's templates that nearly every test file
// needs, made once in the test programs' shared precompiled header instead
// of once per file (see cmake/SharedPch.cmake): building answers and
// expected events from string literals instantiates the library's
// constructors anew for every length of literal, and that was most of a
// test file's build time.
//
// Nothing here runs; `instantiate()` is an inline function no one calls,
// so it only makes the compiler instantiate what it names.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace json_instances {

template <std::size_t N>
struct Literal {
  static constexpr char text[N] = {};
};

// What a file does with a literal of N characters: a value, an
// initializer-list entry, a key.
template <typename Json, std::size_t N>
void literalUses(const char (&s)[N]) {
  Json value(s);
  nlohmann::detail::json_ref<Json> entry(s);
  Json pair = {{s, s}};
  (void)value.value(s, std::string());
  (void)value.value(s, 0);
  (void)value.value(s, 0.0);
  (void)value.value(s, false);
  (void)value.contains(s);
  (void)value[s];
  (void)(value == s);
}

template <typename Json, std::size_t... I>
void literalsUpTo(std::index_sequence<I...>) {
  (literalUses<Json, I + 1>(Literal<I + 1>::text), ...);
}

template <typename Json>
void commonUses() {
  Json object = {{"a", 1}, {"b", 1.5}, {"c", true}, {"d", std::string()}, {"e", Json::array()}, {"f", Json::object()}};
  Json parsed = Json::parse(std::string());
  (void)parsed.dump();
  (void)parsed.dump(2);
  (void)(object == parsed);
  (void)object.template get<std::string>();
  (void)object.template get<int>();
  (void)object.template get<double>();
  (void)object.template get<bool>();
  std::vector<std::string> texts;
  Json list = texts;
  (void)list.template get<std::vector<std::string>>();
  object.push_back(parsed);
  for (const Json& item : object) (void)item.is_string();
  EXPECT_EQ(object, parsed);
  EXPECT_EQ(object.dump(), std::string());
}

// Literals are shorter than 64 characters but for a few.
inline void instantiate() {
  literalsUpTo<nlohmann::ordered_json>(std::make_index_sequence<64>());
  literalsUpTo<nlohmann::json>(std::make_index_sequence<64>());
  commonUses<nlohmann::ordered_json>();
  commonUses<nlohmann::json>();
}

}  // namespace json_instances
