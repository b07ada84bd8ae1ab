// Fuzz target: a rule-language literal, as the rule engine reads it from a
// saved part's parameters, a session's stand-in overrides or a value the
// plug-in formats from typed text: parsed alone, then written as a
// parameter of an instance and read back through every typed query.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    host::parseRuleLiteral(text);
  } catch (const Corvane::Error::Exception&) {
  }
  host::resetSession();
  const tag_t part = host::newPart("fuzz", PART_UNITS_MM);
  KBL_init_part(part);
  const char* names[] = {"Value"};
  const char* values[] = {text.c_str()};
  if (text.find('\0') == std::string::npos &&
      ZR_RL_create_child_rule(part, "root:", "fuzz", "%kz_zr_sae_packaging_guideline", 1, names, values) == 0) {
    const char* path = "root:fuzz:Value:";
    double number = 0;
    int integer = 0, count = 0;
    bool flag = false;
    tag_t object = NULL_TAG;
    // Each typed query only has to survive the literal; its answer is not
    // what is tested.
    (void)ZR_RL_ask_number(path, &number);
    (void)ZR_RL_ask_integer(path, &integer);
    (void)ZR_RL_ask_boolean(path, &flag);
    (void)ZR_RL_ask_object(path, &object);
    char* string = nullptr;
    if (ZR_RL_ask_string(path, &string) == 0) SM_free(string);
    double* numbers = nullptr;
    if (ZR_RL_ask_number_list(path, &count, &numbers) == 0) SM_free(numbers);
    int* integers = nullptr;
    if (ZR_RL_ask_integer_list(path, &count, &integers) == 0) SM_free(integers);
    bool* flags = nullptr;
    if (ZR_RL_ask_boolean_list(path, &count, &flags) == 0) SM_free(flags);
  }
  host::resetSession();
  return 0;
}
