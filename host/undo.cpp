// Host undo marks over the undo journal.
#include "host/internal/undo.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/internal/session.h"
#include "host/memory.h"
#include "host/internal/modelindex.h"

namespace host {

namespace {

// Null when the model has no part with this tag; the journal functions use that to tell a part
// being made from one being changed.
Part* partIn(Model& m, tag_t part) {
  auto it = m.parts.find(part);
  return it == m.parts.end() ? nullptr : &it->second;
}

// Copies only the part's own fields, not its objects, expressions or rule instances, so a
// kPartFields entry can put these back without touching what the part holds.
void copyPartFields(const Part& from, Part& to) {
  to.tag = from.tag;
  to.name = from.name;
  to.file = from.file;
  to.units = from.units;
  to.ruleEngineReady = from.ruleEngineReady;
  to.workLayer = from.workLayer;
  to.autoNameCounters = from.autoNameCounters;
  to.lastObjectNumber = from.lastObjectNumber;
  to.earlierFiles = from.earlierFiles;
}

// Whether the fields copyPartFields copies are the same in both parts.
bool samePartFields(const Part& a, const Part& b) {
  return a.tag == b.tag && a.name == b.name && a.file == b.file && a.units == b.units &&
         a.ruleEngineReady == b.ruleEngineReady && a.workLayer == b.workLayer &&
         a.autoNameCounters == b.autoNameCounters && a.lastObjectNumber == b.lastObjectNumber &&
         a.earlierFiles == b.earlierFiles;
}

// Puts back what a rule instance entry kept in its part's list.
void undoRuleEntry(std::vector<RuleInstance>& rules, const JournalEntry& e) {
  // Example: with instances [A, B, C], erasing B at index 1 keeps B; undoing inserts B back at 1,
  // giving [A, B, C]. A kRule entry overwrites the instance at its index, and at() throws if that
  // place is gone.
  switch (e.kind) {
    case JournalEntry::kRule:
      rules.at(e.index) = *e.rule;
      break;
    case JournalEntry::kRuleInserted:
      if (e.index >= rules.size()) throw std::logic_error("undo journal: no rule instance to take back");
      rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(e.index));
      break;
    case JournalEntry::kRuleErased:
      // An index equal to the size is allowed, because an instance erased from the end goes back
      // at the end.
      if (e.index > rules.size()) throw std::logic_error("undo journal: no place for the rule instance");
      rules.insert(rules.begin() + static_cast<std::ptrdiff_t>(e.index), *e.rule);
      break;
    default:
      break;
  }
}

// Puts back what one entry kept. Entries are undone newest first, so each
// finds the model as it was just after its change.
void undoEntry(Model& m, const JournalEntry& e) {
  // A null whole means the part did not exist when it was kept, so undoing erases it.
  if (e.kind == JournalEntry::kPart) {
    if (e.whole)
      m.parts[e.part] = *e.whole;
    else
      m.parts.erase(e.part);
    return;
  }
  if (e.kind == JournalEntry::kWorkParts) {
    m.workPart = e.workPart;
    m.displayPart = e.displayPart;
    m.workOccurrence = e.workOccurrence;
    return;
  }
  // Every other kind needs its part. A later kPart entry for the same part has already been
  // undone, so a part removed after this change is back by now.
  Part* p = partIn(m, e.part);
  if (!p) throw std::logic_error("undo journal: part " + std::to_string(e.part) + " is gone");
  switch (e.kind) {
    case JournalEntry::kObject:
      // A null entity means the object did not exist before the change, so it is erased.
      if (e.entity)
        p->objects[e.object] = *e.entity;
      else
        p->objects.erase(e.object);
      break;
    case JournalEntry::kExpression:
      if (e.expression)
        p->expressions[e.name] = *e.expression;
      else
        p->expressions.erase(e.name);
      break;
    case JournalEntry::kRule:
    case JournalEntry::kRuleInserted:
    case JournalEntry::kRuleErased:
      undoRuleEntry(p->rules, e);
      break;
    case JournalEntry::kPartFields:
      // For kPartFields, whole holds only the fields copyPartFields copies.
      copyPartFields(*e.whole, *p);
      break;
    default:
      break;
  }
}

void undoJournal(Model& m, const std::vector<JournalEntry>& journal, std::size_t from) {
  // Counts down with i - 1 so a start of 0 gives no unsigned wrap. Example: size 5, from 2 undoes
  // entries 4, 3 and 2 in that order.
  for (std::size_t i = journal.size(); i > from; --i) undoEntry(m, journal[i - 1]);
}

// Where two models first differ, for the journal check's report.
std::string firstDifference(const Model& a, const Model& b) {
  if (a.workPart != b.workPart || a.displayPart != b.displayPart || a.workOccurrence != b.workOccurrence)
    return "the work or displayed part";
  for (const auto& [tag, pa] : a.parts) {
    auto it = b.parts.find(tag);
    if (it == b.parts.end()) return "part " + std::to_string(tag) + " is missing";
    const Part& pb = it->second;
    // Equal parts are skipped before the detailed checks that name what differs.
    if (pa == pb) continue;
    const std::string where = "part " + pa.name + ": ";
    for (const auto& [t, o] : pa.objects) {
      auto ob = pb.objects.find(t);
      if (ob == pb.objects.end() || !(ob->second == o)) return where + "object " + std::to_string(t);
    }
    for (const auto& [t, o] : pb.objects)
      if (!pa.objects.count(t)) return where + "object " + std::to_string(t) + " is left over";
    if (!(pa.expressions == pb.expressions)) return where + "expressions";
    if (!(pa.rules == pb.rules)) return where + "rule instances";
    // The objects, expressions and rule instances all match here, so the remaining difference is
    // reported as the part's own fields.
    return where + "its own fields";
  }
  return "a part is left over";
}

// The step sets record what already has an entry since the last mark or savepoint, so each item is
// kept once per step. Clearing them makes the next change to any item add an entry again.
void clearStep(Session& s) {
  s.stepObjects.clear();
  s.stepExpressions.clear();
  s.stepRules.clear();
  s.stepParts.clear();
  s.stepPartFields.clear();
  s.stepWorkParts = false;
}

// After marks are deleted: the journal keeps only what the oldest mark that
// remains can undo.
void trimJournal(Session& s) {
  // An open savepoint still needs what it kept.
  if (s.savepoints > 0) return;
  // With no mark left and no savepoint open, nothing can be undone, so every entry goes.
  if (s.marks.empty()) {
    s.journal.clear();
    clearStep(s);
    return;
  }
  // Entries older than the oldest remaining mark can never be undone. Example: marks starting at 4
  // and 9 drop 4 entries and then start at 0 and 5.
  const std::size_t dead = s.marks.front().journalStart;
  if (dead == 0) return;
  s.journal.erase(s.journal.begin(), s.journal.begin() + static_cast<std::ptrdiff_t>(dead));
  for (UndoMark& m : s.marks) m.journalStart -= dead;
}

// The current step's rule keys of a part: a rule inserted or erased moves
// the instances after it, so their places are kept again when next changed.
void forgetRulePlaces(Session& s, tag_t part) {
  // Keys are ordered by part, then index, so (part, 0) finds the part's first key.
  auto it = s.stepRules.lower_bound({part, 0});
  while (it != s.stepRules.end() && it->first == part) it = s.stepRules.erase(it);
}

// Whether a change is kept: while a mark exists, or a call's savepoint is
// open.
bool journaling(const Session& s) { return !s.marks.empty() || s.savepoints > 0; }

// Sets only the kind and part; each journal function fills the fields its kind uses.
JournalEntry newEntry(JournalEntry::Kind kind, tag_t part) {
  JournalEntry e;
  e.kind = kind;
  e.part = part;
  return e;
}

}  // namespace

