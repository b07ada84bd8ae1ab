// Registration, stored values and factories of the mirror certification
// wizard's application, groups and steps. Every class registers at load
// under the ZR_MCWIZ schema, with its unqualified name and the unqualified
// schema as the older names, in the order of its class number. Attribute
// and class numbers are one sequence of the schema: the 51 attributes take
// 0 to 0x32, the 32 classes 0x33 to 0x52.
#include "mirrors/zr_mcwiz_classes.h"

#include <cstring>

#include "host/memory.h"
#include "mirrors/zr_mcwiz_app.h"

namespace Corvane {

namespace {

// The one schema name that every class definition below is made under; the app also names its base
// class's schema as a separate string.
constexpr const char* kSchema = "Corvane::ZR_MCWIZ";

}  // namespace

// ---- application --------------------------------------------------------------

ZR_DEFINE_CLASS(ZR_MCWIZ_app, ZR_WIZ_app, 0x33, "Corvane::ZR_WIZ_app", kSchema)

ZR_MCWIZ_app* ZR_MCWIZ_appFactory::object(const char* title, const char* label, const char* smallBitmap,
                                          const char* bannerBitmap) {
  // The app is created by its class number and handed back typed as ZR_MCWIZ_app, with ZR_WIZ_app
  // as the base it is built through; the title, label and both bitmap names are passed on
  // unchanged.
  return tessun::createObjectAs<ZR_MCWIZ_app, ZR_WIZ_app>(ZR_MCWIZ_appClassId, title, label, smallBitmap,
                                                          bannerBitmap);
}

// ---- classes -------------------------------------------------------------------

ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_wel_group, 0x34, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_lsd_group, 0x35, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_elp_group, 0x36, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_sgrp_group, 0x37, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_mpd_group, 0x38, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_vpd_group, 0x39, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_aod_group, 0x3a, kSchema)
ZR_DEFINE_GROUP_CLASS(ZR_MCWIZ_opt_group, 0x3b, kSchema)


ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_welcome_step, 0x3c, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_locstan_step, 0x3d, kSchema)
ZR_DEFINE_CLASS(ZR_MCWIZ_eyellipse_step, ZR_WIZ_eye_step, 0x3e, "Corvane::ZR_WIZ_eye_step", kSchema)
ZR_DEFINE_STEP_FACTORY(ZR_MCWIZ_eyellipse_step, ZR_WIZ_design_step)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_eyedist_step, 0x3f, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_hippoint_step, 0x40, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_mirror_step, 0x41, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_pivot_step, 0x42, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_prime_step, 0x43, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_driverm_step, 0x44, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_bezel_step, 0x45, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_groundwide_step, 0x46, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_wheelp_step, 0x47, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_groundp_step, 0x48, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_backlite_step, 0x49, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_condev_step, 0x4a, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_loading_step, 0x4b, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_designref_step, 0x4c, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_frontload_step, 0x4d, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_rearload_step, 0x4e, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_emrestrict_step, 0x4f, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_mtrestrict_step, 0x50, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_output_step, 0x51, kSchema)
ZR_DEFINE_STEP_CLASS(ZR_MCWIZ_report_step, 0x52, kSchema)


// ---- accessors -------------------------------------------------------------------

void ZR_MCWIZ_opt_group::askUserRemarks(int* count, char*** lines) {
  *count = OM_ask_array_length(this, UserRemarksAttId);
  // With null `lines` only the count is written, so a caller can ask for the count alone and
  // nothing is allocated.
  if (!lines) return;
  *lines = nullptr;
  // An empty or negative count leaves `*lines` null, so the caller has no array to free; for
  // example, no stored remarks gives a count of 0 and a null array.
  if (*count <= 0) return;
  *lines = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<std::size_t>(*count)));
  // Every slot is cleared first, so the array holds no stray pointer before the copies below fill
  // it.
  for (int i = 0; i < *count; ++i) (*lines)[i] = nullptr;
  for (int i = 0; i < *count; ++i) {
    // A missing element becomes a copy of an empty string rather than a null entry, so each of the
    // `count` slots holds its own allocated string.
    const char* line = OM_ask_string_elem(this, UserRemarksAttId, i);
    (*lines)[i] = SM_string_copy(line ? line : "");
  }
}

void ZR_MCWIZ_opt_group::setUserRemarks(int count, char** lines) {
  // A negative count leaves the stored remarks exactly as they were.
  if (count < 0) return;
  // Null `lines` clears the list whatever the count, and so does a count of 0; for example,
  // setUserRemarks(3, nullptr) leaves the length at 0 and writes nothing.
  OM_set_array_length(this, UserRemarksAttId, lines ? count : 0);
  for (int i = 0; lines && i < count; ++i) OM_set_string_elem(this, UserRemarksAttId, i, lines[i]);
}

void ZR_MCWIZ_opt_group::addUserRemarks(int count, char** lines) {
  // Null `lines` also adds nothing, like a count of 0 or less.
  if (count <= 0 || !lines) return;
  const int stored = OM_ask_array_length(this, UserRemarksAttId);
  // The list grows in place and the old remarks are kept; for example, 2 stored and 3 added gives
  // a length of 5, with the new lines written at indices 2, 3 and 4.
  OM_set_array_length(this, UserRemarksAttId, stored + count);
  for (int i = 0; i < count; ++i) OM_set_string_elem(this, UserRemarksAttId, stored + i, lines[i]);
}

namespace {
// The type list runs in class number order, from the app (0x33) through the eight groups to the 23
// steps (up to 0x52), matching the definitions above; this one object exists only to register them
// at load.
const tessun::ClassRegistrar<
    ZR_MCWIZ_app, ZR_MCWIZ_wel_group, ZR_MCWIZ_lsd_group, ZR_MCWIZ_elp_group, ZR_MCWIZ_sgrp_group,
    ZR_MCWIZ_mpd_group, ZR_MCWIZ_vpd_group, ZR_MCWIZ_aod_group, ZR_MCWIZ_opt_group, ZR_MCWIZ_welcome_step,
    ZR_MCWIZ_locstan_step, ZR_MCWIZ_eyellipse_step, ZR_MCWIZ_eyedist_step, ZR_MCWIZ_hippoint_step,
    ZR_MCWIZ_mirror_step, ZR_MCWIZ_pivot_step, ZR_MCWIZ_prime_step, ZR_MCWIZ_driverm_step, ZR_MCWIZ_bezel_step,
    ZR_MCWIZ_groundwide_step, ZR_MCWIZ_wheelp_step, ZR_MCWIZ_groundp_step, ZR_MCWIZ_backlite_step,
    ZR_MCWIZ_condev_step, ZR_MCWIZ_loading_step, ZR_MCWIZ_designref_step, ZR_MCWIZ_frontload_step,
    ZR_MCWIZ_rearload_step, ZR_MCWIZ_emrestrict_step, ZR_MCWIZ_mtrestrict_step, ZR_MCWIZ_output_step,
    ZR_MCWIZ_report_step>
    mcwizClasses;
}  // namespace

}  // namespace Corvane
