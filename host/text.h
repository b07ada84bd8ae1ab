// Host text lines: a count and an array of texts in host memory, as the
// multi-line text fields and the rule engine's string lists hand them over.
#pragma once

struct TEXT_lines_s {
  int count = 0;
  char** lines = nullptr;  // `count` texts and a null entry after the last
};
typedef TEXT_lines_s* TEXT_lines_p;

// model: fills `lines` with copies of `count` texts (host memory); what it
// held before is not released.
void ZR_create_text_lines(int count, const char* const* texts, TEXT_lines_p lines);
// model: releases the texts and the array of a lines record and empties it.
void TEXT_free_lines(TEXT_lines_p lines);
