// Look-ups of the session model by name that a long session makes at every
// write: step expressions and expression objects by name, and the lowest free
// numbered name of an expression. The index follows the model: the model's
// own helpers tell it what they add or remove, and any other change
// (undoing, loading or closing a part, a rename) makes it forget what it
// knew, so that it is read again from the model when next asked.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "host/internal/model.h"

namespace host {

struct ModelIndex {
  // Per part: the named objects of the indexed types, by type and name, and
  // how many objects the part held when the index last followed it (a part
  // changed behind the index's back is read again).
  struct PartObjects {
    std::size_t objectCount = 0;
    std::map<std::pair<int, std::string>, std::set<tag_t>> named;
  };
  std::map<tag_t, PartObjects> parts;
  // Per part and base name: n such that base_1 .. base_(n-1) are all
  // expressions of the part. Adding expressions keeps it true; removing one
  // forgets it. Beside it, how many expressions each part held when last
  // followed: a part whose count differs changed behind the index's back.
  std::map<std::pair<tag_t, std::string>, int> takenSuffixes;
  std::map<tag_t, std::size_t> expressionCounts;
  // Look-ups answered and objects read to answer them, for tests of cost.
  std::size_t objectsRead = 0;
};

// model: an object was added to or is about to leave its part.
void indexObjectAdded(tag_t part, const Entity& object);
void indexObjectRemoving(tag_t part, const Entity& object);
// model: an expression of a new name was added to the part.
void indexExpressionAdded(tag_t part);
// model: an expression was removed or renamed, or something else changed
// that the index does not follow.
void indexForgetExpressions();
void indexForget();

// The lowest and the highest tag of an object of `type` named `name` in the
// part (NULL_TAG: none). Only step expressions and expression objects are
// indexed; other types are read from the part each time.
tag_t lowestNamedObject(const Part& part, int type, const std::string& name);
tag_t highestNamedObject(const Part& part, int type, const std::string& name);

// The lowest n >= 1 for which base_n is no expression of the part.
int lowestFreeSuffix(const Part& part, const std::string& base);

const ModelIndex& modelIndex();

}  // namespace host
