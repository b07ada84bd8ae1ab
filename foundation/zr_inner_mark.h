// The scoped undo mark a writer or a computation sets inside a run: set and
// checked in one place, undone when the guarded work fails (or is never
// kept, or is scratch work), and deleted when it goes, so that no caller
// repeats the set, undo and delete calls and none leaves a mark behind.
#pragma once

#include <exception>
#include <utility>

namespace tessun {

// How a mark that cannot be set is answered. Nothing has been done under
// it yet, so the part is as it was.
enum class MarkSetFailure {
  kRaise,     // the host's code is raised
  kInternal,  // an internal error "Error from UNDO_KZ_set_mark: %d." of the source
  kReport,    // reported with the source and raised as already reported
  kGoOn,      // reported with the source; the work runs without a mark, so
              // that a failure of it has nothing to be undone to
};

class InnerMark {
 public:
  // Sets the mark `name` (visible) and, when `important`, raises its
  // importance while it is open. A mark that cannot be set is answered as
  // `onSetFailure` says, with `source` and `line` for the report.
  InnerMark(const char* name, bool important, MarkSetFailure onSetFailure, const char* source, int line);
  // The same, a mark that cannot be set raising the host's code.
  InnerMark(const char* name, bool important) : InnerMark(name, important, MarkSetFailure::kRaise, nullptr, 0) {}
  // Quietly: undoes to the mark unless the work was kept (always for
  // scratch work), and deletes the mark.
  ~InnerMark();
  InnerMark(const InnerMark&) = delete;
  InnerMark& operator=(const InnerMark&) = delete;

  // Scratch work: the end undoes to the mark even when the work went well.
  InnerMark& scratch() {
    scratch_ = true;
    return *this;
  }
  // The end deletes the mark and every later one (UNDO_KZ_delete_to_mark).
  InnerMark& deletingLaterMarks() {
    deleteTo_ = true;
    return *this;
  }
  // Undoes showing the host's status (UNDO_KZ_undo_to_mark).
  InnerMark& undoingWithStatus() {
    withStatus_ = true;
    return *this;
  }

  int id() const { return mark_; }
  const char* name() const { return name_; }
  // The guarded work is done and stays: the end only deletes the mark.
  void keep() { kept_ = true; }
  // Gives the mark its former importance back now.
  void restoreImportance();
  // Undoes the model to the mark now (the guarded work failed); returns
  // the host's code. The end does not undo again.
  int undo();
  // The end, checked: undoes as the destructor would and deletes the mark
  // when it still exists; returns the first failing code. The destructor
  // then does nothing.
  int end();

  // Runs `work` as a writer that rolls back only its own mark: a failure
  // is reported once with `source` and `line` (any exception, an unknown
  // one as an internal error), undone to the mark, and raised on as
  // already reported, with the failure's text or, `withText` false, only
  // its code. Success keeps the work.
  template <typename Work>
  void write(const char* source, int line, Work&& work, bool withText = true) {
    try {
      std::forward<Work>(work)();
    } catch (const std::exception& failure) {
      failed(failure, source, line, withText);
    }
    keep();
  }

 private:
  [[noreturn]] void failed(const std::exception& failure, const char* source, int line, bool withText);

  const char* name_;
  int mark_ = 0;
  int previous_ = 0;
  bool important_ = false;
  bool restored_ = false;
  bool kept_ = false;
  bool undone_ = false;
  bool ended_ = false;
  bool scratch_ = false;
  bool deleteTo_ = false;
  bool withStatus_ = false;
};

}  // namespace tessun
