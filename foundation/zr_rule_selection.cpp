// A user's selection as a rule writer writes it.
#include "foundation/zr_rule_selection.h"

#include "foundation/zr_rule_params.h"
#include "foundation/zrint_util_api.h"
#include "foundation/zrint_util_select.h"
#include "host/error.h"

namespace tessun {

// The host list is copied into `objects` before `hold` frees it on return; a null list or a count
// of zero or less gives no objects, but the collector is kept.
RuleSelection heldSelection(int count, tag_t* tags, tag_t collector) {
  HostArray<tag_t> hold(tags);
  RuleSelection s;
  if (tags && count > 0) s.objects.assign(tags, tags + count);
  s.collector = collector;
  return s;
}

void keepCollectorInWork(RuleSelection* s, std::vector<tag_t>* all, std::vector<tag_t>* dropped) {
  std::vector<tag_t> objects = s->objects;
  const bool inWork =
      ZRINT_objs_is_in_work_part(static_cast<int>(objects.size()), objects.empty() ? nullptr : objects.data(), true);
  // The objects join `all` whether or not they lie in the work part; only the collector depends on
  // the check.
  ZR_add_entities_to_array(static_cast<int>(s->objects.size()), s->objects.data(), all);
  if (inWork) return;
  // Only a real collector is logged for deletion; either way, none is used afterward.
  if (s->collector != NULL_TAG) dropped->push_back(s->collector);
  s->collector = NULL_TAG;
}

void mapSelection(RuleSelection* s, DIEDES_extraction_table_p table) {
  if (s->objects.empty()) return;
  const int count = static_cast<int>(s->objects.size());
  std::vector<tag_t> mapped(s->objects.size(), NULL_TAG);
  if (int rc = ZR_map_from_extraction_table(table, count, s->objects.data(), mapped.data())) ERROR_raise(rc);
  ZRINT_convert_selected_objs_to_work_part(count, mapped.data());
  // The assignment comes last, so a raised error leaves the objects unmapped.
  s->objects = mapped;
}

std::string selectionListText(const RuleSelection& s) {
  if (s.collector != NULL_TAG) return "{}";
  std::string list = "{";
  // The comma goes before every reference but the first: two objects give "{A,B}".
  for (std::size_t i = 0; i < s.objects.size(); ++i) list += (i ? "," : "") + ruleReference(s.objects[i]);
  return list + "}";
}

std::string selectionCollectorText(const RuleSelection& s) {
  return s.collector != NULL_TAG ? "{" + ruleReference(s.collector) + "}" : "{}";
}

}  // namespace tessun
