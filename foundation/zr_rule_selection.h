// A user's selection as a rule writer writes it: the objects with the smart
// collector that may stand for them, the collector dropped when the objects
// do not all lie in the work part, the objects brought into the work part
// through the edited feature's extraction table, and the two literals of
// the pair of parameters (object list and collector) that carry it.
#pragma once

#include <string>
#include <vector>

#include "host/model.h"
#include "host/rules.h"

namespace tessun {

// The objects of one selection with the collector that stands for them.
struct RuleSelection {
  std::vector<tag_t> objects;
  tag_t collector = NULL_TAG;
};

// A selection from a group's list and collector; the list is host memory
// the call takes and frees.
RuleSelection heldSelection(int count, tag_t* tags, tag_t collector);

// Objects not all in the work part cannot stand behind a collector of it:
// the collector goes to `dropped` (for the writer to log for deletion once
// its instance is written, so that a failed write leaves no deletion
// pending) and none is used. The objects join `all`, the entities of the
// extraction table.
void keepCollectorInWork(RuleSelection* selection, std::vector<tag_t>* all, std::vector<tag_t>* dropped);

// The objects through the extraction table, then as objects of the work
// part; a failure is raised with the host's code.
void mapSelection(RuleSelection* selection, DIEDES_extraction_table_p table);

// "{}" while a collector stands for the objects; else their references.
std::string selectionListText(const RuleSelection& selection);
// "{REF}" of the collector; "{}" when there is none.
std::string selectionCollectorText(const RuleSelection& selection);

// An extraction table freed with its holder.
struct ExtractionTableHold {
  ExtractionTableHold() = default;
  ExtractionTableHold(const ExtractionTableHold&) = delete;
  ExtractionTableHold& operator=(const ExtractionTableHold&) = delete;
  ~ExtractionTableHold() { DIEDES_UTILS_free_extraction_table(table); }
  DIEDES_extraction_table_p table = nullptr;
};

}  // namespace tessun
