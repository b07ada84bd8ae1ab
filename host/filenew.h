// Host File New dialog: the dialog type the command runs on, its
// application-type options from the template manager, and the command.
#pragma once

#include "host/blockui.h"

#include <string>
#include <vector>

#include "host/om.h"

namespace Corvane {
namespace Vestibel {

// An application type offered by the File New dialog.
struct AppType {
  std::string name;
};

// What the user chose: the file name and the unit answer (1 metric, 2 inch).
struct FileNewResult {
  std::string fileName;
  int units = 1;
};

class FileNewUiType : public OM::TaggedObject {
 public:
  FileNewUiType(int memoryType, void* data) : OM::TaggedObject(memoryType, data) {}
  ~FileNewUiType() override;
  void SetFileNewDialogTitle(const char* title) { title_ = title ? title : ""; }
  const std::string& askTitle() const { return title_; }
  void SetOptions(const AppType* first, int count);
  int askNumOptions() const { return static_cast<int>(options_.size()); }
  // Display flags by role; each change is logged for undo unless the object
  // is marked unlogged.
  void SetShowTemplates(bool value) { set(showTemplates_, value); }
  void SetShowUnits(bool value) { set(showUnits_, value); }
  void SetShowName(bool value) { set(showName_, value); }
  void SetShowFolder(bool value) { set(showFolder_, value); }
  void SetMetric(bool value) { set(metric_, value); }
  bool askMetric() const { return metric_; }
  void SetUnlogged(bool value) { unlogged_ = value; }
  int askLoggedChanges() const { return loggedChanges_; }
  FileNewResult* GetResult() const { return result_; }
  void setResult(FileNewResult* result);

 private:
  void set(bool& field, bool value);
  std::string title_;
  std::vector<std::string> options_;
  bool showTemplates_ = true, showUnits_ = false, showName_ = false, showFolder_ = false;
  bool metric_ = true;
  bool unlogged_ = false;
  int loggedChanges_ = 0;
  FileNewResult* result_ = nullptr;
};

struct FileNewUiTypeFactory {
  // model: a new dialog type object.
  static FileNewUiType* Create();
};

class FileNewManager {
 public:
  static FileNewManager* GetInstance();
  // stand-in: the application types of a template category. The session's
  // outputs key "FileNew.app_types" (a list of names) overrides the default
  // list, which is "Modeling".
  std::vector<AppType> GetAppTypesFromTemplateCategory(int category);
};

}  // namespace Vestibel
}  // namespace Corvane

// UIFW_create_command (host/blockui.h) runs the File New command on a
// dialog type object: for "Corvane::VestibelUI::FileNew" the scripted user
// answers with {"file": NAME, "units": "mm"|"in"} (accepted: -2, a result
// is set) or {"file": "cancel"} (-3).

// model: the host's exception bracket around user-interface code.
void UI_exception_bracket_open();
void UI_exception_bracket_close();
