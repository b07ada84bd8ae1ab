// The occupant child query: an occupant's child features are top-level
// instances tied to it only by their `hpd` reference.
#include "host/packaging.h"

#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/rules.h"
#include "host/internal/session.h"
#include "host/memory.h"

namespace {

// The instance name a reference literal names ("Root:NAME:" in any case of
// "root", with or without "@"), empty for any other literal.
std::string referencedName(const std::string& literal) {
  std::string lower = host::lowerName(literal);
  std::size_t start = 0;
  if (lower.rfind("@root:", 0) == 0)
    start = 6;
  else if (lower.rfind("root:", 0) == 0)
    start = 5;
  else
    return std::string();
  std::string rest = literal.substr(start);
  if (rest.empty() || rest.back() != ':') return std::string();
  rest.pop_back();
  return rest.find(':') == std::string::npos ? rest : std::string();
}

}  // namespace

int ZR_SAEWIZ_ask_child_instance(const char* occupant, const char* ruleClass, int* count, char*** names) {
  *count = 0;
  *names = nullptr;
  if (int rc = host::fault("ZR_SAEWIZ_ask_child_instance", true)) return rc;
  host::Part* p = host::findPart(host::session().model.workPart);
  if (!p) return 630002;
  const std::string owner = occupant ? occupant : "";
  std::vector<std::string> found;
  for (const host::RuleInstance& r : p->rules) {
    if (!host::sameName(r.ruleClass, ruleClass ? ruleClass : "")) continue;
    const std::string* hpd = host::ruleValue(r, "hpd");
    if (hpd && !owner.empty() && host::sameName(referencedName(*hpd), owner)) found.push_back(r.name);
  }
  *count = static_cast<int>(found.size());
  *names = static_cast<char**>(SM_alloc(sizeof(char*) * (found.size() + 1)));
  for (std::size_t i = 0; i < found.size(); ++i) (*names)[i] = SM_string_copy(found[i].c_str());
  return 0;
}
