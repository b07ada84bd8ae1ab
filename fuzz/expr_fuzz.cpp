// Fuzz target: expression text, evaluated as a new expression of the work
// part (which holds two expressions the text may name) and as the texts of
// numeric fields.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/expr.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/part.h"

namespace {

void create(const char* name, const std::string& formula, int unitType) {
  std::vector<char> text(formula.begin(), formula.end());
  text.push_back('\0');
  char* created = nullptr;
  // A formula the host refuses is an answer like any other here.
  (void)ZR_create_expression_value_units("", name, text.data(), unitType, &created);
  SM_free(created);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the unit type; the rest is the formula.
  if (size == 0) return 0;
  const int unitType = data[0] % 4;  // 3 is no unit type
  const std::string formula(reinterpret_cast<const char*>(data) + 1, size - 1);
  host::resetSession();
  host::newPart("fuzz", data[0] & 0x80 ? PART_UNITS_INCH : PART_UNITS_MM);
  create("a", "2 * 3mm", EXP_UNIT_LENGTH);
  create("b", "a + 1", EXP_UNIT_LENGTH);
  create("x", formula, unitType);
  // An expression named after the formula's result refers back to it.
  create("y", "x * 2 + a", unitType);

  std::vector<char> text(formula.begin(), formula.end());
  text.push_back('\0');
  char* texts[] = {text.data()};
  double values[1] = {0};
  int failing = -1;
  (void)UI_FEAT_check_exp_strings(1, values, texts, &failing, data[0] & 0x40);
  char* error = nullptr;
  tag_t owner = NULL_TAG;
  EXP_ask_error_data(&error, &owner);
  SM_free(error);
  double value = 0;
  (void)EXP_ask_value(host::session().model.workPart, "y", &value);
  host::resetSession();
  return 0;
}
