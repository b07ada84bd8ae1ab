// Host services that make parts and place parts as components: a new part
// in a unit system, the commit of the File New dialog's builder, the older
// create-part dialog, and adding, finding and telling apart the components
// of a part.
#pragma once

#include "host/filenew.h"
#include "host/model.h"
#include "host/partload.h"

// Unit systems of a new part.
enum { HK_PART_METRIC = 1, HK_PART_ENGLISH = 2 };

// A new part is made by HK_PART_new (host/partload.h); the File New
// dialog's part by committing its builder, JAX_BUILDER_commit
// (host/filenew.h).

// Responses of the create-part dialog.
enum { HK_UI_CREATE_PART_OK = -2, HK_UI_CREATE_PART_CANCEL = -3 };
// user: the older create-part dialog: a prompt, a file name and a unit
// system. The scripted user answers {"file": NAME, "units": "mm"|"in"}
// (*response -2, *name the name in host memory, *units 1 or 2) or {"file":
// "cancel"} (*response -3, *name null). Returns 0, or an armed fault's code
// (fault name "HK_UI_create_part_dialog"), the user not asked.
// Transcript: {"create_part_dialog": prompt, "answer": a}.
[[nodiscard]] int HK_UI_create_part_dialog(const char* prompt, char** name, int* units, int* response);

// model: adds the part of `file` (loaded, or loaded now as
// BASE_open_part_quietly loads it) to `parent` as a component named
// `instance_name`, placed at `origin` with the X and Y axes `axes` (six
// values; Z their cross product); the layer and reference set are recorded
// only. Returns 0 with the component; 630001 for a parent that is no part
// or axes that are parallel or zero, 630007 for an origin or axes that are
// not finite, a file's load error, or an armed fault's code (fault name "HK_ASSEM_add_part_to_assembly"), nothing
// added. Transcript: {"add_component": instance_name, "part": name}.
[[nodiscard]] int HK_ASSEM_add_part_to_assembly(tag_t parent, const char* file, const char* refset,
                                                const char* instance_name, const double origin[3],
                                                const double axes[6], int layer, tag_t* instance,
                                                PART_load_status_s* status);
// compute: whether `part` lies below `parent`: a component of `parent`
// shows it, or shows a part below which it lies.
bool HK_ASSEM_part_is_descendant(tag_t parent, tag_t part);
// compute: the component of `parent` named `name`, 0 when none. Returns 0,
// or an armed fault's code (fault name "HK_ASSEM_ask_instance_of_name").
[[nodiscard]] int HK_ASSEM_ask_instance_of_name(tag_t parent, const char* name, tag_t* instance);

// stand-in: how the host offers a new part file: "file_new" (its File New
// dialog, the default), "templates_missing" (the File New dialog, whose part
// templates still have to be installed) or "create_part" (the older
// create-part dialog).
bool UI_uses_file_new_dialog();
bool UI_file_new_templates_missing();