// Only the first change to an object in a step adds an entry, since undo needs the state from
// before the step. A null entity is kept for an object not yet made, so undoing removes it.
void journalObject(tag_t part, tag_t object) {
  Session& s = session();
  if (!journaling(s) || !s.stepObjects.insert({part, object}).second) return;
  JournalEntry e = newEntry(JournalEntry::kObject, part);
  e.object = object;
  if (Part* p = partIn(s.model, part)) {
    auto it = p->objects.find(object);
    if (it != p->objects.end()) e.entity = std::make_shared<const Entity>(it->second);
  }
  s.journal.push_back(std::move(e));
}

void journalExpression(tag_t part, const std::string& name) {
  Session& s = session();
  if (!journaling(s) || !s.stepExpressions.insert({part, name}).second) return;
  JournalEntry e = newEntry(JournalEntry::kExpression, part);
  e.name = name;
  if (Part* p = partIn(s.model, part)) {
    auto it = p->expressions.find(name);
    if (it != p->expressions.end()) e.expression = std::make_shared<const Expression>(it->second);
  }
  s.journal.push_back(std::move(e));
}

// The instance is found by its address in part.rules, so the caller must pass a reference into
// that vector, not a copy. Example: data() at X and the rule at X + 2 give index 2. An empty list
// returns before the address arithmetic.
void journalRule(const Part& part, const RuleInstance& rule) {
  Session& s = session();
  if (!journaling(s) || part.rules.empty()) return;
  const std::ptrdiff_t at = &rule - part.rules.data();
  if (at < 0 || static_cast<std::size_t>(at) >= part.rules.size())
    throw std::logic_error("undo journal: the rule instance is not in its part");
  const std::size_t index = static_cast<std::size_t>(at);
  // One entry per place per step; a place forgotten after an insert or erase is kept again.
  if (!s.stepRules.insert({part.tag, index}).second) return;
  JournalEntry e = newEntry(JournalEntry::kRule, part.tag);
  e.index = index;
  e.rule = std::make_shared<const RuleInstance>(rule);
  s.journal.push_back(std::move(e));
}

