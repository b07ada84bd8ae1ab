// Host product-data-management integration.
#include "host/pdm.h"

#include <nlohmann/json.hpp>

#include <string>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/validation.h"

namespace {
constexpr int kNoPdmIntegration = 640010;
}  // namespace

bool ZR_ask_pdm_integration_active() { return ZR_ask_pdm_mode(); }

int PDM_open_item_browser(const char* title, const char* filter, PDM_browse_done_f done, void* client) {
  if (int rc = host::fault("PDM_open_item_browser", true)) return rc;
  if (!ZR_ask_pdm_integration_active()) return kNoPdmIntegration;
  const std::string t = title ? title : "";
  nlohmann::ordered_json a = host::user().take("pdm", t);
  host::record({{"pdm_browser", t}, {"filter", filter ? filter : ""}, {"answer", a}});
  const std::string answer = a["pdm"].is_string() ? a["pdm"].get<std::string>() : a["pdm"].dump();
  if (done) {
    if (answer == "cancel")
      done(MT_CANCEL, nullptr, client);
    else
      done(MT_FINISH, answer.c_str(), client);
  }
  return 0;
}
