// The windshield vision zone wizard's welcome step and group: the step only
// introduces the tool; the group is always open and its apply marks the
// step done, which opens the standard group.
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zr_wiz_step_util.h"
#include "windshield/zr_wswiz_steps.h"

namespace {

using namespace Corvane;

// Item indexes of the welcome page in dialog order; kWelcomeItems, three, sizes the item array.
enum { kWelcomeIntro = 0, kWelcomeSeparator = 1, kWelcomeText, kWelcomeItems };

}  // namespace

namespace Corvane {

// Builds the page as an intro area, a separator and one long label, then runs it with the shared
// welcome and destroy callbacks; the dialog's result goes back unchanged for the wizard to act on.
int ZR_WSWIZ_welcome_step::uiMain() {
  MT_item_s items[kWelcomeItems];
  drawIntroArea(items, kWelcomeIntro);
  tessun::setSeparator(items[kWelcomeSeparator]);
  tessun::setLabel(
      items[kWelcomeText],
      "This wizard helps you to generate the test areas and the wiped area on a windshield and calculate and "
      "validate the percentage of wiped area based on either SAE standards or ECE regulations. \nThis function can "
      "compute A, B and C test areas according to SAE standards J902 Feb1999 and J903 May1999 for passenger cars, "
      "J198 Aug2000 and J382 Jun1994 for trucks, buses and multi-purpose vehicles. The validation of the "
      "percentage of wiped area is performed according to SAE standards J903 May1999 and J198 Aug2000. \nThis "
      "function can also compute A and B test areas according to the ECE Regulation No.43 Revision 2 Annex 18 "
      "2004. The validation of the percentage of wiped area is performed according to EEC 78/318, December 1977. "
      "This function can also compute A and B test areas according to Chinese Standard GB 11556-1994. The "
      "validation of of the percentage of wiped area is performed according to GB 15085-1994.");
  return tessun::runStepDialog(this, items, kWelcomeItems, ZR_WIZ_welcome_post_construct_cb,
                               ZR_WIZ_step_dialog_destroy_cb, this);
}

// Only a current step that belongs to this group is marked; when the application's current step is
// elsewhere, or there is none, apply does nothing.
void ZR_WSWIZ_wel_group::apply() {
  if (ZR_WIZ_design_step* step = wswiz::currentStepOf(this)) wswiz::markDone(step);
}

// The answer comes from the shared helper, not from any state of the wizard.
bool ZR_WSWIZ_wel_group::isAvailable() { return ZR_WIZ_return_true(); }

}  // namespace Corvane
