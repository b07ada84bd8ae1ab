// How the occupant packaging wizard's group and step classes are defined:
// every class registers under the ZR_SAEWIZ schema, with its unqualified
// name and the unqualified schema as the older names.
#pragma once

#include "foundation/zr_wiz_registration.h"

#define ZR_SAEWIZ_SCHEMA "Corvane::ZR_SAEWIZ"

// The class globals, constructor, destructor, callbacks and factory.
#define ZR_SAEWIZ_DEFINE_GROUP(Group)                  \
  ZR_DEFINE_PERSISTENT_CLASS(Group, ZR_WIZ_step_group) \
  ZR_DEFINE_GROUP_FACTORY(Group, WIZARD_step_group)
#define ZR_SAEWIZ_DEFINE_STEP(Step)                    \
  ZR_DEFINE_PERSISTENT_CLASS(Step, ZR_WIZ_design_step) \
  ZR_DEFINE_STEP_FACTORY(Step, ZR_WIZ_design_step)
// The same with the registration of a class without stored attributes.
#define ZR_SAEWIZ_DEFINE_PLAIN_GROUP(Group, Number) \
  ZR_SAEWIZ_DEFINE_GROUP(Group)                     \
  ZR_DEFINE_PLAIN_REGISTRATION(Group, Number, "Corvane::ZR_WIZ_step_group", ZR_SAEWIZ_SCHEMA)
#define ZR_SAEWIZ_DEFINE_PLAIN_STEP(Step, Number) \
  ZR_SAEWIZ_DEFINE_STEP(Step)                     \
  ZR_DEFINE_PLAIN_REGISTRATION(Step, Number, "Corvane::ZR_WIZ_design_step", ZR_SAEWIZ_SCHEMA)
