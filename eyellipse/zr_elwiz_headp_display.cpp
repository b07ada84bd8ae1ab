// The head contour and EEC vision points display step: rows for entities 14
// to 23, available only for what the run builds (the head contour, each head
// clearance contour a switched-on clearance produces, the EEC points).
#include "eyellipse/zr_elwiz_headp_display.h"

#include "eyellipse/zr_elwiz_app.h"
#include "eyellipse/zr_elwiz_defaults.h"
#include "eyellipse/zr_elwiz_display.h"
#include "eyellipse/zr_elwiz_option.h"
#include "eyellipse/zr_elwiz_standard.h"
#include "foundation/zr_wiz_step_util.h"

namespace Corvane {

ZR_DEFINE_CLASS(ZR_ELWIZ_headp_display_step, ZR_WIZ_design_step, 0x5e, "Corvane::ZR_WIZ_design_step",
                "Corvane::ZR_ELWIZ")

namespace {
const tessun::ClassRegistrar<ZR_ELWIZ_headp_display_step> headpRegistrar;
}  // namespace

ZR_DEFINE_STEP_FACTORY(ZR_ELWIZ_headp_display_step, ZR_ELWIZ_headp_display_step)

namespace {

const ZR_ELWIZ_display_row_s kHeadContour[] = {{14, "Surface(3D)", "head_contour_3d"},
                                               {15, "Contour(2D)", "head_contour_2d"},
                                               {16, "Axis", "head_contour_centerline"},
                                               {17, "Centroid", "head_contour_centroid"}};
const ZR_ELWIZ_display_row_s kHeadClearance[] = {
    {18, "Head Clearance(3D)(H35, W27, W35)", "head_contour_3d"},
    {19, "Head Clearance(2D)(H35, W27, W35, H41, L38, L39, H61)", "head_contour_2d_and_centerline"},
    {20, "Head Clearance Rear View Section(H35, W27, W35)", "head_contour_yz_section"}};
const ZR_ELWIZ_display_row_s kEecPoints[] = {
    {21, "V Points", "eec_v_point"}, {22, "P Points", "eec_pivot_point"}, {23, "E Points", "eec_eye_point"}};

const ZR_ELWIZ_display_section_s kHeadpSections[] = {
    {"Head Contour", true, kHeadContour, 4},
    {"Head Clearance", true, kHeadClearance, 3},
    {"EEC Vision Points", true, kEecPoints, 3},
};
constexpr int kHeadpNumSections = 3;
constexpr int kHeadpNumRows = 10;  // entities 14 to 23, in row order

// The dialog's row items, filled by uiMain (one dialog runs at a time).
int headpRowItems[kHeadpNumRows];

enum { kRow3D = 4, kRow2D = 5, kRowSection = 6, kFirstEecRow = 7 };

void headpOpened(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_ELWIZ_headp_display_step*>(client);
  ZR_ELWIZ_app* app = ZR_ELWIZ_app_of(step);

  int options[3];
  app->askStandardGroup()->askEyeHeadOptions(options);
  bool clearance[4];  // W27, W35, H35, H61
  double values[4];
  app->askOptionGroup()->askClearanceParameters(clearance, values);
  bool clearanceTwo[3];  // H41, L38, L39
  int position[3];
  double h41[3], l38[3], l39[3], valuesTwo[3];
  app->askOptionGroup()->askClearanceTwoParameters(clearanceTwo, position, h41, l38, l39, valuesTwo);

  ZR_ELWIZ_show_display_rows(dialog, step, kHeadpSections, kHeadpNumSections, headpRowItems);

  if (options[ZR_ELWIZ_OPTION_HEAD] != 1) {
    for (int r = 0; r < kFirstEecRow; ++r) ZR_ELWIZ_set_display_row_sensitivity(dialog, headpRowItems[r], false);
  } else {
    // The 3D clearance contour comes from W27, W35 and H35; the 2D contour
    // and the rear view section from any clearance.
    bool lateral = clearance[0] || clearance[1] || clearance[2];
    bool any = lateral || clearance[3] || clearanceTwo[0] || clearanceTwo[1] || clearanceTwo[2];
    if (!lateral) ZR_ELWIZ_set_display_row_sensitivity(dialog, headpRowItems[kRow3D], false);
    if (!any) {
      ZR_ELWIZ_set_display_row_sensitivity(dialog, headpRowItems[kRow2D], false);
      ZR_ELWIZ_set_display_row_sensitivity(dialog, headpRowItems[kRowSection], false);
    }
  }
  if (options[ZR_ELWIZ_OPTION_EEC] != 1)
    for (int r = kFirstEecRow; r < kHeadpNumRows; ++r) ZR_ELWIZ_set_display_row_sensitivity(dialog, headpRowItems[r], false);

  ZR_ELWIZ_show_step_dialog(step, dialog, "Please set the display and output options");
}

void headpClosed(DLG_cb_data_s* data, void* client, KZUI_item_destruct_cb_t) {
  auto* step = static_cast<ZR_ELWIZ_headp_display_step*>(client);
  ZR_ELWIZ_store_display_rows(data->dialog, step, kHeadpSections, kHeadpNumSections, headpRowItems);
  tessun::markStepEntered(step);
}

}  // namespace

int ZR_ELWIZ_headp_display_step::uiMain() {
  return ZR_ELWIZ_run_display_step(this, kHeadpSections, kHeadpNumSections, headpRowItems, headpOpened, headpClosed);
}

bool ZR_ELWIZ_headp_display_step::check_input(bool) {
  if (!tessun::checkStepEntered(this, "No parameters entered for the Head Contour/EEC Vision Points Display Step."))
    return false;
  return ZR_ELWIZ_check_display_layers(static_cast<ZR_ELWIZ_display_group*>(askGroup()), 14, 23);
}

}  // namespace Corvane
