// Every wizard's tree as its build function makes it: the application's
// title and label, each group's class, label and bitmaps, and each step's label,
// bitmap, settings, introduction and starting flags, in order, for each
// mode. The texts are kept in wizard_trees.txt beside this file; run with
// TESSUN_ACCEPT_TREES=1 to write them anew after a change made on purpose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

#include "eyellipse/zr_elwiz_app.h"
#include "foundation/zr_wiz_design_step.h"
#include "host/om.h"
#include "host/part.h"
#include "host/internal/session.h"
#include "host/wizard.h"
#include "hpoint/zr_hpdwiz_app.h"
#include "hpoint/zr_hrwiz_app.h"
#include "mirrors/zr_mcwiz_app.h"
#include "mirrors/zr_rdwiz_app.h"
#include "occupant_checks/zr_2dmwiz_app.h"
#include "occupant_checks/zr_sbawiz_app.h"
#include "occupant_checks/zr_siwiz_app.h"
#include "occupant_checks/zr_stlnwiz_app.h"
#include "packaging/zr_saepgwiz_app.h"
#include "packaging/zr_saewiz_app.h"
#include "vision/zr_apowiz_app.h"
#include "vision/zr_dfvwiz_app.h"
#include "tire_envelope/zr_evtwiz_build.h"
#include "vision/zr_ipvwiz_app.h"
#include "windshield/zr_glazewiz_app.h"
#include "windshield/zr_wswiz_app.h"

namespace wizard_tree_test {

// The tree of one application as text, one line per group and step.
std::string describe(const char* tool, int mode, Corvane::WIZARD_app* app) {
  // Each tree becomes one header line (tool, mode, quoted title and label, small and banner
  // bitmaps), then one indented line per group and a further indented line per step, so a change
  // anywhere shows as a changed line in the stored text.
  std::ostringstream out;
  out << tool << " mode " << mode << ": \"" << app->askTitle() << "\" \"" << app->askLabel() << "\" "
      << app->askSmallBitmap() << " " << app->askBannerBitmap() << "\n";
  for (int g = 0; g < app->askNumGroups(); ++g) {
    Corvane::WIZARD_step_group* group = app->getGroupAtIndex(g);
    // typeid(...).name() gives the dynamic class of the group, not the declared base, but its
    // spelling is implementation-defined, so the stored texts hold only for the toolchain that
    // wrote them.
    out << "  group " << g << " " << typeid(*group).name() << " \"" << group->askLabel() << "\" " << group->askIcon()
        << " " << group->askBannerIcon() << " flag " << group->askFlag() << "\n";
    for (int s = 0; s < group->askNumSteps(); ++s) {
      Corvane::WIZARD_step* step = group->getStepAtIndex(s);
      // Only settings 0, 1 and 2 are printed; a step's other settings do not show in the text.
      out << "    step " << typeid(*step).name() << " \"" << step->askLabel() << "\" " << step->askBitmap()
          << " settings " << step->askSetting(0) << " " << step->askSetting(1) << " " << step->askSetting(2)
          << " flag " << step->askFlag();
      // The dynamic_cast is null for every step that is not a design step, so status and result
      // appear only on design steps' lines.
      if (auto* design = dynamic_cast<Corvane::ZR_WIZ_design_step*>(step))
        out << " status " << design->askStatus() << " result " << design->askResult();
      // Set before the call so that a step that leaves them unset prints no introduction lines.
      const char** lines = nullptr;
      int count = 0;
      step->askIntro(&lines, &count);
      // Each introduction line goes on its own quoted line under the step; the step's entry is
      // closed with a newline after them, or directly when count is 0.
      for (int i = 0; i < count; ++i) out << "\n      \"" << lines[i] << "\"";
      out << "\n";
    }
  }
  return out.str();
}

// A tool pairs the name printed in the text with a build function that takes the mode (0 or 1).
struct Tool {
  const char* name;
  Corvane::WIZARD_app* (*build)(int mode);
};

// Four entries ignore the mode, so both of their mode blocks describe the same build call's tree.
const Tool kTools[] = {
    {"eyellipse", [](int mode) -> Corvane::WIZARD_app* { return ZR_ELWIZ_create_app(mode); }},
    {"h-point design", [](int) -> Corvane::WIZARD_app* { return ZR_HPDWIZ_build_tree(); }},
    {"hand reach", [](int mode) -> Corvane::WIZARD_app* { return ZR_HRWIZ_create_app(mode); }},
    {"2d manikin", [](int mode) -> Corvane::WIZARD_app* { return ZR_2DMWIZ_build_wizard(mode); }},
    {"seat belt anchorage", [](int mode) -> Corvane::WIZARD_app* { return ZR_SBAWIZ_build_wizard(mode); }},
    {"stone impingement", [](int mode) -> Corvane::WIZARD_app* { return ZR_SIWIZ_build_app(mode); }},
    {"seat lines", [](int mode) -> Corvane::WIZARD_app* { return ZR_STLNWIZ_build_wizard(mode); }},
    {"vehicle packaging", [](int mode) -> Corvane::WIZARD_app* { return ZR_SAEPGWIZ_build_app(mode); }},
    {"occupant packaging", [](int mode) -> Corvane::WIZARD_app* { return ZR_SAEWIZ_build_app(mode); }},
    {"a-pillar", [](int) -> Corvane::WIZARD_app* { return ZR_APOWIZ_build_wizard(); }},
    {"direct field of view", [](int mode) -> Corvane::WIZARD_app* { return ZR_DFVWIZ_build_wizard(mode); }},
    {"instrument panel visibility", [](int mode) -> Corvane::WIZARD_app* { return ZR_IPVWIZ_build_wizard(mode); }},
    {"mirror certification", [](int mode) -> Corvane::WIZARD_app* { return ZR_MCWIZ_build_wizard(mode); }},
    {"reflection data", [](int mode) -> Corvane::WIZARD_app* { return ZR_RDWIZ_build_wizard(mode); }},
    {"glazing shade bands", [](int mode) -> Corvane::WIZARD_app* { return ZR_GLAZEWIZ_create_wizard(mode); }},
    {"windshield vision zones", [](int) -> Corvane::WIZARD_app* { return ZR_WSWIZ_build_wizard(); }},
    {"tire envelope", [](int) -> Corvane::WIZARD_app* { return ZR_EVTWIZ_build_wizard(); }},
};

TEST(WizardTreeTest, EveryWizardsTreeIsAsWritten) {
  std::string trees;
  // Trees are joined in kTools order with mode 0 before mode 1, so reordering this table changes
  // the expected text.
  for (const Tool& tool : kTools)
    for (int mode = 0; mode < 2; ++mode) {
      // A fresh session and part before every build keeps one tool's objects out of the next
      // tool's tree.
      host::resetSession();
      host::newPart("trees", PART_UNITS_MM);
      Corvane::WIZARD_app* app = tool.build(mode);
      ASSERT_NE(app, nullptr) << tool.name;
      trees += describe(tool.name, mode, app);
      OM_delete_object(app);
    }
  host::resetSession();
  const std::string path = std::string(TESSUN_SOURCE_DIR) + "/tests/foundation/wizard_trees.txt";
  // Any value, even an empty one, rewrites the file and skips the test, so no comparison runs in
  // that pass.
  if (std::getenv("TESSUN_ACCEPT_TREES")) {
    std::ofstream(path) << trees;
    GTEST_SKIP() << "wrote " << path;
  }
  std::ifstream in(path);
  // A missing file fails here rather than comparing against empty text.
  ASSERT_TRUE(in.good()) << "no " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(trees, expected.str());
}

}  // namespace wizard_tree_test
