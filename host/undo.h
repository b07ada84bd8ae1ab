// Host undo marks. A mark keeps a copy of the model as it stood when the
// mark was set; undoing to it restores that copy exactly and drops the
// later marks, deleting a mark keeps the model as it is.
#pragma once

#include <string>
#include <vector>

// model: sets a mark; visibility 0 hides it from the user's undo list.
// Returns 0 or an error code; the mark's id goes to *mark.
int UNDO_KZ_set_mark(int visibility, const char* name, int* mark);
// model: restores the model to the mark; the mark stays, later marks go.
int UNDO_KZ_undo_to_mark(int mark, const char* name);
// model: the same, without a status-line message.
int UNDO_KZ_undo_to_mark_no_status(int mark, const char* name);
// model: deletes the mark and every later mark; the model stays.
int UNDO_KZ_delete_to_mark(int mark, const char* name);
// model: deletes only this mark; the model stays.
int UNDO_KZ_delete_mark(int mark, const char* name);
bool UNDO_KZ_ask_mark_exist(int mark);
// The mark set after this one, 0 when none.
int UNDO_KZ_ask_next_mark(int mark);
int UNDO_KZ_set_mark_importance(int mark, int importance, int* previous);
int UNDO_KZ_restore_mark_importance(int mark, int previous);
// model: keeps the user's undo button from working while a tool runs, and
// lets it work again after the run.
void lock_undo_button();
void unlock_undo_button();

namespace host {
// Names of the marks that exist, oldest first.
std::vector<std::string> markNames();
}  // namespace host
