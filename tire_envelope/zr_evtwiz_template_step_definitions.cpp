// The "Template Step" pages of the suspension template: the rows each page
// shows, the zero-point and Y-sign checks, the structure preview on the
// template layer and the mirror through the template's plane.
#include <cmath>

#include "foundation/zrint_util_api.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/filesystem.h"
#include "host/suspension.h"
#include "tire_envelope/zr_evtwiz_module.h"
#include "tire_envelope/zr_evtwiz_steps.h"
#include "tire_envelope/zr_evtwiz_template_points.h"

namespace {

const char* const kTplRowsMacpherson[] = {"(1) Bottom of Strut",  "(2) Ball Joint",      "(3) Outer Drive Joint",
                                          "(4) Inner Drive Joint", "(5) Wheel Centerline", "(6) Tirerod Outer",
                                          "(7) Tirerod Inner",     "(8) Strut Center",     "(9) Bushing Front",
                                          "(10) Bushing Rear"};
const char* const kTplRowsSla[] = {"(1) Ball Joint (Lower)", "(2) Front Bushing",       "(3) Rear Bushing",
                                   "(4) Ball Joint (Upper)", "(5) Front Bushing",       "(6) Rear Bushing",
                                   "(7) Lower Shock Center", "(8) Upper Shock Center",  "(9) Wheel Centerline",
                                   "(10) Outer Drive Joint", "(11) Tirerod Outer",      "(12) Tirerod Inner",
                                   "(13) Inner Drive Joint"};
const char* const kTplRowsFiveLink[] = {"(1) LCA Front Bushing",   "(2) LCA Rear Bushing",    "(3) UCA Front Bushing",
                                        "(4) UCA Rear Bushing",    "(5) Lower Shock Center",  "(6) Upper Shock Center",
                                        "(7) Lower Bumper Center", "(8) Upper Bumper Center", "(9) Wheel Centerline",
                                        "(10) Track Inner"};

void tplCheck(int code) {
  if (code != 0) ERROR_raise(code);
}

// The host programming-interface bracket, closed however the block ends.
struct TplApiBracket {
  TplApiBracket() { ZR_UTIL_begin_api(); }
  ~TplApiBracket() { ZR_UTIL_end_api(); }
  TplApiBracket(const TplApiBracket&) = delete;
  TplApiBracket& operator=(const TplApiBracket&) = delete;
};

}  // namespace

int ZR_EVTWIZ_template_page_point_count(int kind, int page) {
  if (ZR_EVTWIZ_template_dialog_point_count(kind) == 0) return 0;
  return page == 0 ? 6 : ZR_EVTWIZ_template_dialog_point_count(kind) - 6;
}

const char* ZR_EVTWIZ_template_row_label(int kind, int page, int row) {
  if (row < 1 || row > ZR_EVTWIZ_template_page_point_count(kind, page)) return "";
  const int n = page == 0 ? row : 6 + row;
  if (kind == 0) return kTplRowsMacpherson[n - 1];
  if (kind == 3) return kTplRowsFiveLink[n - 1];
  return kTplRowsSla[n - 1];
}

bool ZR_EVTWIZ_is_zero_point(const double point[3]) {
  return !(point[0] * point[0] + point[1] * point[1] + point[2] * point[2] > 1e-20);
}

int ZR_EVTWIZ_template_checked_count(int kind, int page) {
  return page == 0 ? ZR_EVTWIZ_template_page_point_count(kind, 0) : ZR_EVTWIZ_template_dialog_point_count(kind);
}

bool ZR_EVTWIZ_template_page_points_set(int kind, int page) {
  const int first = page == 0 ? 1 : 7;
  for (int r = 0; r < ZR_EVTWIZ_template_page_point_count(kind, page); ++r)
    if (ZR_EVTWIZ_is_zero_point(ZR_EVTWIZ_template_point(kind, first + r))) return false;
  return true;
}

bool ZR_EVTWIZ_template_y_signs_agree(int kind, int page, const double origin[3], const double matrix[9]) {
  const int count = ZR_EVTWIZ_template_checked_count(kind, page);
  double ys[13];
  for (int n = 1; n <= count; ++n) {
    const double* p = ZR_EVTWIZ_template_point(kind, n);
    ys[n - 1] = (p[0] - origin[0]) * matrix[3] + (p[1] - origin[1]) * matrix[4] + (p[2] - origin[2]) * matrix[5];
  }
  return ZR_EVTWIZ_y_signs_agree(count, ys);
}

void ZR_EVTWIZ_build_template_preview(int kind) {
  int layer = 1;
  if (ZR_DEFFILE_read_value(ZR_ask_env_value("KZ_ZR_DEFAULTS_FILE"), "ZR_TE_TEMPLATE_GEOMETRY_LAYER",
                            ZR_DEFFILE_INTEGER, &layer) != 0)
    layer = 1;
  TplApiBracket bracket;
  int workLayer = 1;
  tplCheck(HK_LAYER_ask_work_layer(&workLayer));
  tplCheck(HK_LAYER_set_status(layer, 1));
  int built = 0;
  if (kind == 0) {
    built = HK_ZR_MAC_SUSP_build_structure(ZR_EVTWIZ_ask_macpherson());
  } else if (kind == 3) {
    built = HK_ZR_FLA_SUSP_build_structure(ZR_EVTWIZ_ask_fivelink());
  } else {
    ZR_EVTWIZ_ask_sla()->without_steering = kind == 2 ? 1 : 0;
    built = HK_ZR_SLA_SUSP_build_structure(ZR_EVTWIZ_ask_sla());
  }
  // The work layer goes back also when the build failed.
  const int restored = HK_LAYER_set_status(workLayer, 1);
  tplCheck(built);
  tplCheck(restored);
}

void ZR_EVTWIZ_mirror_through_template_plane(int kind, const double point[3], double mirrored[3]) {
  const double* origin = kind == 0   ? ZR_EVTWIZ_ask_macpherson()->origin_mplane
                         : kind == 3 ? ZR_EVTWIZ_ask_fivelink()->origin_mplane
                                     : ZR_EVTWIZ_ask_sla()->origin_mplane;
  const double* vector = kind == 0   ? ZR_EVTWIZ_ask_macpherson()->vector_mplane
                         : kind == 3 ? ZR_EVTWIZ_ask_fivelink()->vector_mplane
                                     : ZR_EVTWIZ_ask_sla()->vector_mplane;
  tplCheck(HK_ZR_mirror_point_through_plane(point, origin, vector, mirrored));
}
