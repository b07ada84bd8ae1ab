// Host vehicle-design queries of the packaging tools: which rule instances
// of the work part belong to an occupant packaging instance.
#pragma once

// compute: the work part's instances of the rule class (without regard to
// case) whose parameter `hpd` refers to the occupant ("Root:OCCUPANT:", any
// case of "root"), in creation order; host memory (each name and the
// array, SM_free). Returns 0, 630002 without a work part, or an armed
// fault's code (fault name "ZR_SAEWIZ_ask_child_instance").
[[nodiscard]] int ZR_SAEWIZ_ask_child_instance(const char* occupant, const char* ruleClass, int* count, char*** names);
