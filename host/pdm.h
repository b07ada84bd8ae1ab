// Host product-data-management integration: whether the host runs with it,
// and its item browser, where the user chooses an item of the
// product-data manager by name.
#pragma once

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
