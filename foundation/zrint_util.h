// The shared helper functions every tool calls, by role.
#pragma once

#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_expression.h"
#include "foundation/zrint_util_linked_eyellipse.h"
#include "foundation/zrint_util_point.h"
#include "foundation/zrint_util_rule_text.h"
#include "foundation/zrint_util_select.h"
#include "foundation/zrint_util_travel.h"
#include "foundation/zrint_util_validation.h"
