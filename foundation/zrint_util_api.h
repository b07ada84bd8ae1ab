// Shared helpers around host services: entering and leaving the host's
// programming interface for old-style calls, the coordinate-system dialog,
// the illustration dialog, fitting a view, deleting a dialog object with its
// builder, and the File New dialog.
#pragma once

#include <memory>

#include "host/blockui.h"
#include "host/filenew.h"
#include "host/model.h"
#include "host/om.h"

struct HK_list_s;

namespace tessun {

// Runs one release step of a destructor or an unwinding path: a host call
// there must not escape (a destructor never throws), so a failure of it is
// dropped. One step per call, so that one failed step does not skip the
// others.
template <typename F>
void releaseQuietly(F&& release) noexcept {
  try {
    release();
  } catch (...) {
  }
}

// Whether a query of a rule instance's parameter found it: 0 is found; a
// parameter the instance does not have, or not of the kind asked
// (instances of older releases lack some), reads as absent; any other code
// is a failure of the host and is raised, so that a reader never puts a
// default in place of a stored value.
bool ruleParameterFound(int rc);

// Host memory a call handed over (SM_alloc), released with SM_free when
// the holder goes -- also when an exception leaves the scope.
struct HostFree {
  void operator()(void* memory) const noexcept;
};
using HostString = std::unique_ptr<char, HostFree>;
template <typename T>
using HostArray = std::unique_ptr<T[], HostFree>;

// Host strings a call handed over as a count and an array (each string and
// the array host memory), released when the holder goes. Pass count() and
// strings() to the call while the holder is empty.
class HostStringArray {
 public:
  HostStringArray() = default;
  ~HostStringArray() { clear(); }
  HostStringArray(const HostStringArray&) = delete;
  HostStringArray& operator=(const HostStringArray&) = delete;
  int* count() { return &count_; }
  char*** strings() { return &strings_; }
  int size() const { return strings_ ? count_ : 0; }
  char** data() const { return strings_; }
  void clear() noexcept;

 private:
  int count_ = 0;
  char** strings_ = nullptr;
};

// A host object list (HK_MODL_...), deleted when the holder goes; a failed
// delete is dropped, as in every release step.
struct HostListDelete {
  void operator()(HK_list_s* list) const noexcept;
};
using HostList = std::unique_ptr<HK_list_s, HostListDelete>;

}  // namespace tessun

// Enter and leave the programming interface around old-style host calls.
void ZR_UTIL_begin_api();
void ZR_UTIL_end_api();
// Runs the old coordinate-system dialog; returns its response (3 accepted)
// or, when the host raised, the exception's code.
int ZR_UTIL_pick_csys(const char* prompt, int* option, double matrix[9], double origin[3]);
// Shows a bitmap in the modal illustration dialog; returns the dialog's result.
int ZR_UTIL_show_illustration(char* bitmap);
// The same dialog with the caller's header and title.
int ZR_UTIL_show_illustration_titled(const char* bitmap, const char* header, const char* title);
int ZR_UTIL_fit_view(tag_t view, double fraction);
void ZR_UTIL_delete_builder_object(Corvane::UICOMP_feature* dialog);
// The same for a File New dialog type object and the part builder it holds.
void ZR_UTIL_delete_builder_object(Corvane::Vestibel::FileNewUiType* fileNew);
// Runs the File New dialog. Returns the command's result (-2 accepted); the
// chosen file name (caller frees with SM_free) and unit system (1 metric,
// 2 inch) come back on acceptance, the dialog type object always.
int ZR_UTIL_file_new_dialog(const char* title, int* unitSystem, char** fileName,
                            Corvane::OM::Object** dialogType);

namespace tessun {
// Creates the part of a File New dialog type object the user accepted for
// `name`, the file name the step holds now: its builder committed, *part
// the new part, true. An object the user did not accept (its dialog
// cancelled) or accepted for another name (a name typed after it) makes
// nothing: false, *part none, and the caller makes the part of `name` its
// own way. A failed commit is raised. The object stays the caller's.
bool commitFileNew(Corvane::Vestibel::FileNewUiType* fileNew, const char* name, tag_t* part);
}  // namespace tessun
