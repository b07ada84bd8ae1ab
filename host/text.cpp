// Host text lines.
#include "host/text.h"

#include <cstddef>

#include "host/memory.h"

void ZR_create_text_lines(int count, const char* const* texts, TEXT_lines_p lines) {
  // A negative count is treated as zero.
  const int n = count > 0 ? count : 0;
  lines->count = n;
  // One extra slot is allocated for the null terminator, so even an empty record gets a non-null
  // array.
  lines->lines = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<std::size_t>(n + 1)));
  // A null text is stored as an empty string.
  for (int i = 0; i < n; ++i) lines->lines[i] = SM_string_copy(texts[i] ? texts[i] : "");
  lines->lines[n] = nullptr;
}

void TEXT_free_lines(TEXT_lines_p lines) {
  if (!lines) return;
  // Null lines with a count are tolerated. Resetting both fields afterwards leaves the record
  // reading as empty.
  for (int i = 0; lines->lines && i < lines->count; ++i) SM_free(lines->lines[i]);
  SM_free(lines->lines);
  lines->lines = nullptr;
  lines->count = 0;
}
