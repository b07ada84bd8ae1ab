// Host undo marks over model snapshots.
#include "host/internal/undo.h"

#include <algorithm>
#include <utility>

#include "host/internal/session.h"

namespace {

constexpr int kNoMark = 610001;

int indexOf(int mark) {
  auto& marks = host::session().marks;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i].id == mark) return static_cast<int>(i);
  return -1;
}

int undoTo(const char* call, int mark) {
  if (int rc = host::fault(call, true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  host::Session& s = host::session();
  s.model = s.marks[i].snapshot;
  s.marks.resize(i + 1);
  s.undoLog.clear();
  if (s.faultFired) s.marksUndoneAfterFault.push_back(mark);
  return 0;
}

}  // namespace

int UNDO_KZ_set_mark(int visibility, const char* name, int* mark) {
  if (mark) *mark = 0;
  if (int rc = host::fault("UNDO_KZ_set_mark", true)) return rc;
  host::Session& s = host::session();
  host::UndoMark m;
  m.id = s.nextMarkId++;
  m.name = name ? name : "";
  m.visibility = visibility;
  m.snapshot = s.model;
  if (mark) *mark = m.id;
  s.marks.push_back(std::move(m));
  s.undoLog.clear();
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
  host::session().marks.resize(i);
  return 0;
}

int UNDO_KZ_delete_mark(int mark, const char*) {
  if (int rc = host::fault("UNDO_KZ_delete_mark", true)) return rc;
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  auto& marks = host::session().marks;
  marks.erase(marks.begin() + i);
  return 0;
}

bool UNDO_KZ_ask_mark_exist(int mark) { return indexOf(mark) >= 0; }

int UNDO_KZ_ask_next_mark(int mark) {
  int i = indexOf(mark);
  auto& marks = host::session().marks;
  if (i < 0 || i + 1 >= static_cast<int>(marks.size())) return 0;
  return marks[i + 1].id;
}

int UNDO_KZ_set_mark_importance(int mark, int importance, int* previous) {
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  auto& m = host::session().marks[i];
  if (previous) *previous = m.importance;
  m.importance = importance;
  return 0;
}

int UNDO_KZ_restore_mark_importance(int mark, int previous) {
  int i = indexOf(mark);
  if (i < 0) return kNoMark;
  host::session().marks[i].importance = previous;
  return 0;
}

void lock_undo_button() { host::session().undoLocked = 1; }
void unlock_undo_button() { host::session().undoLocked = 0; }

namespace host {
std::vector<std::string> markNames() {
  std::vector<std::string> names;
  for (const UndoMark& m : session().marks) names.push_back(m.name);
  return names;
}
}  // namespace host

int UNDO_KZ_log_object(tag_t object) {
  if (int rc = host::fault("UNDO_KZ_log_object", true)) return rc;
  if (object == NULL_TAG) return 610002;
  if (!UNDO_KZ_ask_object_logged(object)) host::session().undoLog.push_back(object);
  return 0;
}

bool UNDO_KZ_ask_object_logged(tag_t object) {
  const std::vector<tag_t>& log = host::session().undoLog;
  return object != NULL_TAG && std::find(log.begin(), log.end(), object) != log.end();
}
