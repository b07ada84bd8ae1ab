// A small eyellipse wizard for the tests of the options, head clearance and
// display steps: the application with its six groups and the steps of the
// vehicle-parameter, options and display groups, created as the wizard's
// tree creates them; the transcript readers come with it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_class.h"
#include "eyellipse/zr_elwiz_clearance.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_display.h"
#include "eyellipse/zr_elwiz_headp_display.h"
#include "eyellipse/zr_elwiz_option.h"
#include "eyellipse/zr_elwiz_para_2002.h"
#include "eyellipse/zr_elwiz_para_2002_pages.h"
#include "eyellipse/zr_elwiz_para_class_a.h"
#include "eyellipse/zr_elwiz_para_class_b.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "eyellipse/zr_elwiz_welcome.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"
#include "host/om.h"
#include "tests/eyellipse/elwiz_test_util.h"

namespace elwiz_test {

using nlohmann::json;

// Creates a step as the wizard does: label, bitmap, settings (first, 1,
// true, 2), the introduction line and an empty one, check result false.
template <typename Factory>
auto makeStep(Factory factory, Corvane::WIZARD_step_group* group, const char* label, const char* intro) {
  const char* lines[] = {intro, ""};
  auto* step = factory(group->askApp(), label, "bitmap.bmp", 0, 1, true, 2, lines, 2);
  step->setResult(false);
  group->addStep(step);
  return step;
}

class ElwizOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetSession();
    ZR_ELWIZ_reset_clearance_illustration_flags();
  }
  void TearDown() override {
    if (app) OM_delete_object(app);
    app = nullptr;
    EXPECT_TRUE(host::user().done()) << "answer left: " << host::user().describeNext();
  }

  // A new part (0 millimetre, 1 inch) with its defaults record read, and
  // the wizard's groups and steps.
  void build(int units = 0) {
    host::newPart("t", units);
    ZR_ELWIZ_read_default_parameters(ZR_ELWIZ_ask_default_parameters());
    using namespace Corvane;
    app = ZR_ELWIZ_appFactory::object("Eyellipse", "Eyellipse", "eyellipse_sc.bmp", "wizard_eyellipse.bmp");
    app->addGroup(ZR_ELWIZ_wel_groupFactory::object(app, "Welcome", "eyellipse_sc.bmp", "eyellipse_bc.bmp", false));
    app->addGroup(ZR_ELWIZ_sd_groupFactory::object(app, "Standard", "standard_option_sc.bmp",
                                                   "standard_option_bc.bmp", false));
    app->addGroup(ZR_ELWIZ_para_class_groupFactory::object(app, "Class & Percentile", "vehicle_class_sc.bmp",
                                                           "vehicle_class_bc.bmp", false));
    auto* para = ZR_ELWIZ_para_groupFactory::object(app, "Vehicle Parameter", "geometry_manikin_sc.bmp",
                                                    "geometry_manikin_bc.bmp", false);
    app->addGroup(para);
    auto* options = ZR_ELWIZ_option_groupFactory::object(app, "Options", "choose_options_sc.bmp",
                                                         "choose_options_bc.bmp", false);
    app->addGroup(options);
    auto* display = ZR_ELWIZ_display_groupFactory::object(app, "Output & Display", "display_output_sc.bmp",
                                                          "display_output_bc.bmp", false);
    app->addGroup(display);
    const char* parameters = "This step allows you to define the vehicle parameters.";
    makeStep(&ZR_ELWIZ_para_class_a_stepFactory::object, para, "Class A Parameter", parameters);
    makeStep(&ZR_ELWIZ_para_class_b1_stepFactory::object, para, "Class B Parameter", parameters);
    makeStep(&ZR_ELWIZ_para_class_b2_stepFactory::object, para, "Class B Parameter", parameters);
    makeStep(&ZR_ELWIZ_para_2002_stepFactory::object, para, "Class A Parameter", parameters);
    makeStep(&ZR_ELWIZ_para_2002_as_stepFactory::object, para, "Class A Parameter", parameters);
    makeStep(&ZR_ELWIZ_para_2002_fs_stepFactory::object, para, "Class A Parameter", parameters);
    makeStep(&ZR_ELWIZ_option_stepFactory::object, options, "Options",
             "This step allows you to define the optional eyellipse parameters.");
    makeStep(&ZR_ELWIZ_clearance_stepFactory::object, options, "Options",
             "This step allows you to transform the head contour by head clearance criteria value.");
    makeStep(&ZR_ELWIZ_clearance_two_stepFactory::object, options, "Options",
             "This step allows you to identify the location relations between head contour and vehicle "
             "geometry by head clearance criteria value.");
    makeStep(&ZR_ELWIZ_display_stepFactory::object, display, "Output & Disaply",
             "This step allows you to define eyellipse display and output options.");
    makeStep(&ZR_ELWIZ_headp_display_stepFactory::object, display, "Output & Disaply",
             "This step allows you to define head contour display and output options.");
    setStandard(ZR_ELWIZ_SEP2002, 1, 0, 0);
    setClass(0, 0);
  }

  // A fresh session and wizard in place of the current one.
  void rebuild(int units) {
    if (app) OM_delete_object(app);
    app = nullptr;
    host::resetSession();
    build(units);
  }

  void setStandard(int standard, int eye, int head, int eec) {
    app->askStandardGroup()->setStandardOptions("eyellipse1", standard);
    int options[3] = {eye, head, eec};
    app->askStandardGroup()->setEyeHeadOptions(options);
  }
  void setClass(int vehicleClass, int percentile) { app->askClassGroup()->setClassOptions(vehicleClass, percentile); }

  Corvane::ZR_ELWIZ_option_group* options() { return app->askOptionGroup(); }
  Corvane::ZR_ELWIZ_display_group* display() { return app->askDisplayGroup(); }
  template <typename T>
  T* step(int group, int index) {
    return static_cast<T*>(app->askStep(group, index));
  }
  Corvane::ZR_ELWIZ_option_step* optionStep() { return step<Corvane::ZR_ELWIZ_option_step>(4, 0); }
  Corvane::ZR_ELWIZ_clearance_step* clearanceStep() { return step<Corvane::ZR_ELWIZ_clearance_step>(4, 1); }
  Corvane::ZR_ELWIZ_clearance_two_step* clearanceTwoStep() {
    return step<Corvane::ZR_ELWIZ_clearance_two_step>(4, 2);
  }
  Corvane::ZR_ELWIZ_display_step* displayStep() { return step<Corvane::ZR_ELWIZ_display_step>(5, 0); }
  Corvane::ZR_ELWIZ_headp_display_step* headpStep() { return step<Corvane::ZR_ELWIZ_headp_display_step>(5, 1); }

  // The illustration button of vehicle-parameter step `index`: the dialog
  // ends with the button's item and the picture is shown; the next opening
  // of the step, still not visited, shows what was typed, not the defaults.
  void expectIllustrationKeepsTyped(int index, const char* dialog, const char* button, const char* field,
                                    const char* typed, int buttonItem, const char* picture) {
    Corvane::ZR_WIZ_design_step* shown = app->askStep(3, index);
    answer(dialog, {{field, typed}}, (std::string("press:") + button).c_str());
    answer("Illustration", nullptr, "ok");
    app->setCurrentStepAt(3, index);
    EXPECT_EQ(shown->uiMain(), buttonItem);
    EXPECT_EQ(lastItems("Illustration")[0]["name"], picture);
    shown->setStatus(false);
    answer(dialog, nullptr, "cancel");
    app->setCurrentStepAt(3, index);
    shown->uiMain();
    EXPECT_EQ(itemNamed(lastItems(dialog), field)["value"], typed);
  }

  // Scripted answers.
  static void answer(const char* dialog, const nlohmann::ordered_json& set, const char* action) {
    nlohmann::ordered_json a = {{"dialog", dialog}};
    if (!set.is_null()) a["set"] = set;
    if (action) a["do"] = action;
    host::user().add(a);
  }
  static void ok(const char* title) { host::user().add({{"message", title}, {"press", "OK"}}); }

  // Item n of the last showing of a dialog, and its availability and
  // visibility.
  static json item(const std::string& dialog, int n) { return lastItems(dialog).at(n); }
  static bool sensitive(const json& it) { return it.value("sensitive", true); }
  static bool visible(const json& it) { return it.value("visible", true); }

  Corvane::ZR_ELWIZ_app* app = nullptr;
};

}  // namespace elwiz_test