// Call this after the instance is inserted at index: undoing erases at that index.
void journalRuleInserted(const Part& part, std::size_t index) {
  Session& s = session();
  if (!journaling(s)) return;
  JournalEntry e = newEntry(JournalEntry::kRuleInserted, part.tag);
  e.index = index;
  s.journal.push_back(std::move(e));
  // The index is marked after forgetting, since forgetting would otherwise remove it too.
  forgetRulePlaces(s, part.tag);
  // The new instance is taken back whole; later changes to it need no entry.
  s.stepRules.insert({part.tag, index});
}

// Must run before the instance leaves the list, because its copy is taken from
// part.rules.at(index).
void journalRuleErased(const Part& part, std::size_t index) {
  Session& s = session();
  if (!journaling(s)) return;
  JournalEntry e = newEntry(JournalEntry::kRuleErased, part.tag);
  e.index = index;
  e.rule = std::make_shared<const RuleInstance>(part.rules.at(index));
  s.journal.push_back(std::move(e));
  forgetRulePlaces(s, part.tag);
}

// A whole-part entry, once per step; a null whole for a part not yet made makes undo erase it.
void journalPart(tag_t part) {
  Session& s = session();
  if (!journaling(s) || !s.stepParts.insert(part).second) return;
  JournalEntry e = newEntry(JournalEntry::kPart, part);
  if (Part* p = partIn(s.model, part)) e.whole = std::make_shared<const Part>(*p);
  s.journal.push_back(std::move(e));
  // Every place in the part may now hold another instance.
  forgetRulePlaces(s, part);
}

// Unlike journalPart, it adds an entry even if the part was already kept in this step, so the part
// as it stands just before leaving is kept. It still marks the part, so a later journalPart in the
// step adds nothing.
void journalPartLeaving(tag_t part) {
  Session& s = session();
  if (!journaling(s)) return;
  s.stepParts.insert(part);
  JournalEntry e = newEntry(JournalEntry::kPart, part);
  if (Part* p = partIn(s.model, part)) e.whole = std::make_shared<const Part>(*p);
  s.journal.push_back(std::move(e));
  forgetRulePlaces(s, part);
}

// The part's fields go into a fresh Part that has only those fields set. The key enters the step
// set before the part is looked up, so a missing part adds no entry and is not tried again in this
// step.
void journalPartFields(tag_t part) {
  Session& s = session();
  if (!journaling(s) || !s.stepPartFields.insert(part).second) return;
  Part* p = partIn(s.model, part);
  if (!p) return;
  auto fields = std::make_shared<Part>();
  copyPartFields(*p, *fields);
  JournalEntry e = newEntry(JournalEntry::kPartFields, part);
  e.whole = std::move(fields);
  s.journal.push_back(std::move(e));
}

