// Host undo marks. Each change to the model after a mark keeps in the undo
// journal what it changed; undoing to a mark undoes those changes, newest
// first, so the model is exactly as it stood at the mark, and drops the
// later marks; deleting a mark keeps the model as it is.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"

// model: sets a mark; visibility 0 hides it from the user's undo list.
// Returns 0 or an error code; the mark's id goes to *mark.
[[nodiscard]] int UNDO_KZ_set_mark(int visibility, const char* name, int* mark);
// model: restores the model to the mark; the mark stays, later marks go.
[[nodiscard]] int UNDO_KZ_undo_to_mark(int mark, const char* name);
// model: the same, without a status-line message.
[[nodiscard]] int UNDO_KZ_undo_to_mark_no_status(int mark, const char* name);
// model: deletes the mark and every later mark; the model stays.
[[nodiscard]] int UNDO_KZ_delete_to_mark(int mark, const char* name);
// model: deletes only this mark; the model stays.
[[nodiscard]] int UNDO_KZ_delete_mark(int mark, const char* name);
bool UNDO_KZ_ask_mark_exist(int mark);
// The mark set after this one, 0 when none.
int UNDO_KZ_ask_next_mark(int mark);
// The mark set directly after this one, into *next, when its visibility is
// at least `visibility` (0: any mark); 0 when there is none. Returns 0, or
// an armed fault's code with *next 0.
[[nodiscard]] int UNDO_KZ_ask_next_mark(int mark, int visibility, int* next);
// A copy of the mark's name into *name; the caller frees it with SM_free.
// Returns 0, 610001 for a mark that does not exist, or an armed fault's
// code; *name is null then.
[[nodiscard]] int UNDO_KZ_ask_mark_name(int mark, char** name);
// model: makes the mark important (or not), *previous taking what it was.
// Returns 0, 610001 for a mark that does not exist, or an armed fault's
// code, the mark left as it was.
[[nodiscard]] int UNDO_KZ_set_mark_importance(int mark, int importance, int* previous);
[[nodiscard]] int UNDO_KZ_restore_mark_importance(int mark, int previous);
// model: records an object (an object-manager object's tag) in the log of
// the current undo step, the step since the newest mark, before a change to
// it; an object already logged in the step is not logged twice. Setting a
// mark begins a new step with an empty log; undoing to a mark empties it;
// deleting marks joins the later steps' logs to the step that remains.
// Returns 0, 610002 for a null tag, or an armed fault's code.
[[nodiscard]] int UNDO_KZ_log_object(tag_t object);
// Whether the object is logged in the current undo step.
bool UNDO_KZ_ask_object_logged(tag_t object);
// model: keeps the user's undo button from working while a tool runs, and
// lets it work again after the run.
void lock_undo_button();
void unlock_undo_button();
