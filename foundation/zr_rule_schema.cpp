// Rule parameters as rows: the literal of each form, and the typed read of
// a row's parameter.
#include "foundation/zr_rule_schema.h"

#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_rule_text.h"
#include "host/rules.h"

namespace tessun {

std::string ruleLiteral(Literal literal, const RuleValue& value) {
  // A vector is kept in the value's point member. Text and expression rows return the text
  // unchanged: for an expression it is the formula, which writeRows sends through addExpression
  // rather than here.
  switch (literal) {
    case Literal::kInteger:
      return ruleInteger(value.integer);
    case Literal::kNumber:
      return ruleNumber(value.number);
    case Literal::kFlagLower:
      return ruleFlag(value.flag, Spelling::kLower);
    case Literal::kFlagTitle:
      return ruleFlag(value.flag, Spelling::kTitle);
    case Literal::kFlagUpper:
      return ruleFlag(value.flag, Spelling::kUpper);
    case Literal::kPointLower:
      return rulePoint(value.point, Spelling::kLower);
    case Literal::kPointTitle:
      return rulePoint(value.point, Spelling::kTitle);
    case Literal::kVector:
      return ruleVector(value.point);
    case Literal::kString:
      return ruleStringLiteral(value.text);
    case Literal::kText:
    case Literal::kExpression:
      return value.text;
  }
  // Reached only for a value outside the enumerators.
  return value.text;
}

int readRuleValue(Literal literal, const std::string& path, RuleValue* value) {
  switch (literal) {
    case Literal::kInteger:
      return ZR_RL_ask_integer(path.c_str(), &value->integer);
    case Literal::kNumber:
      return ZR_RL_ask_number(path.c_str(), &value->number);
    case Literal::kFlagLower:
    case Literal::kFlagTitle:
    case Literal::kFlagUpper:
      // All three flag spellings are read the same way; the spelling matters only when writing.
      return ZR_RL_ask_boolean(path.c_str(), &value->flag);
    case Literal::kPointLower:
    case Literal::kPointTitle:
      return ZR_RL_ask_point(path.c_str(), value->point);
    case Literal::kVector:
      return ZR_RL_ask_vector(path.c_str(), value->point);
    case Literal::kString: {
      char* text = nullptr;
      const int rc = ZR_RL_ask_string(path.c_str(), &text);
      HostString held(text);
      // The text is stored only on success, so a failed read leaves value->text as it was.
      if (rc == 0) value->text = text ? text : "";
      return rc;
    }
    case Literal::kExpression: {
      char* formula = nullptr;
      // Reads the formula of the expression the parameter names, not the name itself, so an edit
      // can make the expression again from it.
      const int rc = ZR_ask_rl_expression_str(path.c_str(), &formula);
      HostString held(formula);
      if (rc == 0) value->text = formula ? formula : "";
      return rc;
    }
    case Literal::kText:
      // Literal text has readers of its own, so it ends here with kNotReadBack (-1).
      break;
  }
  return kNotReadBack;
}

}  // namespace tessun
