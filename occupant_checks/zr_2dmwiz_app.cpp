// The 2D manikin application's registration and stored values: the rule
// name, the choices of the first steps, the eleven posture texts, the
// user-defined size and the analysis options.
#include "occupant_checks/zr_2dmwiz_app.h"

#include "host/memory.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_2DMWIZ_app, ZR_WIZ_app, 0xb, "Corvane::ZR_WIZ_app", "Corvane::ZR_2DMWIZ")

namespace {
const tessun::ClassRegistrar<ZR_2DMWIZ_app> appRegistrar;

char* copyOf(const char* text) { return SM_string_copy(text ? text : ""); }
}  // namespace

ZR_2DMWIZ_app* ZR_2DMWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                            const char* bannerBitmap) {
  return tessun::createObject<ZR_2DMWIZ_app>(ZR_2DMWIZ_appClassId, title, label, smallBitmap, bannerBitmap);
}

void ZR_2DMWIZ_app::setRuleName(const char* name) { OM_set_string(this, RuleNameAttId, name); }
void ZR_2DMWIZ_app::askRuleName(char** name) { *name = copyOf(OM_ask_string(this, RuleNameAttId)); }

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
