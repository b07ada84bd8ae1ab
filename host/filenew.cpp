// Host File New dialog.
#include "host/filenew.h"

#include "host/internal/blockui.h"

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/om.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/partload.h"

namespace Corvane {
namespace Vestibel {

namespace {
// Filled in by registerHostClass when the static Classes object is constructed at startup, and
// later passed by Create to the object factory.
int fileNewClassId = 0;
OM::Object* createType(void* memory, int type, void* data) {
  // Constructs in place in memory supplied by the object manager, and returns null when given
  // none.
  return memory ? new (memory) FileNewUiType(type, data) : nullptr;
}
std::size_t sizeOfType(void*) { return sizeof(FileNewUiType); }
struct Classes {
  Classes() {
    host::registerHostClass("Corvane::Vestibel::FileNewUiType", "Corvane::OM::TaggedObject", &fileNewClassId,
                            createType, sizeOfType);
  }
} classes;
}  // namespace

// The dialog type owns both its result and its builder, so both go with it.
FileNewUiType::~FileNewUiType() {
  delete result_;
  if (builder_) OM_delete_object(builder_);
}

void FileNewUiType::SetOptions(const AppType* first, int count) {
  // Replaces the list and keeps only the names.
  options_.clear();
  for (int i = 0; i < count; ++i) options_.push_back(first[i].name);
}

void FileNewUiType::setResult(FileNewResult* result) {
  // Takes ownership of the new result and frees the one held before.
  delete result_;
  result_ = result;
}

void FileNewUiType::set(bool& field, bool value) {
  // Being unlogged suppresses only the count, not the change itself.
  field = value;
  if (!unlogged_) ++loggedChanges_;
}

FileNewUiType* FileNewUiTypeFactory::Create() {
  host::fault("FileNewUiTypeFactory::Create", false);
  return static_cast<FileNewUiType*>(OM::ObjectFactory::CreateObject(fileNewClassId, 1, nullptr));
}

FileNewManager* FileNewManager::GetInstance() {
  // A function-local static gives one manager per process, created on the first call.
  static FileNewManager manager;
  return &manager;
}

// The category is ignored. Each override entry must be a string, since get<std::string> throws
// otherwise.
std::vector<AppType> FileNewManager::GetAppTypesFromTemplateCategory(int) {
  std::vector<AppType> types;
  if (const nlohmann::json* names = host::standInOverride("FileNew.app_types")) {
    for (const auto& name : *names) types.push_back({name.get<std::string>()});
  } else {
    types.push_back({"Modeling"});
  }
  return types;
}

}  // namespace Vestibel
}  // namespace Corvane

int UIFW_create_command(const char* command, Corvane::OM::Object* object, void*) {
  std::string name = command ? command : "";
  // Only the File New command is answered here. Any other command goes to the block-dialog handler
  // with the object's tag, or 0 when it is untagged.
  if (name != "Corvane::VestibelUI::FileNew") {
    // A block dialog in create mode may be handed the builder it works on.
    auto* tagged = dynamic_cast<Corvane::OM::TaggedObject*>(object);
    return host::runBlockDialogCommand(command, tagged ? tagged->askTag() : NULL_TAG, false);
  }
  if (int rc = host::fault("UIFW_create_command", true)) return rc;
  auto* type = dynamic_cast<Corvane::Vestibel::FileNewUiType*>(object);
  if (name != "Corvane::VestibelUI::FileNew" || !type) return MT_CANCEL;
  // The scripted answer is looked up by the key "file" and the dialog's title.
  nlohmann::ordered_json a = host::user().take("file", type->askTitle());
  host::requireAnswerKeys(a, "new part dialog", std::string("File New dialog \"") + type->askTitle() + "\"");
  // A missing or non-string "file" counts as a cancel.
  std::string file = a["file"].is_string() ? a["file"].get<std::string>() : std::string("cancel");
  // Recorded before the cancel check, so cancels appear in the record too.
  host::record({{"file_new", type->askTitle()}, {"answer", a}});
  if (file == "cancel") return MT_CANCEL;
  auto* result = new Corvane::Vestibel::FileNewResult;
  result->fileName = file;
  // Only "in" gives 2, and every other answer gives 1. Without a "units" key the metric flag
  // decides: true gives "mm" and so 1.
  result->units = a.value("units", std::string(type->askMetric() ? "mm" : "in")) == "in" ? 2 : 1;
  type->setResult(result);
  // A builder is made only when none is set, and JAX_BUILDER_commit later finds this dialog
  // through it.
  if (!type->GetBuilder())
    type->SetBuilder(static_cast<Corvane::JA_BUILDER*>(
        Corvane::OM::ObjectFactory::CreateObject(Corvane::JA_BUILDERClassId, 1, nullptr)));
  return MT_FINISH;
}

// Looks for the live dialog type holding this builder and a result, then creates the part from
// that file name and units. When nothing matches it returns 0 with *object 0.
int JAX_BUILDER_commit(Corvane::JA_BUILDER* builder, tag_t* object) {
  *object = NULL_TAG;
  if (int rc = host::fault("JAX_BUILDER_commit", true)) return rc;
  for (Corvane::OM::Object* o : host::liveObjects()) {
    auto* type = dynamic_cast<Corvane::Vestibel::FileNewUiType*>(o);
    if (!type || !builder || type->GetBuilder() != builder || !type->GetResult()) continue;
    const Corvane::Vestibel::FileNewResult* chosen = type->GetResult();
    return HK_PART_new(chosen->fileName.c_str(), chosen->units, object);
  }
  return 0;
}

void UI_exception_bracket_open() {}
void UI_exception_bracket_close() {}
