// The emulator's own side of host/error.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include "host/error.h"

namespace host {

// Fault injection. Every host call that can fail asks here first, by its
// name, which must be one of faultPoints(). With a matching fault armed it
// either throws Corvane::Error::Exception (calls without a result code, or
// mode "throw") or returns the code for the call to return (calls that
// return a code). Returns 0 when the call should go on normally. A name the
// host does not declare is a host bug: it throws std::logic_error.
int fault(const char* call, bool returnsCode);

// The names of the host calls that can be made to fail, sorted: every name
// fault() is asked with. The table is complete when the library is loaded,
// before any session is read.
const std::vector<std::string>& faultPoints();
bool isFaultPoint(const std::string& call);
bool isFaultPoint(const char* call);
// Whether a fault point's result code is an answer and no failure: the
// call's interface has no failure but "no value" (the customer-default
// reader), so making it fail gives the caller that answer, which it must
// take as the interface says. The sweep plays such points only in its throw
// pass.
bool faultIsAnswer(const std::string& call);
// compute: of `names`, the one closest to `name` (ignoring case, by edits),
// when it is close enough to be what was meant; "" when none is.
std::string closestName(const std::string& name, const std::vector<std::string>& names);
// compute: `names` ordered by how close each is to `name` (the same measure),
// the closest first; names equally close keep their order.
std::vector<std::string> namesByCloseness(const std::string& name, std::vector<std::string> names);
// Whether a fault point's call changes nothing in the model even when it
// succeeds: a query (its name asks, gets, reads, finds or tells whether:
// `..._ask_...`, `Ask...`, `..._get_...`, `..._read_...`, `..._find_...`,
// `..._is_...`) or the
// bookkeeping of undo marks (setting one, making it important or deleting
// one; undoing to one is a change). A caller that reports its failure and goes on, with a value or
// without a mark of its own, has nothing of it to undo.
bool faultLeavesModel(const std::string& call);
// Throws std::invalid_argument for a call that is no fault point; the text
// reads "no fault point "NAME"", with the closest declared name after it
// when one is close.
void requireFaultPoint(const std::string& call);

// A fault that a session or a test arms: the call's name, the code, which
// call counts (1 = the first call after arming), how many calls fail from
// that one on, and the mode ("auto", "throw" or "return").
struct Fault {
  std::string call;
  int code = 0;
  int nth = 1;
  int times = 1;
  std::string mode = "auto";
};
// An armed fault: as it was asked for, the first call it fails counted from
// the session's start, and how many calls it has failed so far.
struct ArmedFault {
  Fault fault;
  int first = 1;
  int fired = 0;
};
// Arms a fault. Throws std::invalid_argument for a call that is no fault
// point, naming it.
void armFault(const Fault& fault);
void clearFaults();
// The armed faults that never fired, in the order they were armed.
std::vector<ArmedFault> faultsNeverFired();
// How many times a named host call was made in this session. Throws
// std::invalid_argument for a call that is no fault point.
int callCount(const char* call);

// One fault point a run reached: the host call, its occurrence counted as
// armed faults count it (1 = the first call after recording started, which
// is what `nth` means for a fault armed at that moment), whether the call
// returns a code (so "auto" makes it return one) and the mark the recorder
// was given when it was reached (the sweep passes the entry's index).
struct ReachedFaultPoint {
  std::string call;
  int nth = 1;
  bool returnsCode = false;
  int mark = 0;
};
// Starts recording every fault() call of the current session, from now on
// (the counts start again at this moment), with mark 0. Recording ends with
// the session or with stopRecordingFaultPoints.
void startRecordingFaultPoints();
// The mark given to the points reached from now on.
void markFaultPoints(int mark);
// Stops recording and returns the points reached, in the order reached.
std::vector<ReachedFaultPoint> stopRecordingFaultPoints();

}  // namespace host