// One entry per step holds the work part, displayed part and work occurrence together.
void journalWorkParts() {
  Session& s = session();
  if (!journaling(s) || s.stepWorkParts) return;
  s.stepWorkParts = true;
  JournalEntry e = newEntry(JournalEntry::kWorkParts, NULL_TAG);
  e.workPart = s.model.workPart;
  e.displayPart = s.model.displayPart;
  e.workOccurrence = s.model.workOccurrence;
  s.journal.push_back(std::move(e));
}

std::size_t journalSize() { return session().journal.size(); }

// The mark starts at the current journal size, so undoing to it undoes every later entry. With
// checkUndoJournal set, a full copy of the model is kept to compare against after an undo. Ids
// come from a counter that only increases.
int setMark(const char* name, int visibility) {
  Session& s = session();
  UndoMark m;
  m.id = s.nextMarkId++;
  m.name = name ? name : "";
  m.visibility = visibility;
  m.journalStart = s.journal.size();
  if (s.checkUndoJournal) m.checkCopy = std::make_shared<const Model>(s.model);
  s.marks.push_back(std::move(m));
  // A new step begins: the first change to each item after the mark needs its own entry.
  clearStep(s);
  return s.marks.back().id;
}

// Undoes the entries after the mark, drops them and clears the step. The mark itself stays, so it
// can be undone to again.
void undoToMarkAt(std::size_t index) {
  Session& s = session();
  UndoMark& m = s.marks.at(index);
  undoJournal(s.model, s.journal, m.journalStart);
  indexForget();
  s.journal.resize(m.journalStart);
  // An instance a writer was replacing is whole again, as the mark had it.
  s.rulesBeingRewritten.clear();
  clearStep(s);
  if (m.checkCopy && !(*m.checkCopy == s.model))
    throw std::logic_error("undo journal: undoing to mark \"" + m.name +
                           "\" did not restore the model: " + firstDifference(*m.checkCopy, s.model));
  // Later marks are dropped only after the check passes; when the check throws they are still in
  // place.
  s.marks.resize(index + 1);
}

// Removes marks [from, to) and leaves the model as it is. Entries after a deleted mark stay and
// now belong to the step of the mark before it, so undoing to that earlier mark still undoes them.
void deleteMarks(std::size_t from, std::size_t to) {
  Session& s = session();
  s.marks.erase(s.marks.begin() + static_cast<std::ptrdiff_t>(from), s.marks.begin() + static_cast<std::ptrdiff_t>(to));
  trimJournal(s);
}

ModelSavepoint::ModelSavepoint() {
  Session& s = session();
  // rollBack undoes back to this size.
  start_ = s.journal.size();
  // The count makes journaling() true even with no mark.
  ++s.savepoints;
  // What the step kept before now is no use to this savepoint: what changes
  // from here is kept again, from its state at this point.
  clearStep(s);
}

ModelSavepoint::~ModelSavepoint() { close(); }

// open_ makes a second close do nothing. When the last savepoint closes with no mark set, the kept
// changes are dropped.
void ModelSavepoint::close() {
  if (!open_) return;
  open_ = false;
  Session& s = session();
  --s.savepoints;
  // With no mark to undo them the changes need not be kept.
  if (!journaling(s)) {
    s.journal.clear();
    clearStep(s);
  }
}

// Undoes only what was kept since this savepoint began and then closes it; the destructor's later
// close does nothing.
void ModelSavepoint::rollBack() {
  if (!open_) return;
  Session& s = session();
  undoJournal(s.model, s.journal, start_);
  indexForget();
  s.journal.resize(start_);
  clearStep(s);
  close();
}

