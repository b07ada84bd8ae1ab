// The instrument panel visibility application: the wizard loop (locked
// undo button; Finish first runs the completeness check and then ends the
// run whatever the finish answers), the quit that removes a temporary
// instrument-panel plane, the names the wizard keeps and refuses when they
// do not fit its buffers, and the typed access to its groups and steps.
#include "vision/zr_ipvwiz_app.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/select.h"
#include "host/ui.h"

bool ZR_IPVWIZ_check_name_fits(const char* name, const char* what) {
  return tessun::checkNameFits(name, what, Corvane::ZR_IPVWIZ_TEXT_SIZE);
}

bool ZR_IPVWIZ_rule_path(const char* chain, const char* parameter, char* path) {
  return tessun::rulePath(chain, parameter, path, Corvane::ZR_IPVWIZ_TEXT_SIZE);
}

namespace Corvane {

namespace {

// The run keeps the wizard window's size, locks the undo button for the
// loop, and a finish ends the run whatever it answers.
const ZR_WIZ_app::LoopPolicy kLoop = {false, 0, 0, 0, 0, true, true, true};

void askName(const OM::Object* app, const OM::AttributeId& id, char* name) {
  const char* stored = OM_ask_string(app, id);
  std::strncpy(name, stored ? stored : "", ZR_IPVWIZ_TEXT_SIZE - 1);
  name[ZR_IPVWIZ_TEXT_SIZE - 1] = '\0';
}

void setName(OM::Object* app, const OM::AttributeId& id, const char* name, const char* what) {
  if (!ZR_IPVWIZ_check_name_fits(name, what))
    throw tessun::ReportedFailure(ERROR_INTERNAL_CODE, "A name does not fit the wizard's name buffers");
  OM_set_string(app, id, name ? name : "");
}

}  // namespace

int ZR_IPVWIZ_app::doWizard() {
  LoopHooks hooks;
  hooks.readyToFinish = [this](WIZARD_step*) { return checkAllSteps() == 0; };
  return runStepLoop(kLoop, hooks);
}

void ZR_IPVWIZ_app::onQuit(bool) {
  ZR_IPVWIZ_ip_group* ip = askIPGroup();
  bool temporary = false;
  tag_t plane = NULL_TAG;
  if (ip) {
    ip->askDefineTemp(&temporary);
    ip->askIPplane(&plane);
  }
  if (temporary && plane != NULL_TAG) {
    // The plane the wizard made for the run goes with it.
    ZR_UTIL_begin_api();
    int rc = UPDATE_log_entity_to_delete(plane);
    if (rc == 0) rc = UPDATE_do_delete_no_update();
    ZR_UTIL_end_api();
    if (rc != 0) ERROR_raise(rc);
  }
  mtClearStatusArea();
}

void ZR_IPVWIZ_app::askEditName(char* out) { askName(this, nameAttId, out); }
void ZR_IPVWIZ_app::setEditName(const char* value) { setName(this, nameAttId, value, "edit name"); }
void ZR_IPVWIZ_app::askRuleName(char* out) { askName(this, rule_nameAttId, out); }
void ZR_IPVWIZ_app::setRuleName(const char* value) { setName(this, rule_nameAttId, value, "rule name"); }

ZR_WIZ_design_step* ZR_IPVWIZ_app::askStep(int group, int step) {
  WIZARD_step_group* g = getGroupAtIndex(group);
  return g ? static_cast<ZR_WIZ_design_step*>(g->getStepAtIndex(step)) : nullptr;
}

ZR_IPVWIZ_ellipse_step* ZR_IPVWIZ_app::askEllipseStep() {
  return static_cast<ZR_IPVWIZ_ellipse_step*>(askStep(ZR_IPVWIZ_ELLIPSE_GROUP, 0));
}
ZR_IPVWIZ_ip_group* ZR_IPVWIZ_app::askIPGroup() {
  return static_cast<ZR_IPVWIZ_ip_group*>(getGroupAtIndex(ZR_IPVWIZ_IP_GROUP));
}
ZR_IPVWIZ_sw_group* ZR_IPVWIZ_app::askSWGroup() {
  return static_cast<ZR_IPVWIZ_sw_group*>(getGroupAtIndex(ZR_IPVWIZ_SW_GROUP));
}
ZR_IPVWIZ_analysis_group* ZR_IPVWIZ_app::askAnalysisGroup() {
  return static_cast<ZR_IPVWIZ_analysis_group*>(getGroupAtIndex(ZR_IPVWIZ_ANALYSIS_GROUP));
}
ZR_IPVWIZ_ssl_group* ZR_IPVWIZ_app::askSSLGroup() {
  return static_cast<ZR_IPVWIZ_ssl_group*>(getGroupAtIndex(ZR_IPVWIZ_SSL_GROUP));
}
ZR_IPVWIZ_display_group* ZR_IPVWIZ_app::askDisplayGroup() {
  return static_cast<ZR_IPVWIZ_display_group*>(getGroupAtIndex(ZR_IPVWIZ_DISPLAY_GROUP));
}

int ZR_IPVWIZ_app::askModelType() {
  int type = 0;
  if (ZR_IPVWIZ_sw_group* group = askSWGroup()) group->askModelType(&type);
  return type;
}

int ZR_IPVWIZ_app::askAnalysisOption() {
  int option = 0;
  if (ZR_IPVWIZ_analysis_group* group = askAnalysisGroup()) group->askAnalysisOption(&option);
  return option;
}

}  // namespace Corvane
