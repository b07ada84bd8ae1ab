// Host product-data-management integration: whether the host runs with it,
// and its item browser, where the user chooses an item of the
// product-data manager by name.
#pragma once

#include "host/model.h"

// compute: whether the product-data-management integration (its item
// browser, and item names in place of file paths) is available: exactly
// when the host runs under its product-data manager (the stand-in
// "ZR_ask_pdm_mode", false unless a session says so).
bool ZR_ask_pdm_integration_active();

// The browser's completion: its response (-2 an item was chosen, -3 the
// user cancelled) and the chosen item's name (null when cancelled; the
// host's, valid for the call only), with the caller's data.
typedef void (*PDM_browse_done_f)(int response, const char* name, void* client);

// user: the product-data manager's item browser, titled `title`, offering
// the items `filter` matches. The user chooses an item or cancels (answer
// {"pdm": NAME} or {"pdm": "cancel"}); the browser then calls `done` once,
// before it returns. Transcript: {"pdm_browser": title, "filter": f,
// "answer": a}. Returns 0; 640010 without the integration (nothing is
// shown and `done` is not called), or an armed fault's code (fault name
// "PDM_open_item_browser").
[[nodiscard]] int PDM_open_item_browser(const char* title, const char* filter, PDM_browse_done_f done, void* client);

// compute: a part name in the form the part services look parts up by.
// Under the product-data manager a command-line name "@DB/ITEM/REV"
// becomes "ITEM/REV" (as KZMGR_decode_cli_part_file decodes it); any other
// name, and every name without the integration, stays as it is. Host
// memory (SM_free). Returns 0.
[[nodiscard]] int ZR_ask_orvi_name(const char* name, char** partName);
// compute: decodes a command-line part name of the product-data manager,
// "@DB/ITEM/REV", into the item and revision "ITEM/REV" (host memory,
// SM_free). Returns 0; 640011 for a name of another form (*decoded
// null), or an armed fault's code (fault name
// "KZMGR_decode_cli_part_file").
[[nodiscard]] int KZMGR_decode_cli_part_file(const char* cliName, char** decoded);
// model: creates a new part of the product-data manager named `name` from
// a template (an empty template name and no template: the manager's
// default, a metric part), made the displayed and work part (as
// HK_PART_new, whose codes it returns when the part cannot be made). The
// flag is the manager's and recorded only. Returns 0 with *part the new
// part, or an armed fault's code (fault name
// "KZMGR_new_part_from_template").
[[nodiscard]] int KZMGR_new_part_from_template(const char* name, const char* templateName, const void* templ,
                                               bool flag, tag_t* part);

// compute: whether the product-data manager stores the part of a file
// name: this host's manager stores exactly the parts saved to files, so a
// part is stored when a file of that name exists. Returns 0 with *exists;
// or an armed fault's code (fault name "KZMGR_check_file_existence";
// *exists 0).
[[nodiscard]] int KZMGR_check_file_existence(const char* file, int* exists);
