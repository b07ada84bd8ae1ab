// The emulator's own side of host/undo.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/undo.h"

namespace host {
// Names of the marks that exist, oldest first.
std::vector<std::string> markNames();

// The undo journal. Every change to the model, made while a mark exists,
// first keeps here what it is about to change; a change made with no mark
// keeps nothing. A part of the model is kept once per undo step. Call the
// one that names what is changed before changing it (an object or an
// expression about to be made, changed or removed; a rule instance about to
// be changed or erased; a part about to be made, removed or replaced whole;
// a part's own fields; the work and displayed part), and journalRuleInserted
// after inserting an instance at its place.
void journalObject(tag_t part, tag_t object);
void journalExpression(tag_t part, const std::string& name);
void journalRule(const Part& part, const RuleInstance& rule);
void journalRuleInserted(const Part& part, std::size_t index);
void journalRuleErased(const Part& part, std::size_t index);
void journalPart(tag_t part);
// The same for a part about to leave the session (closed or unloaded): its
// whole copy is kept even when the step journaled the part before, so that
// what the step changed in it after that can be undone.
void journalPartLeaving(tag_t part);
void journalPartFields(tag_t part);
void journalWorkParts();
// The journal's entries: what the marks that exist keep.
std::size_t journalSize();
// Sets a mark (no fault point) and returns its id.
int setMark(const char* name, int visibility);
// Undoes the journal to the mark at this place in the list of marks, and
// drops the later marks.
void undoToMarkAt(std::size_t index);
// Deletes the marks at the places [from, to); the model stays.
void deleteMarks(std::size_t from, std::size_t to);
// Whether the model is as the newest mark keeps it.
bool unchangedSinceNewestMark();

// A call's own way back: a call that makes several changes and may fail
// half-way opens one first; rollBack takes back every change made since,
// leaving the model as the call found it, and closing it (or its end)
// keeps them. The changes go through the undo journal, which keeps them
// while a savepoint is open also with no mark set; no mark is made, so the
// user's marks and their ids are as they were.
class ModelSavepoint {
 public:
  ModelSavepoint();
  ~ModelSavepoint();
  ModelSavepoint(const ModelSavepoint&) = delete;
  ModelSavepoint& operator=(const ModelSavepoint&) = delete;
  void rollBack();

 private:
  void close();
  std::size_t start_ = 0;
  bool open_ = true;
};
}  // namespace host
