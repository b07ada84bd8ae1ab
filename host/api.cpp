// Host programming-interface services.
#include "host/api.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/internal/error.h"
#include "host/internal/session.h"
#include "host/ui.h"

// Keeps the run-time mode and the interface brackets in the one shared session, and backs the old
// coordinate-system dialog with the scripted dialog runner. HK_initialize and HK_terminate nest
// through apiDepth, which terminate never takes below zero, so HK_is_active stays true until every
// initialise is matched; the user-exit bracket counts without that floor. hk1630 copies option,
// origin and matrix into thirteen items and only on MT_FINISH copies the edited values back.
void UI_RTE_set_mode(int mode) { host::session().runtimeMode = mode; }
int UI_RTE_ask_mode() { return host::session().runtimeMode; }

void USER_EXIT_open(int) { ++host::session().userExitDepth; }
void USER_EXIT_close(int) { --host::session().userExitDepth; }

int HK_initialize() {
  ++host::session().apiDepth;
  return 0;
}

int HK_terminate() {
  if (host::session().apiDepth > 0) --host::session().apiDepth;
  return 0;
}

bool HK_is_active() { return host::session().apiDepth > 0; }

int hk1630(const char* prompt, int* option, double matrix[9], double origin[3]) {
  host::fault("hk1630", false);
  static const char* axes[] = {"X Axis X", "X Axis Y", "X Axis Z", "Y Axis X", "Y Axis Y",
                               "Y Axis Z", "Z Axis X", "Z Axis Y", "Z Axis Z"};
  // Item layout: 0 is the option, 1 to 3 the origin, 4 to 12 the matrix rows in order.
  std::vector<MT_item_s> items(13);
  items[0].kind = MT_INTEGER;
  items[0].label = "Option";
  items[0].ivalue = *option;
  for (int i = 0; i < 3; ++i) {
    items[1 + i].kind = MT_REAL;
    items[1 + i].label = std::string("Origin ") + "XYZ"[i];
    items[1 + i].dvalue = origin[i];
  }
  for (int i = 0; i < 9; ++i) {
    items[4 + i].kind = MT_REAL;
    items[4 + i].label = axes[i];
    items[4 + i].dvalue = matrix[i];
  }
  MT_dialog_s d;
  d.title = prompt ? prompt : "";
  d.items = items.data();
  d.count = static_cast<int>(items.size());
  int rc = mtRunDialog(&d);
  if (rc == MT_FINISH) {
    *option = items[0].ivalue;
    for (int i = 0; i < 3; ++i) origin[i] = items[1 + i].dvalue;
    for (int i = 0; i < 9; ++i) matrix[i] = items[4 + i].dvalue;
    return 3;
  }
  // Back gives 1; cancel and any other response give 2, leaving the arguments untouched.
  return rc == MT_BACK ? 1 : 2;
}

int HK_VIEW_fit_view(tag_t view, double fraction) {
  // A nonzero fault code is returned before anything is recorded.
  if (int rc = host::fault("HK_VIEW_fit_view", true)) return rc;
  char text[64];
  // The fraction is recorded at three decimals, so 0.85 is recorded as "0.850".
  std::snprintf(text, sizeof text, "%.3f", fraction);
  host::record({{"fit_view", view}, {"fraction", text}});
  return 0;
}
