// Shared helpers around host services (see the header).
#include "foundation/zrint_util_api.h"

#include <vector>

#include "host/api.h"
#include "host/error.h"
#include "host/filenew.h"
#include "host/hpd.h"
#include "host/memory.h"
#include "host/ui.h"

namespace tessun {

void HostFree::operator()(void* memory) const noexcept { SM_free(memory); }

void HostStringArray::clear() noexcept {
  for (int i = 0; i < size(); ++i) SM_free(strings_[i]);
  SM_free(strings_);
  strings_ = nullptr;
  count_ = 0;
}

void HostListDelete::operator()(HK_list_s* list) const noexcept {
  releaseQuietly([list] {
    HK_list_p handle = list;
    // A release step: its failure is dropped (see releaseQuietly).
    (void)HK_MODL_delete_list(&handle);
  });
}

bool ruleParameterFound(int rc) {
  constexpr int kNoParameter = 620003;
  constexpr int kWrongType = 620004;
  if (rc == 0) return true;
  if (rc != kNoParameter && rc != kWrongType) ERROR_raise(rc);
  return false;
}

}  // namespace tessun

namespace {
constexpr int kApiMode = 1;
constexpr int kInteractiveMode = 5;
constexpr int kUserExitKind = 1;
}  // namespace

void ZR_UTIL_begin_api() {
  UI_RTE_set_mode(kApiMode);
  USER_EXIT_open(kUserExitKind);
  if (int rc = HK_initialize()) {
    USER_EXIT_close(kUserExitKind);
    UI_RTE_set_mode(kInteractiveMode);
    ERROR_raise(rc);
  }
}

void ZR_UTIL_end_api() {
  const int rc = HK_terminate();
  USER_EXIT_close(kUserExitKind);
  UI_RTE_set_mode(kInteractiveMode);
  if (rc) ERROR_raise(rc);
}

int ZR_UTIL_pick_csys(const char* prompt, int* option, double matrix[9], double origin[3]) {
  int response = 0;
  ZR_UTIL_begin_api();
  try {
    response = hk1630(prompt, option, matrix, origin);
  } catch (const Corvane::Error::Exception& e) {
    e.report("zrint_util", __LINE__);
    response = e.askCode();
  }
  ZR_UTIL_end_api();
  return response;
}

int ZR_UTIL_show_illustration(char* bitmap) {
  return ZR_UTIL_show_illustration_titled(bitmap, "Display illustration for vehicle parameters", "Illustration");
}

int ZR_UTIL_show_illustration_titled(const char* bitmap, const char* header, const char* title) {
  int result = 0;
  MT_item_s items[2];
  items[0].kind = MT_BITMAP;
  items[0].bitmap = bitmap ? bitmap : "";
  items[0].label = items[0].bitmap;
  items[1].kind = MT_CLOSE;
  items[1].bound = &result;
  mtExtendedDialog(header, title, items, 2);
  return result;
}

int ZR_UTIL_fit_view(tag_t view, double fraction) {
  ZR_UTIL_begin_api();
  int rc = 0;
  try {
    rc = HK_VIEW_fit_view(view, fraction);
  } catch (...) {
    ZR_UTIL_end_api();
    throw;
  }
  ZR_UTIL_end_api();
  return rc;
}

void ZR_UTIL_delete_builder_object(Corvane::UICOMP_feature* dialog) {
  if (!dialog) return;
  Corvane::JA_BUILDER* builder = dialog->askBuilder();
  if (builder && builder->askTag() != NULL_TAG) {
    JA_BUILDER_destroy(builder);
    dialog->setBuilder(nullptr);
  }
  OM_delete_object(dialog);
}

void ZR_UTIL_delete_builder_object(Corvane::Vestibel::FileNewUiType* fileNew) {
  if (!fileNew) return;
  Corvane::JA_BUILDER* builder = fileNew->GetBuilder();
  if (builder && builder->askTag() != NULL_TAG) {
    JA_BUILDER_destroy(builder);
    fileNew->SetBuilder(nullptr);
  }
  OM_delete_object(fileNew);
}

bool tessun::commitFileNew(Corvane::Vestibel::FileNewUiType* fileNew, const char* name, tag_t* part) {
  *part = NULL_TAG;
  if (!fileNew || !name) return false;
  Corvane::JA_BUILDER* builder = fileNew->GetBuilder();
  const Corvane::Vestibel::FileNewResult* accepted = fileNew->GetResult();
  if (!builder || !accepted || accepted->fileName != name) return false;
  if (int rc = JAX_BUILDER_commit(builder, part)) ERROR_raise(rc);
  return true;
}

int ZR_UTIL_file_new_dialog(const char* title, int* unitSystem, char** fileName,
                            Corvane::OM::Object** dialogType) {
  *fileName = nullptr;
  if (dialogType) *dialogType = nullptr;
  UI_exception_bracket_open();
  int result = MT_CANCEL;
  try {
    auto* type = Corvane::Vestibel::FileNewUiTypeFactory::Create();
    if (dialogType) *dialogType = type;
    type->SetFileNewDialogTitle(title);
    std::vector<Corvane::Vestibel::AppType> appTypes =
        Corvane::Vestibel::FileNewManager::GetInstance()->GetAppTypesFromTemplateCategory(0);
    // Without an application type there is nothing to offer: the dialog is
    // not shown and the result is "not accepted".
    if (appTypes.empty()) {
      UI_exception_bracket_close();
      return MT_CANCEL;
    }
    type->SetOptions(&appTypes[0], static_cast<int>(appTypes.size()));
    type->SetShowTemplates(false);
    type->SetShowUnits(true);
    type->SetShowName(true);
    type->SetShowFolder(true);
    type->SetMetric(*unitSystem == 1);
    result = UIFW_create_command("Corvane::VestibelUI::FileNew", type);
    if (result == MT_FINISH && type->GetResult()) {
      *fileName = SM_string_copy(type->GetResult()->fileName.c_str());
      *unitSystem = type->GetResult()->units == 1 ? 1 : 2;
    }
  } catch (...) {
    UI_exception_bracket_close();
    throw;
  }
  UI_exception_bracket_close();
  return result;
}
