// The A-pillar obstruction wizard's requirement settings: the requirement
// source type and, per standard, the project, property names,
// identifier-revisions and criteria of the customer defaults. The library
// has no values of its own: a missing key reads as the preference service
// answers it (empty text, 0.0).
#include <cstdio>

#include "foundation/zr_wiz_defaults.h"
#include "host/defaults.h"
#include "host/error.h"
#include "host/validation.h"
#include "vision/zr_apowiz_report.h"

namespace {

using Corvane::ZR_APOWIZ_TEXT_SIZE;

// The keys of one standard family: project, then per entry property name,
// identifier-revision and criteria value.
struct Keys {
  const char* project;
  int entries;
  const char* properties[3];
  const char* ids[3];
  const char* criteria[3];
};

const Keys kSae = {"ZR_APO_SAE_PROJ_NAME",
                   3,
                   {"ZR_APO_SAE_OBSTRUCTION_ANG_PROPERTY_NAME", "ZR_APO_SAE_EYE_ROTATION_ANG_PROPERTY_NAME",
                    "ZR_APO_SAE_HEAD_TURN_ANG_PROPERTY_NAME"},
                   {"ZR_APO_SAE_OBSTRUCTION_ANG_ID_REV", "ZR_APO_SAE_EYE_ROTATION_ANG_ID_REV",
                    "ZR_APO_SAE_HEAD_TURN_ANG_ID_REV"},
                   {"ZR_APO_CRT_ANG_OBSTRUCTION_SAE", "ZR_APO_CRT_ANG_EYE_ROTATION_SAE",
                    "ZR_APO_CRT_ANG_HEAD_TURN_SAE"}};
const Keys kEec = {"ZR_APO_EEC_PROJ_NAME",
                   2,
                   {"ZR_APO_EEC_OBSTRUCTION_ANG_PROPERTY_NAME", "ZR_APO_EEC_HEAD_TURN_ANG_PROPERTY_NAME", nullptr},
                   {"ZR_APO_EEC_OBSTRUCTION_ANG_ID_REV", "ZR_APO_EEC_HEAD_TURN_ANG_ID_REV", nullptr},
                   {"ZR_APO_CRT_ANG_OBSTRUCTION_EEC", "ZR_APO_CRT_ANG_HEAD_TURN_EEC", nullptr}};
const Keys kGb = {"ZR_APO_GB_PROJ_NAME",
                  2,
                  {"ZR_APO_GB_OBSTRUCTION_ANG_PROPERTY_NAME", "ZR_APO_GB_HEAD_TURN_ANG_PROPERTY_NAME", nullptr},
                  {"ZR_APO_GB_OBSTRUCTION_ANG_ID_REV", "ZR_APO_GB_HEAD_TURN_ANG_ID_REV", nullptr},
                  {"ZR_APO_CRT_ANG_OBSTRUCTION_GB", "ZR_APO_CRT_ANG_HEAD_TURN_GB", nullptr}};

const Keys* keysOf(int standard) {
  switch (standard) {
    case 0:
    case 1:
      return &kSae;
    case 2:
      return &kEec;
    case 3:
      return &kGb;
    default:
      return nullptr;
  }
}

// A text preference cut to the field (at most 132 characters).
void readText(const char* key, char* out) {
  std::snprintf(out, ZR_APOWIZ_TEXT_SIZE, "%s", tessun::preferenceText(key).c_str());
}

// A criterion is written as the rule's required value and no step takes it
// from a user: any number the preference gives.
double readCriterion(const char* key) { return tessun::preferenceReal(key, 0.0, tessun::Takes::anything()); }

}  // namespace

int ZR_APOWIZ_read_requirement_settings(int standard, int* sourceType, char* projectName,
                                        char propertyNames[3][ZR_APOWIZ_TEXT_SIZE],
                                        char ids[3][ZR_APOWIZ_TEXT_SIZE], double criteria[3]) {
  int source = 0;
  if (int rc = ZR_read_def_validation_req_source_type("ZR_REQUIREMENT_SETTING_APO_TYPE_WIN",
                                                      "ZR_REQUIREMENT_SETTING_APO_TYPE_UNX", &source))
    ERROR_raise(rc);
  *sourceType = source;
  const Keys* keys = keysOf(standard);
  if (!keys) return source;
  readText(keys->project, projectName);
  for (int i = 0; i < keys->entries; ++i) {
    readText(keys->properties[i], propertyNames[i]);
    readText(keys->ids[i], ids[i]);
    criteria[i] = readCriterion(keys->criteria[i]);
  }
  return source;
}
