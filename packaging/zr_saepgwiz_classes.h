// How the vehicle packaging wizard's classes are defined: every class
// registers under the ZR_SAEPGWIZ schema, with its unqualified name and the
// unqualified schema as the older names.
#pragma once

#include "foundation/zr_wiz_fields.h"

#define ZR_SAEPGWIZ_SCHEMA "Corvane::ZR_SAEPGWIZ"

// The attribute numbers of the schema, n of 0x80000000 + n.
enum ZR_SAEPGWIZ_attribute_number {
  ZR_SAEPGWIZ_ATT_RULE_NAME = 0x0,
  ZR_SAEPGWIZ_ATT_SPRSHT_NAME,
  ZR_SAEPGWIZ_ATT_TAVOMANAGER_MODE,
  ZR_SAEPGWIZ_ATT_N_SHT_INSTANCE,
  ZR_SAEPGWIZ_ATT_SHT_INST_ROW,
  ZR_SAEPGWIZ_ATT_SHT_INST_POS,
  ZR_SAEPGWIZ_ATT_SHT_INSTANCES,
  ZR_SAEPGWIZ_ATT_CLASS,
  ZR_SAEPGWIZ_ATT_TRANS_TYPE,
  ZR_SAEPGWIZ_ATT_SIDE,
  ZR_SAEPGWIZ_ATT_ROW_NUM,
  ZR_SAEPGWIZ_ATT_POS_NUM,
  ZR_SAEPGWIZ_ATT_ROW,
  ZR_SAEPGWIZ_ATT_POS,
  ZR_SAEPGWIZ_ATT_IS_EDIT_OCC,
  ZR_SAEPGWIZ_ATT_OCC_INST,
  ZR_SAEPGWIZ_ATT_JOB_HEAD,
  ZR_SAEPGWIZ_ATT_HEAD_STR,
  ZR_SAEPGWIZ_ATT_N_REMARKS,
  ZR_SAEPGWIZ_ATT_REMARKS,
};
