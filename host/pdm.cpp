// Host product-data-management integration.
#include "host/pdm.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <string>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/standins.h"
#include "host/internal/ui.h"
#include "host/memory.h"
#include "host/partload.h"
#include "host/validation.h"

namespace {
// The code returned when the integration is inactive; it is checked before any answer is taken, so
// nothing is recorded and `done` is not called.
constexpr int kNoPdmIntegration = 640010;
}  // namespace

bool ZR_ask_pdm_integration_active() { return ZR_ask_pdm_mode(); }

int PDM_open_item_browser(const char* title, const char* filter, PDM_browse_done_f done, void* client) {
  // The fault check comes first, so an armed fault's code wins even when the integration is
  // inactive.
  if (int rc = host::fault("PDM_open_item_browser", true)) return rc;
  if (!ZR_ask_pdm_integration_active()) return kNoPdmIntegration;
  const std::string t = title ? title : "";
  nlohmann::ordered_json a = host::user().take("pdm", t);
  host::record({{"pdm_browser", t}, {"filter", filter ? filter : ""}, {"answer", a}});
  // A non-string answer is passed on as its JSON text: {"pdm": 42} gives the item name "42".
  const std::string answer = a["pdm"].is_string() ? a["pdm"].get<std::string>() : a["pdm"].dump();
  if (done) {
    // Only the exact text "cancel" cancels. The name handed to `done` points into the local
    // `answer`, so it is valid only during the call.
    if (answer == "cancel")
      done(MT_CANCEL, nullptr, client);
    else
      done(MT_FINISH, answer.c_str(), client);
  }
  return 0;
}

namespace {
constexpr int kNotCliName = 640011;
// "ITEM/REV" of "@DB/ITEM/REV"; empty for another form.
std::string decodedCliName(const std::string& name) {
  const std::string prefix = "@DB/";
  // "@DB/ITEM/REV" gives "ITEM/REV". A bare "@DB/" or a name without the prefix gives the empty
  // string, which callers read as "not this form". A name shorter than the prefix just compares
  // unequal.
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return std::string();
  return name.substr(prefix.size());
}
}  // namespace

int ZR_ask_orvi_name(const char* name, char** partName) {
  const std::string n = name ? name : "";
  // Decoding applies only under the integration. An empty result falls back to the name as given,
  // so "@DB/" and "part.prt" are both copied unchanged.
  const std::string decoded = ZR_ask_pdm_integration_active() ? decodedCliName(n) : std::string();
  *partName = SM_string_copy((decoded.empty() ? n : decoded).c_str());
  return 0;
}

int KZMGR_check_file_existence(const char* file, int* exists) {
  *exists = 0;
  // *exists is cleared before the fault check, so an armed fault leaves it 0.
  if (int rc = host::fault("KZMGR_check_file_existence", true)) return rc;
  struct stat info;
  *exists = file && ::stat(file, &info) == 0 ? 1 : 0;
  return 0;
}

int KZMGR_decode_cli_part_file(const char* cliName, char** decoded) {
  *decoded = nullptr;
  if (int rc = host::fault("KZMGR_decode_cli_part_file", true)) return rc;
  const std::string d = decodedCliName(cliName ? cliName : "");
  if (d.empty()) return kNotCliName;
  *decoded = SM_string_copy(d.c_str());
  return 0;
}

int KZMGR_new_part_from_template(const char* name, const char* templateName, const void*, bool flag,
                                 tag_t* part) {
  *part = NULL_TAG;
  if (int rc = host::fault("KZMGR_new_part_from_template", true)) return rc;
  host::record({{"pdm_new_part", name ? name : ""}, {"template", templateName ? templateName : ""}, {"flag", flag}});
  // The unit system is fixed to 1 (metric). HK_PART_new's return code is passed through unchanged.
  return HK_PART_new(name, 1, part);
}
