// Host error service: the exception every failing host call raises, the
// raise/decode helpers, and the fault injection that lets a session or a
// test make any named host call fail.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace Corvane {
namespace Error {

// A host failure carrying a numeric code. Plug-in entry points catch it,
// hand their own source file name and line to report(), and decide about undo.
class Exception : public std::exception {
 public:
  explicit Exception(int code, std::string message = std::string());
  int askCode() const { return code_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // Records the failure with the reporter's source name and line (user).
  // Transcript: {"exception": code, "text": message, "file": f, "line": n}.
  void report(const char* file, int line) const;

 private:
  int code_;
  std::string message_;
};

}  // namespace Error
}  // namespace Corvane

// The code the plug-in uses to say "already reported, do not undo".
constexpr int ERROR_NO_UNDO_CODE = 900000;
// The code of internal errors raised through ERROR_internal.
constexpr int ERROR_INTERNAL_CODE = 3;

// model: raises Corvane::Error::Exception with the code.
[[noreturn]] void ERROR_raise(int code);
// compute: writes the host's message for a code (at most 132 characters).
// Returns 0 when the host knows the code, non-zero otherwise.
int ERROR_decode(int code, char message[133]);
// model: raises an internal error whose message is the formatted text.
[[noreturn]] void ERROR_internal(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// model: registers a debug token of a feature (the host's switch for a
// feature's diagnostic output). This host records the token in the session
// (host::session().debugTokens, each token once) and changes nothing else.
// Returns 0 or an armed fault's code.
[[nodiscard]] int DEBUG_register_token(const char* token);
