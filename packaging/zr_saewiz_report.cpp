// The packaging report as a whole: the channel its texts go to (listing
// window or HTML file), the line kinds every section writes, the report of
// the vehicle with its occupants, and the rule language's entry.
#include "packaging/zr_saewiz_report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/partload.h"
#include "host/rules.h"
#include "host/ui.h"
#include "foundation/zr_html_report.h"
#include "packaging/zr_vpack_util.h"

namespace {

constexpr const char* kReportSourceName = "zr_saewiz_report";
constexpr const char* kOccupantClass = "%kz_zr_occupant_packaging";

void openListingWindow() {
  if (!LW_ask_window_open()) LW_open_window();
}

void writeOccupant(const char* occupant, std::FILE* file) {
  const std::string dashes = std::string(29, '-') + "\n";
  ZR_SAEWIZ_report_write(dashes.c_str(), file);
  ZR_SAEWIZ_report_seat(occupant, file);
  ZR_SAEWIZ_report_steering_wheel(occupant, file);
  ZR_SAEWIZ_report_eyellipse(occupant, file);
  ZR_SAEWIZ_report_rear_view(occupant, file);
  ZR_SAEWIZ_report_side_view(occupant, file);
  ZR_SAEWIZ_report_head(occupant, file);
  ZR_SAEWIZ_report_hand_reach(occupant, file);
  ZR_SAEWIZ_report_hip_travel(occupant, file);
  ZR_SAEWIZ_report_seat_dimension(occupant, file);
  ZR_SAEWIZ_report_seat_belt(occupant, file);
  ZR_SAEWIZ_report_vision_angle(occupant, file);
  ZR_SAEWIZ_report_write(dashes.c_str(), file);
}

// The vehicle, every occupant in the host's order, the closing line.
void writeWhole(const char* vehicle, std::FILE* file) {
  ZR_SAEWIZ_report_vehicle(vehicle, file);
  tessun::HostStringArray occupants;
  zrvpack::check(ZR_RL_ask_rules(kOccupantClass, occupants.count(), occupants.strings()));
  for (int i = 0; i < occupants.size(); ++i) writeOccupant(occupants.data()[i], file);
  ZR_SAEWIZ_report_write((std::string(50, '=') + "\n").c_str(), file);
}

// The instance a name chain ends with: "root:NAME:" gives NAME, the text
// after the last colon before the final character, without that character.
std::string lastComponent(const std::string& chain) {
  if (chain.empty()) return std::string();
  const std::size_t end = chain.size() - 1;
  const std::size_t colon = end == 0 ? std::string::npos : chain.rfind(':', end - 1);
  const std::size_t start = colon == std::string::npos ? 0 : colon + 1;
  return chain.substr(start, end - start);
}

// The rule language reaches the entry by its exported name; the host binds
// it as the library loads.
struct ExternalFunctionBinding {
  // No session runs yet to report to: a refusal goes to the host's log.
  ExternalFunctionBinding() {
    if (int rc = KBL_register_external_function("ZR_SAE_create_report", ZR_SAE_create_report))
      SYSLOG_write_note("Failed to register the external function ZR_SAE_create_report: %d", rc);
  }
} externalFunctionBinding_;

}  // namespace

void ZR_SAEWIZ_report_write(const char* text, std::FILE* file) {
  if (!file) {
    LW_write_text(text);
    return;
  }
  std::fputs(tessun::htmlParagraph(text ? text : "").c_str(), file);
}

std::string ZR_SAEWIZ_report_pad(const char* label) {
  const std::size_t length = label ? std::strlen(label) : 0;
  return std::string(1 + (length < 39 ? 39 - length : 0), ' ');
}

void ZR_SAEWIZ_report_write_item(const char* label, const char* value, std::FILE* file) {
  const std::string line =
      std::string(label ? label : "") + ZR_SAEWIZ_report_pad(label) + (value ? value : "") + "\n";
  ZR_SAEWIZ_report_write(line.c_str(), file);
}

int ZR_SAEWIZ_write_report(const char* vehicle, bool browser) {
  try {
    if (!browser) {
      openListingWindow();
      writeWhole(vehicle, nullptr);
      return 0;
    }
    tessun::HtmlReportFile report(tessun::reportPath(ZR_ask_env_value("KZII_TMP_DIR")));
    if (!report.file()) return 0;
    report.writeHeader();
    writeWhole(vehicle, report.file());
    report.writeFooter();
    if (report.commit()) HELP__display_inbrowser(report.path().c_str());
  } catch (const Corvane::Error::Exception& e) {
    e.report(kReportSourceName, __LINE__);
  }
  return 0;
}

void ZR_SAEWIZ_report_occupant(const char* occupant, std::FILE* file) {
  try {
    if (!file) openListingWindow();
    writeOccupant(occupant, file);
  } catch (const Corvane::Error::Exception& e) {
    e.report(kReportSourceName, __LINE__);
  }
}

extern "C" int ZR_SAE_create_report(tag_t instance, void*, int status[3]) {
  status[0] = 7;
  status[2] = 0;
  if (!KBL_is_create_mode()) return 0;
  tessun::HostString chain;
  char* text = nullptr;
  const int rc = KBL_ask_instance_namechain(instance, &text);
  chain.reset(text);
  if (rc != 0) {
    Corvane::Error::Exception(rc).report(kReportSourceName, __LINE__);
    return 0;
  }
  return ZR_SAEWIZ_write_report(lastComponent(chain ? chain.get() : "").c_str(), false);
}
