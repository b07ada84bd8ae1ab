// The mirror certification rule instance: where an inside mirror's
// requirement comes from, and the rule class the wizard writes and reads.
#pragma once

#include <string>

// The host rule class of the wizard's instance.
constexpr const char* ZR_MCWIZ_RULE_CLASS = "%kz_zr_mirror_certification";

// The requirement source of an inside mirror's standard code: the source
// type from the customer default, and for the codes 0 to 5 the project
// name, the two property names (both from one key) and the two ids (both
// from one key). The texts and arrays are host memory the caller frees
// (SM_free); for another code they are null.
void ZR_MCWIZ_ask_requirement_source(int code, int* sourceType, char** project, char*** properties, char*** ids);

// A remark line as the output step keeps it: a line ending in a semicolon
// loses that one semicolon, then a line starting with a double quote loses
// its first and its last character. An empty result is no remark.
std::string ZR_MCWIZ_clean_remark(const char* line);
