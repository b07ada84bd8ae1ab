// The scoped inner undo mark.
#include "foundation/zr_inner_mark.h"

#include "foundation/zr_wiz_transaction.h"
#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/undo.h"

namespace tessun {

InnerMark::InnerMark(const char* name, bool important, MarkSetFailure onSetFailure, const char* source, int line)
    : name_(name) {
  // A mark that cannot be set, or made important, guards nothing: nothing
  // has been written yet, so the failure is answered as the caller asks.
  auto fail = [&](int rc, const char* call) {
    ended_ = true;
    mark_ = 0;
    switch (onSetFailure) {
      case MarkSetFailure::kRaise:
        ERROR_raise(rc);
      case MarkSetFailure::kInternal:
        ERROR_internal(source, line, "Error from %s: %d.", call, rc);
      case MarkSetFailure::kReport:
        Corvane::Error::Exception(rc).report(source, line);
        throw ReportedFailure(rc);
      case MarkSetFailure::kGoOn:
        Corvane::Error::Exception(rc).report(source, line);
        return;
    }
  };
  if (const int rc = UNDO_KZ_set_mark(1, name_, &mark_)) {
    fail(rc, "UNDO_KZ_set_mark");
    return;
  }
  if (!important) return;
  if (const int rc = UNDO_KZ_set_mark_importance(mark_, 1, &previous_)) {
    // The mark goes again on the way out; its own failure adds nothing.
    releaseQuietly([this] { (void)UNDO_KZ_delete_mark(mark_, name_); });
    fail(rc, "UNDO_KZ_set_mark_importance");
    return;
  }
  important_ = true;
}

InnerMark::~InnerMark() {
  if (ended_) return;
  releaseQuietly([this] { restoreImportance(); });
  if ((scratch_ || !kept_) && !undone_) releaseQuietly([this] { undo(); });
  releaseQuietly([this] {
    if (!UNDO_KZ_ask_mark_exist(mark_)) return;
    // A release step on the way out: its failure is dropped.
    if (deleteTo_)
      (void)UNDO_KZ_delete_to_mark(mark_, name_);
    else
      (void)UNDO_KZ_delete_mark(mark_, name_);
  });
}

void InnerMark::restoreImportance() {
  if (!important_ || restored_) return;
  restored_ = true;
  if (int rc = UNDO_KZ_restore_mark_importance(mark_, previous_)) ERROR_raise(rc);
}

int InnerMark::undo() {
  undone_ = true;
  // Without a mark (one that could not be set) there is nothing to undo to.
  if (mark_ == 0) return 0;
  return withStatus_ ? UNDO_KZ_undo_to_mark(mark_, name_) : UNDO_KZ_undo_to_mark_no_status(mark_, name_);
}

int InnerMark::end() {
  if (ended_) return 0;
  ended_ = true;
  restoreImportance();
  int first = 0;
  if ((scratch_ || !kept_) && !undone_) first = undo();
  if (UNDO_KZ_ask_mark_exist(mark_)) {
    const int rc = deleteTo_ ? UNDO_KZ_delete_to_mark(mark_, name_) : UNDO_KZ_delete_mark(mark_, name_);
    if (first == 0) first = rc;
  }
  return first;
}

void InnerMark::failed(const std::exception& failure, const char* source, int line, bool withText) {
  const int code = reportRunFailure(failure, source, line);
  undo();
  if (withText) throw ReportedFailure(code, failure.what());
  throw ReportedFailure(code);
}

}  // namespace tessun
