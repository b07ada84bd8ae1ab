// Registration, stored values and factories of the hand reach wizard's groups
// and steps. Every class registers at load under the ZR_HRWIZ schema, with
// its unqualified name and the unqualified schema as the older names.
#include "hpoint/zr_hrwiz_classes.h"

#include <cstdio>

#include "foundation/zrint_util_expression.h"

namespace Corvane {

namespace {

// Schema passed to every ZR_DEFINE_CLASS in this file, so all ten groups and steps share it.
constexpr const char* kSchema = "Corvane::ZR_HRWIZ";

// Copies a stored text into a caller's buffer of ZR_HRWIZ_TEXT_SIZE.
void copyText(const OM::Object* object, const OM::AttributeId& id, char* out) {
  // Texts longer than 132 characters are cut at 132 by snprintf, which always writes the
  // terminator; a null stored text gives an empty string.
  const char* text = OM_ask_string(object, id);
  std::snprintf(out, ZR_HRWIZ_TEXT_SIZE, "%s", text ? text : "");
}

// Evaluates each text on its own, so that one bad text zeroes only itself.
void evaluateTexts(const OM::Object* object, const OM::AttributeId* const* ids, int count, double* values) {
  // count must not exceed the length of ids or values; both callers pass kParaCount with a table
  // of exactly that size.
  for (int i = 0; i < count; ++i) {
    char text[ZR_HRWIZ_TEXT_SIZE];
    copyText(object, *ids[i], text);
    // The checker takes an array of texts, and a one-element array keeps each evaluation separate:
    // with "330" and a text that does not evaluate, values becomes {330, 0} rather than both
    // failing.
    char* texts[] = {text};
    double value = 0.0;
    // The failing index the checker reports is never read; only its return code decides between
    // the value and 0.0.
    int failing = -1;
    values[i] = ZR_UTIL_check_expression_strings(1, &value, texts, &failing, false) == 0 ? value : 0.0;
  }
}

// Accepts 0 to 3, the ZR_HRWIZ_envelope kinds before the count; the display accessors ignore any
// other index.
bool validEnvelope(int index) { return index >= 0 && index < ZR_HRWIZ_ENVELOPE_COUNT; }

}  // namespace

// ---- groups ---------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_HRWIZ_wel_group, ZR_WIZ_step_group, 0x13, "Corvane::ZR_WIZ_step_group", kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_HRWIZ_wel_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_HRWIZ_option_group, ZR_WIZ_step_group, 0x14, "Corvane::ZR_WIZ_step_group", kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_HRWIZ_option_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_HRWIZ_occupant_group, ZR_WIZ_step_group, 0x15, "Corvane::ZR_WIZ_step_group", kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_HRWIZ_occupant_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_HRWIZ_sw_group, ZR_WIZ_step_group, 0x16, "Corvane::ZR_WIZ_step_group", kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_HRWIZ_sw_group, WIZARD_step_group)
ZR_DEFINE_CLASS(ZR_HRWIZ_display_group, ZR_WIZ_step_group, 0x17, "Corvane::ZR_WIZ_step_group", kSchema)
ZR_DEFINE_GROUP_FACTORY(ZR_HRWIZ_display_group, WIZARD_step_group)

// ---- steps ----------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_HRWIZ_welcome_step, ZR_WIZ_design_step, 0x18, "Corvane::ZR_WIZ_design_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_HRWIZ_welcome_step, ZR_WIZ_design_step)

// Option step.
ZR_DEFINE_CLASS(ZR_HRWIZ_option_step, ZR_WIZ_design_step, 0x19, "Corvane::ZR_WIZ_design_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_HRWIZ_option_step, ZR_WIZ_design_step)

// Steering wheel step.
namespace {
// Position in this table is the index of askParaArray, setParaArray and askAllParaValue: 0 L11, 1
// H17, 2 W9, 3 A18, the same order as sw[] in the defaults record.
const OM::AttributeId* const kSwIds[ZR_HRWIZ_sw_step::kParaCount] = {
    &ZR_HRWIZ_sw_step::L11AttId, &ZR_HRWIZ_sw_step::H17AttId, &ZR_HRWIZ_sw_step::W9AttId,
    &ZR_HRWIZ_sw_step::A18AttId};
}  // namespace

ZR_DEFINE_CLASS(ZR_HRWIZ_sw_step, ZR_WIZ_design_step, 0x1a, "Corvane::ZR_WIZ_design_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_HRWIZ_sw_step, ZR_WIZ_design_step)

void ZR_HRWIZ_sw_step::askParaArray(int index, char* out) {
  // An index outside 0 to kParaCount-1 is ignored, leaving out as it was.
  if (index >= 0 && index < kParaCount) copyText(this, *kSwIds[index], out);
}
void ZR_HRWIZ_sw_step::setParaArray(int index, const char* text) {
  // Out-of-range indices are dropped without any store write or report.
  if (index >= 0 && index < kParaCount) OM_set_string(this, *kSwIds[index], text);
}
void ZR_HRWIZ_sw_step::askAllParaValue(double values[kParaCount]) {
  // values must hold kParaCount doubles; entry i is the evaluated text of table entry i.
  evaluateTexts(this, kSwIds, kParaCount, values);
}

// Occupant step.
namespace {
using Occ = ZR_HRWIZ_occupant_step;
// Index order A40, A42, H30, L53, L8, W20, H70, matching occupant[] in the defaults record; HpdTag
// and DriverSide are not reachable through these indices.
const OM::AttributeId* const kOccupantIds[Occ::kParaCount] = {&Occ::A40AttId, &Occ::A42AttId, &Occ::H30AttId,
                                                              &Occ::L53AttId, &Occ::L8AttId,  &Occ::W20AttId,
                                                              &Occ::H70AttId};
}  // namespace

ZR_DEFINE_CLASS(ZR_HRWIZ_occupant_step, ZR_WIZ_design_step, 0x1b, "Corvane::ZR_WIZ_design_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_HRWIZ_occupant_step, ZR_WIZ_design_step)

void ZR_HRWIZ_occupant_step::askParaArray(int index, char* out) {
  if (index >= 0 && index < kParaCount) copyText(this, *kOccupantIds[index], out);
}
void ZR_HRWIZ_occupant_step::setParaArray(int index, const char* text) {
  if (index >= 0 && index < kParaCount) OM_set_string(this, *kOccupantIds[index], text);
}
void ZR_HRWIZ_occupant_step::askAllParaValue(double values[kParaCount]) {
  evaluateTexts(this, kOccupantIds, kParaCount, values);
}

// Display step.
ZR_DEFINE_CLASS(ZR_HRWIZ_display_step, ZR_WIZ_design_step, 0x1c, "Corvane::ZR_WIZ_design_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_HRWIZ_display_step, ZR_WIZ_design_step)

void ZR_HRWIZ_display_step::askTypeSelected(int index, int* value) {
  // For an index outside 0 to 3 *value is not written, so callers must initialise it, as
  // openDisplay does with 0.
  if (validEnvelope(index)) *value = OM_ask_int_elem(this, TypeArrayAttId, index);
}
void ZR_HRWIZ_display_step::askColor(int index, int* value) {
  if (validEnvelope(index)) *value = OM_ask_int_elem(this, ColorArrayAttId, index);
}
void ZR_HRWIZ_display_step::setTypeSelected(int index, int value) {
  // Both setters drop out-of-range indices; TypeArray keeps the value as given, and its readers
  // treat any nonzero value as created.
  if (validEnvelope(index)) OM_set_int_elem(this, TypeArrayAttId, index, value);
}
void ZR_HRWIZ_display_step::setColor(int index, int value) {
  if (validEnvelope(index)) OM_set_int_elem(this, ColorArrayAttId, index, value);
}

namespace {
// Constructing this namespace-scope object during static initialisation registers the five groups
// and five steps listed; a class defined above but left out of this list is not registered by it.
const tessun::ClassRegistrar<ZR_HRWIZ_wel_group, ZR_HRWIZ_option_group, ZR_HRWIZ_occupant_group, ZR_HRWIZ_sw_group,
                             ZR_HRWIZ_display_group, ZR_HRWIZ_welcome_step, ZR_HRWIZ_option_step, ZR_HRWIZ_sw_step,
                             ZR_HRWIZ_occupant_step, ZR_HRWIZ_display_step> hrClassesRegistrar;
}  // namespace

}  // namespace Corvane
