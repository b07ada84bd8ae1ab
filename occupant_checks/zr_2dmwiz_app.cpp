// The 2D manikin application's registration and stored values: the rule
// name, the choices of the first steps, the eleven posture texts, the
// user-defined size and the analysis options.
#include "occupant_checks/zr_2dmwiz_app.h"

#include "host/memory.h"

namespace Corvane {

ZR_DEFINE_PERSISTENT_CLASS(ZR_2DMWIZ_app, ZR_WIZ_app)

OM::AttributeId ZR_2DMWIZ_app::RuleNameAttId;
OM::AttributeId ZR_2DMWIZ_app::TypeOptionAttId;
OM::AttributeId ZR_2DMWIZ_app::StandardOptionAttId;
OM::AttributeId ZR_2DMWIZ_app::PercOptionAttId;
OM::AttributeId ZR_2DMWIZ_app::ClassOptionAttId;
OM::AttributeId ZR_2DMWIZ_app::PosOptionAttId;
OM::AttributeId ZR_2DMWIZ_app::ReportOptionAttId;
OM::AttributeId ZR_2DMWIZ_app::DimStrAttId;
OM::AttributeId ZR_2DMWIZ_app::UsrFileAttId;
OM::AttributeId ZR_2DMWIZ_app::UsrPercAttId;
OM::AttributeId ZR_2DMWIZ_app::UsrParaAttId;

void ZR_2DMWIZ_app::registerClass() {
  static OM::ClassAttributeStruct table[11];
  static bool filled = false;
  [[maybe_unused]] static OM::ClassRegistrant* registrant = nullptr;
  using A = ZR_2DMWIZ_app;
  const unsigned int value = tessun::kAttFlagsValue;
  const unsigned int text = tessun::kAttFlagsString;  // also every run-time array
  const tessun::AttributeSpec rows[] = {
      {&RuleNameAttId, "RuleName", 0x0, OM::kString, text, ZR_MEMBER_OFFSET(A, RuleName), 0, nullptr},
      {&TypeOptionAttId, "TypeOption", 0x1, OM::kInteger, value, ZR_MEMBER_OFFSET(A, TypeOption), 0, nullptr},
      {&StandardOptionAttId, "StandardOption", 0x2, OM::kInteger, value, ZR_MEMBER_OFFSET(A, StandardOption), 0,
       nullptr},
      {&PercOptionAttId, "PercOption", 0x3, OM::kInteger, value, ZR_MEMBER_OFFSET(A, PercOption), 0, nullptr},
      {&ClassOptionAttId, "ClassOption", 0x4, OM::kInteger, value, ZR_MEMBER_OFFSET(A, ClassOption), 0, nullptr},
      {&PosOptionAttId, "PosOption", 0x5, OM::kLogical, value, ZR_MEMBER_OFFSET(A, PosOption), 0, nullptr},
      {&ReportOptionAttId, "ReportOption", 0x6, OM::kLogical, value, ZR_MEMBER_OFFSET(A, ReportOption), 0,
       nullptr},
      {&DimStrAttId, "DimStr", 0x7, OM::kString, text, ZR_MEMBER_OFFSET(A, DimStr), OM::kRuntimeArray, nullptr},
      {&UsrFileAttId, "UsrFile", 0x8, OM::kString, text, ZR_MEMBER_OFFSET(A, UsrFile), 0, nullptr},
      {&UsrPercAttId, "UsrPerc", 0x9, OM::kString, text, ZR_MEMBER_OFFSET(A, UsrPerc), 0, nullptr},
      {&UsrParaAttId, "UsrPara", 0xa, OM::kReal, text, ZR_MEMBER_OFFSET(A, UsrPara), OM::kRuntimeArray, nullptr},
  };
  const tessun::ClassSpec cls = {"Corvane::ZR_2DMWIZ_app", &ZR_2DMWIZ_appClassId, 0xb,
                                 tessun::kClassFlagsOrdinary, "Corvane::ZR_WIZ_app", "Corvane::ZR_2DMWIZ", true,
                                 CreateZR_2DMWIZ_appCallback, SizeOfZR_2DMWIZ_appCallback};
  registrant = tessun::registerClass(cls, rows, 11, table, filled);
}

namespace {
struct AppRegistrar {
  AppRegistrar() {
    using A = ZR_2DMWIZ_app;
    OM::AttributeId* const ids[] = {&A::RuleNameAttId,   &A::TypeOptionAttId,   &A::StandardOptionAttId,
                                    &A::PercOptionAttId, &A::ClassOptionAttId,  &A::PosOptionAttId,
                                    &A::ReportOptionAttId, &A::DimStrAttId,     &A::UsrFileAttId,
                                    &A::UsrPercAttId,    &A::UsrParaAttId};
    tessun::resetAttributeIds(ids, 11);
    A::registerClass();
  }
} appRegistrar;

char* copyOf(const char* text) { return SM_string_copy(text ? text : ""); }
}  // namespace

ZR_2DMWIZ_app* ZR_2DMWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObject<ZR_2DMWIZ_app>(ZR_2DMWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

void ZR_2DMWIZ_app::setRuleName(const char* name) { OM_set_string(this, RuleNameAttId, name); }
void ZR_2DMWIZ_app::askRuleName(char** name) { *name = copyOf(OM_ask_string(this, RuleNameAttId)); }

void ZR_2DMWIZ_app::askStandardOption(int* value) { *value = OM_ask_int(this, StandardOptionAttId); }
void ZR_2DMWIZ_app::setStandardOption(int value) { OM_set_int(this, StandardOptionAttId, value); }
void ZR_2DMWIZ_app::askTypeOption(int* value) { *value = OM_ask_int(this, TypeOptionAttId); }
void ZR_2DMWIZ_app::setTypeOption(int value) { OM_set_int(this, TypeOptionAttId, value); }
void ZR_2DMWIZ_app::askPercOption(int* value) { *value = OM_ask_int(this, PercOptionAttId); }
void ZR_2DMWIZ_app::setPercOption(int value) { OM_set_int(this, PercOptionAttId, value); }
void ZR_2DMWIZ_app::askClassOption(int* value) { *value = OM_ask_int(this, ClassOptionAttId); }
void ZR_2DMWIZ_app::setClassOption(int value) { OM_set_int(this, ClassOptionAttId, value); }

void ZR_2DMWIZ_app::askDimStr(int index, char** text) {
  const bool inside = index >= 0 && index < OM_ask_array_length(this, DimStrAttId);
  *text = copyOf(inside ? OM_ask_string_elem(this, DimStrAttId, index) : "");
}

// Grows the array when the index lies past its end, so that no text is
// dropped.
void ZR_2DMWIZ_app::setDimStr(int index, const char* text) {
  if (index < 0) return;
  if (index >= OM_ask_array_length(this, DimStrAttId)) OM_set_array_length(this, DimStrAttId, index + 1);
  OM_set_string_elem(this, DimStrAttId, index, text);
}

void ZR_2DMWIZ_app::initDimStr(int count) { OM_set_array_length(this, DimStrAttId, count); }

void ZR_2DMWIZ_app::askPosOption(bool* value) { *value = OM_ask_logical(this, PosOptionAttId); }
void ZR_2DMWIZ_app::setPosOption(bool value) { OM_set_logical(this, PosOptionAttId, value); }
void ZR_2DMWIZ_app::askReportOption(bool* value) { *value = OM_ask_logical(this, ReportOptionAttId); }
void ZR_2DMWIZ_app::setReportOption(bool value) { OM_set_logical(this, ReportOptionAttId, value); }

void ZR_2DMWIZ_app::askUsrFile(char** text) { *text = copyOf(OM_ask_string(this, UsrFileAttId)); }
void ZR_2DMWIZ_app::setUsrFile(const char* text) { OM_set_string(this, UsrFileAttId, text); }
void ZR_2DMWIZ_app::askUsrPerc(char** text) { *text = copyOf(OM_ask_string(this, UsrPercAttId)); }
void ZR_2DMWIZ_app::setUsrPerc(const char* text) { OM_set_string(this, UsrPercAttId, text); }

void ZR_2DMWIZ_app::askUsrPara(double para[ZR_2DMWIZ_PARA_COUNT]) {
  const int length = OM_ask_array_length(this, UsrParaAttId);
  for (int i = 0; i < ZR_2DMWIZ_PARA_COUNT; ++i) para[i] = i < length ? OM_ask_real_elem(this, UsrParaAttId, i) : 0.0;
}

void ZR_2DMWIZ_app::setUsrPara(const double para[ZR_2DMWIZ_PARA_COUNT]) {
  if (OM_ask_array_length(this, UsrParaAttId) < ZR_2DMWIZ_PARA_COUNT)
    OM_set_array_length(this, UsrParaAttId, ZR_2DMWIZ_PARA_COUNT);
  for (int i = 0; i < ZR_2DMWIZ_PARA_COUNT; ++i) OM_set_real_elem(this, UsrParaAttId, i, para[i]);
}

}  // namespace Corvane
