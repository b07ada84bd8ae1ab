// Host error service: messages by code, raising, reporting, and faults.
#include "host/error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "host/session.h"

namespace {

const std::map<int, const char*>& messages() {
  static const std::map<int, const char*> m = {
      {ERROR_INTERNAL_CODE, "Internal error"},
      {600001, "Attribute id is not set"},
      {600002, "The object is not of the attribute's class"},
      {600003, "The attribute is of another type"},
      {600004, "Attribute element index out of range"},
      {600005, "Unknown object class"},
      {600006, "Objects of this class cannot be created"},
      {600007, "Not an object of the object manager"},
      {610001, "Undo mark not found"},
      {620001, "The rule engine is not initialised on the part"},
      {620002, "Rule instance not found"},
      {620003, "Rule parameter not found"},
      {620004, "The rule value is of another type"},
      {620005, "Invalid rule literal"},
      {620006, "Unknown rule class"},
      {630001, "Invalid object tag"},
      {630002, "No work part"},
      {640001, "No validation object"},
      {650001, "The file cannot be written"},
      {650002, "The file is not a saved part"},
      {650003, "The saved part's tags are already in use"},
      {650004, "The file cannot be read"},
      {660001, "The part has no vehicle coordinate system"},
      {3772101, "Invalid PRP X coordinate (L1)"},
      {3772103, "Invalid heel point X coordinate (L8)"},
      {3772105, "Invalid heel point Z coordinate (H8)"},
      {3772106, "Invalid SgRP X coordinate (L31)"},
      {3772107, "Invalid SgRP Y coordinate (W20)"},
      {3772108, "Invalid SgRP Z coordinate (H70)"},
      {3772109, "Invalid seat height (H30)"},
      {3772115, "Invalid PRP to steering wheel center length (L6)"},
      {3772123, "Invalid back angle (A40)"},
      // H-point design inputs that could not be made expressions.
      {3772104, "Invalid heel point Y coordinate (W8)"},
      {3772112, "Invalid right shoe heel point X coordinate"},
      {3772113, "Invalid right shoe heel point Y coordinate"},
      {3772114, "Invalid right shoe heel point Z coordinate"},
      {3772126, "Invalid ankle angle (A46)"},
      {3772127, "Invalid pedal plane angle (A47)"},
      {3772128, "Invalid floor plane angle (A48)"},
      {3772133, "Invalid upper leg length"},
      {3772134, "Invalid lower leg length"},
      {3772135, "Invalid lumbar support (L81)"},
      {3772136, "Invalid cushion angle (A27)"},
      {3772137, "Invalid plan view angle"},
      {3772138, "Invalid AHP to PRP lateral offset (PW14)"},
      {3772139, "Invalid adjustable variable"},
      {3772140, "Invalid second right shoe heel point X coordinate"},
      {3772141, "Invalid second right shoe heel point Y coordinate"},
      {3772142, "Invalid second right shoe heel point Z coordinate"},
      {3772143, "Invalid second right shoe floor plane angle"},
      {3772144, "Invalid left shoe heel point X coordinate"},
      {3772145, "Invalid left shoe heel point Y coordinate"},
      {3772146, "Invalid left shoe heel point Z coordinate"},
      {3772147, "Invalid left shoe floor plane angle"},
      {1050000, "Expression syntax error"},
      {1050001, "Unknown expression name"},
      {1050002, "Division by zero in expression"},
      {1050003, "Expression name already exists"},
      {1050004, "Invalid expression name"},
      {1050005, "Unknown unit in expression"},
      {1050006, "Circular expression reference"},
      {1050007, "Empty expression"},
      {1050008, "Unknown expression unit type"},
  };
  return m;
}

}  // namespace

namespace Corvane {
namespace Error {

Exception::Exception(int code, std::string message) : code_(code), message_(std::move(message)) {
  if (message_.empty()) {
    char text[133];
    if (ERROR_decode(code, text) == 0) message_ = text;
    else message_ = "Error code " + std::to_string(code);
  }
}

void Exception::report(const char* file, int line) const {
  host::record({{"exception", code_}, {"text", message_}, {"file", file ? file : ""}, {"line", line}});
}

}  // namespace Error
}  // namespace Corvane

void ERROR_raise(int code) { throw Corvane::Error::Exception(code); }

int ERROR_decode(int code, char message[133]) {
  auto it = messages().find(code);
  if (it == messages().end()) {
    message[0] = '\0';
    return 1;
  }
  std::snprintf(message, 133, "%s", it->second);
  return 0;
}

void ERROR_internal(const char* file, int line, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  host::record({{"internal_error", text}, {"file", file ? file : ""}, {"line", line}});
  throw Corvane::Error::Exception(ERROR_INTERNAL_CODE, text);
}

namespace host {

int fault(const char* call, bool returnsCode) {
  Session& s = session();
  int n = ++s.calls[call];
  for (Fault& f : s.faults) {
    if (f.call != call) continue;
    if (n < f.nth || n >= f.nth + f.times) continue;
    bool ret = f.mode == "return" || (f.mode == "auto" && returnsCode);
    if (!ret || !returnsCode) throw Corvane::Error::Exception(f.code);
    return f.code;
  }
  return 0;
}

void armFault(const Fault& f) {
  Fault armed = f;
  // nth counts from the calls made after arming.
  armed.nth += session().calls[f.call];
  session().faults.push_back(armed);
}

void clearFaults() { session().faults.clear(); }

int callCount(const char* call) {
  auto it = session().calls.find(call);
  return it == session().calls.end() ? 0 : it->second;
}

}  // namespace host
