// Host part loading and assembly context: whether a part file is loaded,
// opening and closing parts without showing them, the part-file chooser,
// switching the work part, the component load option, assembly contexts and
// the occurrence queries that linking geometry across parts needs.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"

// The outcome of opening a part: per part opened, its file and its status
// (0 opened, PART_ALREADY_OPEN when the file was loaded already, otherwise
// the load error). `failed` is set when any status is an error.
constexpr int PART_ALREADY_OPEN = 641058;
struct PART_load_status_s {
  bool failed = false;
  int n_parts = 0;
  std::vector<std::string> files;
  std::vector<int> statuses;
};

// compute: whether a part of the file is in the session: 0 not loaded, 1
// fully loaded. This host always loads a part whole, so it never answers 2
// (partially loaded). *status receives 0, or the code of an armed fault
// (fault name "PART_is_part_loaded_tol"; the result is then 0).
[[nodiscard]] int PART_is_part_loaded_tol(const char* file, int* status);
// compute: the loaded part of a file, 0 when none. A part not saved yet
// has no file and is known by its name instead.
tag_t PART_ask_part_tag(const char* file);
// compute: a part's file name in host memory (SM_free): its name while it
// has no file; also answers for a part closed in this session. Returns 0,
// or 630001 for a tag of no part.
[[nodiscard]] int PART_ask_file_name(tag_t part, char** file);
// compute: a part's file name for display, by form; form 5 is the file's
// name without folder and extension (".part.json", ".json", ".prt").
// Host memory (SM_free). Returns 0.
[[nodiscard]] int PART_file_name_for_display(const char* file, int form, char** name);

// model: loads the part of a tag that is known but not loaded (a part closed
// in this session) from its file, without making it the work or displayed
// part. Returns 0, 630001 for a tag of no known part, or the load error
// (host/internal/files.h). Fault name "PART_load_part_of_tag".
[[nodiscard]] int PART_load_part_of_tag(tag_t part);
// model: opens a part file without showing it: the work and displayed parts
// stay as they are. A file loaded already gives its part and the status
// PART_ALREADY_OPEN. A file that cannot be opened raises its load error
// (host/internal/files.h); the status then is not filled. Returns 0, or the code of
// an armed fault (fault name "BASE_open_part_quietly").
[[nodiscard]] int BASE_open_part_quietly(const char* file, tag_t* part, PART_load_status_s* status);
// model: closes a part: its objects, rule instances and stored objects
// leave the session; its file stays known by tag (PART_ask_file_name,
// PART_load_part_of_tag). Closing the work part makes the displayed part
// the work part (none when the displayed part is closed too). The two
// options are the host's (whole assembly, unload); they are recorded only.
// Transcript: {"close_part": name}. Returns 0 or 630001.
[[nodiscard]] int base_Part_Close(tag_t part, int option1, int option2);

// model: the component load option (1 load components with an assembly,
// 0 not). This host never loads component files with a part; the option is
// kept for callers that set and restore it.
int ASSY_ask_load_components();
void ASSY_set_load_components(int option);

// A filter of the part-file chooser's list of loaded parts.
typedef bool (*MENU_part_filter_f)(tag_t part, void* client);
// Responses of the part-file chooser.
enum { MENU_PART_CANCEL = 1, MENU_PART_OK = 2 };
// user: the part-file chooser. Shows the loaded parts the filter accepts and
// takes the scripted user's answer {"file": NAME}: a loaded part's name
// (one the filter accepts) gives that part's file, any other text is taken
// as a file path; {"file": "cancel"} cancels. *response is MENU_PART_OK or
// MENU_PART_CANCEL; *file the chosen file in host memory (null on cancel).
// Transcript: {"part_chooser": title, "parts": [...], "answer": ...}.
[[nodiscard]] int MENU_select_part_filename(const char* title, MENU_part_filter_f filter, void* client, char** file,
                                            int* response);

// model: makes a part or a component occurrence the work part. A component
// makes its prototype part the work part in its context; a part tag makes
// that part the work part, in the context of the displayed assembly's first
// component that shows it (none for the displayed part itself or a part
// outside the assembly); 0 makes the displayed part the work part.
// Transcript: {"work_part": name}. Returns 0 or 630001.
[[nodiscard]] int ASSY_set_work_part(tag_t partOrOccurrence);
// model: the same, quietly: without display updates and without a
// transcript event.
[[nodiscard]] int CONTEXT_set_work_part_quiet(tag_t partOrOccurrence);

// compute: whether a part is an assembly: it holds components.
bool ASSY_is_assembly(tag_t part);
// compute: the prototype of an occurrence (for a component its part), 0
// for an object that is no occurrence.
tag_t OCC_ask_prototype(tag_t occurrence);
// compute: the occurrences in a part's assembly of an object: objects whose
// prototype is `entity` lying in a component of `part` (the part's
// own components and the components below them). Host memory (SM_free),
// null when none. Returns 0 or 630001 for an unknown part.
[[nodiscard]] int OCC_ask_occs_of_entity_in_part(tag_t part, tag_t entity, int* count, tag_t** occurrences);
// compute: the transform that places a component: its rotation (the
// component's `data` when it holds 9 values, rows are the axes; otherwise
// the identity) and its translation (`pos`). Returns 0 or 630001 for an
// object that is no component. The temporary display's point mapping
// (CONTEXT_adjust_point) applies the translation only.
[[nodiscard]] int OCC_ask_transform_of_part_occ(tag_t component, double rotation[9], double translation[3]);

