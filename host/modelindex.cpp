// The session model's index by name (host/internal/modelindex.h).
#include "host/internal/modelindex.h"

#include "host/internal/session.h"

namespace host {

namespace {

// Only step expressions and expressions are kept in the name index; objects of any other type are
// found by scanning the part each time.
bool indexed(int type) { return type == kTypeStepExpression || type == kTypeExpression; }

// Makes the session's index on first use. The index hooks below test session().index first so that
// they never create it themselves.
ModelIndex& modelIndexOf() {
  Session& s = session();
  if (!s.index) s.index = std::make_unique<ModelIndex>();
  return *s.index;
}

// The part's objects as the index holds them, read from the part first when
// the index does not hold the part or the part changed behind its back.
const ModelIndex::PartObjects& objectsOf(const Part& part) {
  ModelIndex& ix = modelIndexOf();
  auto it = ix.parts.find(part.tag);
  // A held entry is reused only while its object count equals the part's. A rename that leaves the
  // count unchanged still passes here, so namedObject checks the chosen tag with stillNamed.
  if (it != ix.parts.end() && it->second.objectCount == part.objects.size()) return it->second;
  ModelIndex::PartObjects fresh;
  fresh.objectCount = part.objects.size();
  for (const auto& [t, e] : part.objects) {
    // Every object read adds one to objectsRead, so rebuilding a part of 500 objects twice adds
    // 1000.
    ++ix.objectsRead;
    if (indexed(e.type)) fresh.named[{e.type, e.name}].insert(t);
  }
  // Replaces any stale entry for the part and returns a reference to the stored copy, not to the
  // moved-from local.
  return ix.parts[part.tag] = std::move(fresh);
}

// Whether the object is still as the index holds it.
bool stillNamed(const Part& part, tag_t tag, int type, const std::string& name) {
  auto it = part.objects.find(tag);
  return it != part.objects.end() && it->second.type == type && it->second.name == name;
}

tag_t namedObject(const Part& part, int type, const std::string& name, bool highest) {
  if (!indexed(type)) {
    tag_t found = NULL_TAG;
    // The scan follows part.objects in its own order. The lowest search stops at the first match;
    // the highest search keeps going and keeps the last match.
    for (const auto& [t, e] : part.objects)
      if (e.type == type && e.name == name) {
        found = t;
        if (!highest) break;
      }
    return found;
  }
  // At most two tries. The first may use a held entry; if its tag no longer has this type and
  // name, the entry is dropped and the second try reads the part again. If that also fails, the
  // result is NULL_TAG.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ModelIndex::PartObjects& objects = objectsOf(part);
    auto it = objects.named.find({type, name});
    if (it == objects.named.end() || it->second.empty()) return NULL_TAG;
    // The first or last tag of the set is taken as the lowest or highest match.
    const tag_t tag = highest ? *it->second.rbegin() : *it->second.begin();
    if (stillNamed(part, tag, type, name)) return tag;
    // Renamed behind the index's back: read the part again.
    modelIndexOf().parts.erase(part.tag);
  }
  return NULL_TAG;
}

}  // namespace

// Does nothing until the index exists and holds the part, so an unread part is read whole later.
// The count is raised so that it equals the part's size once the object is in the part.
void indexObjectAdded(tag_t part, const Entity& object) {
  if (!session().index) return;
  ModelIndex& ix = modelIndexOf();
  auto it = ix.parts.find(part);
  if (it == ix.parts.end()) return;
  ++it->second.objectCount;
  if (indexed(object.type)) it->second.named[{object.type, object.name}].insert(object.tag);
}

// The count is lowered before the object leaves the part. An emptied name entry is erased, so a
// later lookup returns NULL_TAG without checking stillNamed.
void indexObjectRemoving(tag_t part, const Entity& object) {
  if (!session().index) return;
  ModelIndex& ix = modelIndexOf();
  auto it = ix.parts.find(part);
  if (it == ix.parts.end()) return;
  --it->second.objectCount;
  if (!indexed(object.type)) return;
  auto named = it->second.named.find({object.type, object.name});
  if (named == it->second.named.end()) return;
  named->second.erase(object.tag);
  if (named->second.empty()) it->second.named.erase(named);
}

// Only a part already followed by lowestFreeSuffix gets its count raised; any other part is read
// again on its next suffix request.
void indexExpressionAdded(tag_t part) {
  if (!session().index) return;
  auto it = session().index->expressionCounts.find(part);
  if (it != session().index->expressionCounts.end()) ++it->second;
}

// Drops the remembered suffixes and expression counts but keeps the named-object entries.
void indexForgetExpressions() {
  if (!session().index) return;
  session().index->takenSuffixes.clear();
  session().index->expressionCounts.clear();
}

void indexForget() {
  if (!session().index) return;
  session().index->parts.clear();
  session().index->takenSuffixes.clear();
  session().index->expressionCounts.clear();
}

tag_t lowestNamedObject(const Part& part, int type, const std::string& name) {
  return namedObject(part, type, name, false);
}

tag_t highestNamedObject(const Part& part, int type, const std::string& name) {
  return namedObject(part, type, name, true);
}

// Returns the lowest n, starting from the suffix remembered for (part, base), such that no
// expression is named base_n. With p_1 and p_2 present, it returns 3 and remembers 3. A later call
// starts at 3 and skips on to 4 once p_3 exists.
int lowestFreeSuffix(const Part& part, const std::string& base) {
  ModelIndex& ix = modelIndexOf();
  auto count = ix.expressionCounts.find(part.tag);
  if (count == ix.expressionCounts.end() || count->second != part.expressions.size()) {
    // Not followed so far, or changed behind the index's back: what the
    // index knew of the part's names is read again.
    auto first = ix.takenSuffixes.lower_bound({part.tag, std::string()});
    auto last = first;
    while (last != ix.takenSuffixes.end() && last->first.first == part.tag) ++last;
    ix.takenSuffixes.erase(first, last);
    ix.expressionCounts[part.tag] = part.expressions.size();
  }
  // A base not seen before gets 0 here, which the next line raises to 1.
  int& from = ix.takenSuffixes[{part.tag, base}];
  int n = from < 1 ? 1 : from;
  while (part.expressions.count(base + "_" + std::to_string(n))) ++n;
  from = n;
  return n;
}

const ModelIndex& modelIndex() { return modelIndexOf(); }

}  // namespace host