namespace {

// Whether undoing the journal's entries from `from` on would leave the
// model as it is, judged from the entries alone: what each object,
// expression and part's fields was at the start (the oldest entry that kept
// it), and each touched part's rule instances as undoing them gives. None
// when an entry makes, removes or replaces a whole part, or names a part
// the model no longer holds: then only undoing a copy of the model tells.
// The sweep asks at every fault it fires, and a copy of a model holding
// engine meshes cost a good share of a run.
std::optional<bool> stepLeavesModel(const Session& s, std::size_t from) {
  // First pass: any whole-part entry, or an entry for a part the model no longer holds, sends the
  // caller to the copy-and-undo check.
  for (std::size_t i = from; i < s.journal.size(); ++i) {
    const JournalEntry& e = s.journal[i];
    if (e.kind == JournalEntry::kPart) return std::nullopt;
    // A kWorkParts entry has no part, so it is exempt.
    if (e.kind != JournalEntry::kWorkParts && !s.model.parts.count(e.part)) return std::nullopt;
  }
  const JournalEntry* work = nullptr;
  // Later visits overwrite earlier ones, so each map ends with what the oldest entry kept.
  // Example: one object kept at entries 3 and 7 ends with entry 3's copy. A null pointer means the
  // item did not exist then.
  std::map<std::pair<tag_t, tag_t>, const Entity*> objects;
  std::map<std::pair<tag_t, std::string>, const Expression*> expressions;
  std::map<tag_t, const Part*> fields;
  std::map<tag_t, std::vector<RuleInstance>> rules;
  // Newest first, as the undo goes: what the oldest entry kept is put back last.
  for (std::size_t i = s.journal.size(); i > from; --i) {
    const JournalEntry& e = s.journal[i - 1];
    switch (e.kind) {
      case JournalEntry::kWorkParts:
        work = &e;
        break;
      case JournalEntry::kObject:
        objects[{e.part, e.object}] = e.entity.get();
        break;
      case JournalEntry::kExpression:
        expressions[{e.part, e.name}] = e.expression.get();
        break;
      case JournalEntry::kPartFields:
        fields[e.part] = e.whole.get();
        break;
      case JournalEntry::kRule:
      case JournalEntry::kRuleInserted:
      case JournalEntry::kRuleErased: {
        auto it = rules.find(e.part);
        // Each part's list starts as it is now and gets the undo steps in the same order as
        // undoJournal, giving the list undo would leave.
        if (it == rules.end()) it = rules.emplace(e.part, s.model.parts.at(e.part).rules).first;
        undoRuleEntry(it->second, e);
        break;
      }
      default:
        break;
    }
  }
  const Model& m = s.model;
  if (work && (work->workPart != m.workPart || work->displayPart != m.displayPart ||
               work->workOccurrence != m.workOccurrence))
    return false;
  for (const auto& [key, kept] : objects) {
    const Part& p = m.parts.at(key.first);
    auto it = p.objects.find(key.second);
    // A kept object must still exist and be equal; a null one must still be absent.
    if (kept ? it == p.objects.end() || !(it->second == *kept) : it != p.objects.end()) return false;
  }
  for (const auto& [key, kept] : expressions) {
    const Part& p = m.parts.at(key.first);
    auto it = p.expressions.find(key.second);
    if (kept ? it == p.expressions.end() || !(it->second == *kept) : it != p.expressions.end()) return false;
  }
  for (const auto& [part, kept] : fields)
    if (!samePartFields(*kept, m.parts.at(part))) return false;
  for (const auto& [part, kept] : rules)
    if (!(kept == m.parts.at(part).rules)) return false;
  // Items with no entry are taken as unchanged since the mark.
  return true;
}

}  // namespace

// False when no mark exists and true when nothing was kept since the newest mark. Otherwise it
// uses the check from the entries alone, and undoes a copy of the model only when that check
// cannot decide.
bool unchangedSinceNewestMark() {
  const Session& s = session();
  if (s.marks.empty()) return false;
  const std::size_t from = s.marks.back().journalStart;
  if (s.journal.size() == from) return true;
  if (const std::optional<bool> leaves = stepLeavesModel(s, from)) return *leaves;
  Model atMark = s.model;
  undoJournal(atMark, s.journal, from);
  return atMark == s.model;
}

}  // namespace host

namespace {

// Returned when no mark has the id asked for.
constexpr int kNoMark = 610001;

// The mark's position in marks (oldest first), found by a linear search; -1 when no mark has this
// id.
int indexOf(int mark) {
  auto& marks = host::session().marks;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i].id == mark) return static_cast<int>(i);
  return -1;
}