// An assembly context: the occurrence seen from and the occurrence (or
// object) seen.
struct XFORM_context_s {
  tag_t from = NULL_TAG;
  tag_t to = NULL_TAG;
  int option = 0;
};
// compute: a context record in host memory (XFORM_free_context). Returns 0.
[[nodiscard]] int XFORM_assy_context_parms_create(tag_t from, tag_t to, int option, XFORM_context_s** context);
void XFORM_free_context(XFORM_context_s* context);

// model: writes a note to the host's log. Transcript: {"syslog": text}.
void SYSLOG_write_note(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------------------
// New parts, the displayed part and the part dialogs of study-part
// construction. Unit systems here are the host's codes 1 metric, 2 inch.

// model: makes a loaded part the displayed part; the work part becomes that
// part too, at the top of its assembly. Transcript: {"display_part":
// name}. Returns 0, 630001 for a tag of no loaded part, or an armed
// fault's code (fault name "HK_PART_set_display_part").
[[nodiscard]] int HK_PART_set_display_part(tag_t part);
// model: a new empty part named `name` (its file name until it is saved) in
// the unit system `units`, made the displayed and work part. Transcript:
// {"new_part": name, "units": "mm"|"in"}. Returns 0; 641001 when a loaded
// part has that name already, 641002 for an empty name or a unit system
// other than 1 or 2 (nothing is made); or an armed fault's code (fault
// name "HK_PART_new").
[[nodiscard]] int HK_PART_new(const char* name, int units, tag_t* part);
// model: saves a loaded part to its file (its name while it has none), as
// savePart writes it. Returns 0, 630001 for a tag of no loaded part, 650001
// when the file cannot be written, 650007 for a part holding a number that
// is not finite, or an armed fault's code (fault name "HK_PART_save"), the
// file as it was.
[[nodiscard]] int HK_PART_save(tag_t part);
// compute: the first object of the part after `object` (tag order; NULL_TAG
// starts) of the host type, NULL_TAG after the last. Occurrences (objects
// that show an object of another part) are not the part's own and are
// skipped, except components (type 63): a component shows another part but
// is the assembly part's own instance of it, so cycling components gives
// every component the part holds. A type with subtypes answers every
// subtype.
tag_t HK_OBJ_cycle_objs_in_part(tag_t part, int type, tag_t object);

// stand-in: whether the host creates parts through its newer File New
// dialog (ZR_UTIL_file_new_dialog) rather than its older new-part dialog
// (UI_PART_display_create_dialog). Outputs "bui_Part_using_new_filenew"
// (true or false) overrides it; true by default.
bool bui_Part_using_new_filenew();
// stand-in: whether part templates must be installed before the newer File
// New dialog can run. Outputs "bui_Part_needs_templates_installed"
// overrides it; false by default.
bool bui_Part_needs_templates_installed();
// user: the older new-part dialog titled `title` for the file type (11 a
// new part; recorded only): the scripted user answers {"file": NAME,
// "units": "mm"|"in"} (units default to the in/out *units) or {"file":
// "cancel"}. On OK *response is -2, *name the name typed (host memory,
// SM_free) and *units the unit system chosen; on cancel *response is -3
// and *name null. Transcript: {"new_part_dialog": title, "answer": a}.
// Returns 0, or an armed fault's code (fault name
// "UI_PART_display_create_dialog").
[[nodiscard]] int UI_PART_display_create_dialog(const char* title, int fileType, int* units, char** name,
                                                int* response);
// user: the part-open dialog titled `title` for the file type (12 an
// existing part; recorded only): the scripted user answers {"file": PATH}
// or {"file": "cancel"}. *response -2 with *name the path (host memory), or
// -3 with *name null. Transcript: {"open_part_dialog": title, "answer": a}.
// Returns 0, or an armed fault's code (fault name
// "UI_PART_display_open_dialog").
[[nodiscard]] int UI_PART_display_open_dialog(const char* title, int fileType, char** name, int* response);

// ---------------------------------------------------------------------------
// Components of the displayed assembly. A component is an object of type
// 63 in the assembly part (host/assembly.h); its part occurrence is the
// component it lies in, NULL_TAG for the top of the assembly.

// model: adds the part of the file `partName` to the part `assembly` as a
// component named `instanceName`, placed by the 4 by 4 transform (rows;
// the rotation in the first three columns, the translation in the
// fourth). The part is opened quietly when it is not loaded (the work and
// displayed parts stay). Below the new component the assembly shows the
// part's own components with their tree and an occurrence of each of the
// part's solid bodies and of each object occurrence it holds. The reference
// set `refset` is recorded only. Transcript: {"add_component":
// instanceName, "part": partName}. Returns 0 with *instance the component;
// 630001 for an assembly that is no loaded part, 630007 for a transform
// that is not finite, 641003 for an empty file name or a part that would
// contain itself (nothing is added), the load
// error of a file that cannot be opened (host/internal/files.h), or an
// armed fault's code (fault name "ZR_EVEWIZ_add_part_to_assy").
[[nodiscard]] int ZR_EVEWIZ_add_part_to_assy(tag_t assembly, const char* partName, const char* refset,
                                             const char* instanceName, const double transform[16],
                                             tag_t* instance);
// model: removes a component from its assembly with every occurrence that
// lies under it. Transcript: {"remove_component": name}. Returns 0, 630001
// for an object that is no component, or an armed fault's code (fault
// name "ASSY_remove_component").
[[nodiscard]] int ASSY_remove_component(tag_t component);
// user: fits the view of the displayed part to what the part shows, so
// that a component just added is in sight. Transcript: {"fit_view":
// name}. Returns 0, 630001 for a tag of no loaded part, or an armed
// fault's code (fault name "ZR_EVEWIZ_adjust_view").
[[nodiscard]] int ZR_EVEWIZ_adjust_view(tag_t part);
