// The occupant packaging wizard's "Setting" step dialog, its check and the
// group's write of the occupant settings.
#include "packaging/zr_saewiz_occ.h"

#include <cstdio>

#include "foundation/zr_wiz_step_util.h"
#include "packaging/zr_saewiz_app.h"
#include "packaging/zr_saewiz_classes.h"

namespace Corvane {

namespace {

constexpr const char* kSchema = ZR_SAEWIZ_SCHEMA;

void copyText(const char* stored, char* text) { std::snprintf(text, ZR_SAEWIZ_TEXT_SIZE, "%s", stored ? stored : ""); }

}  // namespace

// Setting group.
ZR_SAEWIZ_DEFINE_GROUP(ZR_SAEWIZ_occ_group)

OM::AttributeId ZR_SAEWIZ_occ_group::TL23StrAttId;
OM::AttributeId ZR_SAEWIZ_occ_group::OccInstanceAttId;
OM::AttributeId ZR_SAEWIZ_occ_group::MFRatioAttId;
OM::AttributeId ZR_SAEWIZ_occ_group::RestraintTypeAttId;

void ZR_SAEWIZ_occ_group::registerClass() {
  using G = ZR_SAEWIZ_occ_group;
  static OM::ClassAttributeStruct table[4];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  const unsigned int text = tessun::kAttFlagsString, value = tessun::kAttFlagsValue;
  const tessun::AttributeSpec rows[] = {
      {&TL23StrAttId, "TL23Str", 0x1, OM::kString, text, ZR_MEMBER_OFFSET(G, TL23Str), 0, nullptr},
      {&OccInstanceAttId, "OccInstance", 0x4, OM::kString, text, ZR_MEMBER_OFFSET(G, OccInstance), 0, nullptr},
      {&MFRatioAttId, "MFRatio", 0x2, OM::kInteger, value, ZR_MEMBER_OFFSET(G, MFRatio), 0, nullptr},
      {&RestraintTypeAttId, "RestraintType", 0x3, OM::kInteger, value, ZR_MEMBER_OFFSET(G, RestraintType), 0,
       nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_SAEWIZ_occ_group", &ZR_SAEWIZ_occ_groupClassId, 0x43,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_step_group", kSchema, true,
                                 CreateZR_SAEWIZ_occ_groupCallback, SizeOfZR_SAEWIZ_occ_groupCallback};
  registrant = tessun::registerClass(cls, rows, 4, table, filled);
}

void ZR_SAEWIZ_occ_group::askTL23Str(char* text, double* value) {
  const char* stored = OM_ask_string(this, TL23StrAttId);
  copyText(stored, text);
  *value = tessun::textValue(text);
}
void ZR_SAEWIZ_occ_group::setTL23Str(const char* text) { OM_set_string(this, TL23StrAttId, text); }
void ZR_SAEWIZ_occ_group::askMFRatio(int* ratio) { *ratio = OM_ask_int(this, MFRatioAttId); }
void ZR_SAEWIZ_occ_group::setMFRatio(int ratio) { OM_set_int(this, MFRatioAttId, ratio); }
void ZR_SAEWIZ_occ_group::askRestraintType(int* type) { *type = OM_ask_int(this, RestraintTypeAttId); }
void ZR_SAEWIZ_occ_group::setRestraintType(int type) { OM_set_int(this, RestraintTypeAttId, type); }
void ZR_SAEWIZ_occ_group::askOccInstance(char* text) { copyText(OM_ask_string(this, OccInstanceAttId), text); }
void ZR_SAEWIZ_occ_group::setOccInstance(const char* text) { OM_set_string(this, OccInstanceAttId, text); }

// Setting step.
ZR_SAEWIZ_DEFINE_PLAIN_STEP(ZR_SAEWIZ_occ_step, 0x51)


int ZR_SAEWIZ_occ_step::uiMain() { return WIZARD_step::uiMain(); }
bool ZR_SAEWIZ_occ_step::CheckInput() { return true; }
void ZR_SAEWIZ_occ_group::apply() { ZR_WIZ_step_group::apply(); }
bool ZR_SAEWIZ_occ_group::isAvailable() { return true; }

}  // namespace Corvane