// A nonzero code from host::fault is returned before anything changes. After undoing, the undo log
// is emptied, and the mark id is recorded when s.faultFired is set.
int undoTo(const char* call, int mark) {
  if (int rc = host::fault(call, true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  host::Session& s = host::session();
  host::undoToMarkAt(static_cast<std::size_t>(i));
  s.undoLog.clear();
  if (s.faultFired) s.marksUndoneAfterFault.push_back(mark);
  return 0;
}

}  // namespace

int UNDO_KZ_set_mark(int visibility, const char* name, int* mark) {
  // Zeroed first, so a failed call leaves 0 in *mark.
  if (mark) *mark = 0;
  if (int rc = host::fault("UNDO_KZ_set_mark", true)) return rc;
  const int id = host::setMark(name, visibility);
  if (mark) *mark = id;
  // The new step starts with an empty object log.
  host::session().undoLog.clear();
  return 0;
}

int UNDO_KZ_undo_to_mark(int mark, const char*) { return undoTo("UNDO_KZ_undo_to_mark", mark); }

int UNDO_KZ_undo_to_mark_no_status(int mark, const char*) {
  return undoTo("UNDO_KZ_undo_to_mark_no_status", mark);
}

int UNDO_KZ_delete_to_mark(int mark, const char*) {
  if (int rc = host::fault("UNDO_KZ_delete_to_mark", true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  // Removes the mark and every later one: positions i up to the end.
  host::deleteMarks(static_cast<std::size_t>(i), host::session().marks.size());
  return 0;
}

int UNDO_KZ_delete_mark(int mark, const char*) {
  if (int rc = host::fault("UNDO_KZ_delete_mark", true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  // Removes only position i; entries after it join the previous mark's step.
  host::deleteMarks(static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1);
  return 0;
}

bool UNDO_KZ_ask_mark_exist(int mark) { return indexOf(mark) >= 0; }

int UNDO_KZ_ask_next_mark(int mark) {
  int i = indexOf(mark);
  auto& marks = host::session().marks;
  // 0 when the mark is unknown or is the newest.
  if (i < 0 || i + 1 >= static_cast<int>(marks.size())) return 0;
  return marks[i + 1].id;
}

int UNDO_KZ_ask_next_mark(int mark, int visibility, int* next) {
  *next = 0;
  if (int rc = host::fault("UNDO_KZ_ask_next_mark", true)) return rc;
  int i = indexOf(mark);
  auto& marks = host::session().marks;
  // Only the mark directly after this one is looked at; a later mark with enough visibility is not
  // searched for.
  if (i >= 0 && i + 1 < static_cast<int>(marks.size()) && marks[i + 1].visibility >= visibility)
    *next = marks[i + 1].id;
  return 0;
}

int UNDO_KZ_ask_mark_name(int mark, char** name) {
  *name = nullptr;
  if (int rc = host::fault("UNDO_KZ_ask_mark_name", true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  *name = SM_string_copy(host::session().marks[i].name.c_str());
  return 0;
}

int UNDO_KZ_set_mark_importance(int mark, int importance, int* previous) {
  if (int rc = host::fault("UNDO_KZ_set_mark_importance", true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  auto& m = host::session().marks[i];
  // The old value goes out before the new one is set.
  if (previous) *previous = m.importance;
  m.importance = importance;
  return 0;
}

int UNDO_KZ_restore_mark_importance(int mark, int previous) {
  // Unlike set_mark_importance, this makes no fault check.
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  host::session().marks[i].importance = previous;
  return 0;
}

// Only sets the session's flag; this file never reads it.
void lock_undo_button() { host::session().undoLocked = 1; }
void unlock_undo_button() { host::session().undoLocked = 0; }

namespace host {
// Names oldest mark first, empty for marks set without a name.
std::vector<std::string> markNames() {
  std::vector<std::string> names;
  for (const UndoMark& m : session().marks) names.push_back(m.name);
  return names;
}
}  // namespace host

int UNDO_KZ_log_object(tag_t object) {
  if (int rc = host::fault("UNDO_KZ_log_object", true)) return rc;
  if (object == NULL_TAG) return 610002;
  // Searched linearly, so an object is added once per step.
  if (!UNDO_KZ_ask_object_logged(object)) host::session().undoLog.push_back(object);
  return 0;
}

bool UNDO_KZ_ask_object_logged(tag_t object) {
  const std::vector<tag_t>& log = host::session().undoLog;
  // A null tag is never reported as logged.
  return object != NULL_TAG && std::find(log.begin(), log.end(), object) != log.end();
}
