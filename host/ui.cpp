// Host user-interface toolkit over the scripted user.
#include "host/internal/ui.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/internal/error.h"
#include "host/internal/point.h"
#include "host/internal/rules.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/internal/wizard.h"
#include "host/memory.h"

namespace {

const char* kindName(int kind) {
  switch (kind) {
    case MT_LABEL: return "label";
    case MT_SEPARATOR: return "separator";
    case MT_TOGGLE: return "toggle";
    case MT_INTEGER: return "integer";
    case MT_REAL: return "real";
    case MT_TEXT: return "text";
    case MT_OPTION_MENU: return "option";
    case MT_RADIO_BOX: return "radio";
    case MT_LIST: return "list";
    case MT_BUTTON: return "button";
    case MT_SELECTION: return "selection";
    case MT_SCALE: return "slider";
    case MT_BEGIN_GROUP: return "group";
    case MT_END_GROUP: return "end_group";
    case MT_BITMAP: return "bitmap";
    case MT_CLOSE: return "close";
    case MT_MULTI_TEXT: return "multi_text";
    default: return "item";
  }
}

bool settable(int kind) {
  return kind != MT_LABEL && kind != MT_SEPARATOR && kind != MT_CLOSE && kind != MT_BEGIN_GROUP &&
         kind != MT_END_GROUP;
}

nlohmann::json itemValue(const MT_item_s& it) {
  switch (it.kind) {
    case MT_TOGGLE: return it.ivalue != 0;
    case MT_INTEGER: return it.ivalue;
    case MT_REAL: return it.dvalue;
    case MT_SCALE: return it.dvalue;
    case MT_TEXT: return it.text;
    case MT_MULTI_TEXT: return it.lines;
    case MT_OPTION_MENU:
    case MT_RADIO_BOX:
    case MT_LIST:
      if (it.multiple) {
        nlohmann::json texts = nlohmann::json::array();
        for (int i : it.picked)
          if (i >= 0 && i < static_cast<int>(it.choices.size())) texts.push_back(it.choices[i]);
        return texts;
      }
      if (it.ivalue >= 0 && it.ivalue < static_cast<int>(it.choices.size())) return it.choices[it.ivalue];
      return nullptr;
    default: return nullptr;
  }
}

nlohmann::json itemsJson(const MT_dialog_s& d) {
  std::vector<std::string> names = host::itemNames(d.items, d.count);
  nlohmann::json arr = nlohmann::json::array();
  for (int i = 0; i < d.count; ++i) {
    const MT_item_s& it = d.items[i];
    nlohmann::json j = {{"kind", kindName(it.kind)}};
    if (!names[i].empty()) j["name"] = names[i];
    if (!it.label.empty() && (it.kind == MT_LABEL || names[i] != it.label)) j["text"] = it.label;
    nlohmann::json v = itemValue(it);
    if (!v.is_null()) j["value"] = v;
    if (!it.choices.empty()) j["choices"] = it.choices;
    if (!it.choicePictures.empty()) j["pictures"] = it.choicePictures;
    if (it.row >= 0) j["row"] = it.row;
    if (it.kind == MT_TOGGLE && !it.bitmap.empty()) j["picture"] = it.bitmap;
    if (it.kind == MT_SCALE && (!it.lowLabel.empty() || !it.highLabel.empty()))
      j["ends"] = {it.lowLabel, it.highLabel};
    if (it.kind == MT_SCALE && it.decimals >= 0) j["decimals"] = it.decimals;
    if (!it.sensitive) j["sensitive"] = false;
    if (!it.insensitiveChoices.empty()) j["insensitive_choices"] = it.insensitiveChoices;
    if (!it.visible) j["visible"] = false;
    arr.push_back(std::move(j));
  }
  return arr;
}

[[noreturn]] void fail(const MT_dialog_s& d, const std::string& what) {
  throw host::ScriptError("dialog \"" + d.title + "\": " + what);
}

int resolveItem(const MT_dialog_s& d, const std::string& name);

// What differs between the items an answer expects and those shown: ""
// when every named item shows its expected value (numbers by value).
std::string shownDiffers(const MT_dialog_s& d, const nlohmann::ordered_json& expected) {
  for (const auto& [name, value] : expected.items()) {
    const nlohmann::json shown = itemValue(d.items[resolveItem(d, name)]);
    const bool same = shown.is_number() && value.is_number() ? shown.get<double>() == value.get<double>()
                                                             : shown == nlohmann::json(value);
    if (!same) return "item \"" + name + "\" shows " + shown.dump() + ", expected " + value.dump();
  }
  return std::string();
}

int resolveItem(const MT_dialog_s& d, const std::string& name) {
  std::vector<std::string> names = host::itemNames(d.items, d.count);
  if (!name.empty() && name[0] == '@') {
    int n = std::atoi(name.c_str() + 1);
    int first = 0;
    for (int i = 0; i < d.count; ++i)
      if (d.items[i].intro) first = i + 1;
    int idx = first + n;
    if (n < 0 || idx >= d.count) fail(d, "no item " + name);
    return idx;
  }
  for (int i = 0; i < d.count; ++i)
    if (names[i] == name) return i;
  fail(d, "no item named \"" + name + "\"");
}

// The number an answer gives a numeric field: a JSON number, or a text
// that is one whole (blanks around it allowed); false for anything else and
// for a number that is not finite.
bool numberOf(const nlohmann::ordered_json& value, double* out) {
  double v = 0;
  if (value.is_number()) {
    v = value.get<double>();
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const char* start = text.c_str();
    char* end = nullptr;
    v = std::strtod(start, &end);
    if (end == start) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
  } else {
    return false;
  }
  if (!std::isfinite(v)) return false;
  *out = v;
  return true;
}

// What a person cannot do in the dialog: the answer is refused.
[[noreturn]] void refuse(const MT_dialog_s& d, const std::string& what) {
  throw host::RefusedAnswer("dialog \"" + d.title + "\": " + what);
}

// Refuses an answer that reaches an item the user cannot reach.
void requireAvailable(const MT_dialog_s& d, int idx, const std::string& what) {
  const std::string why = host::itemUnavailable(d, idx);
  if (!why.empty()) refuse(d, what + " " + why);
}

void setItem(MT_dialog_s& d, int idx, const nlohmann::ordered_json& value, const std::string& name) {
  MT_item_s& it = d.items[idx];
  requireAvailable(d, idx, "item \"" + name + "\"");
  switch (it.kind) {
    case MT_TOGGLE:
      if (!value.is_boolean()) fail(d, "toggle \"" + name + "\" takes true or false");
      it.ivalue = value.get<bool>() ? 1 : 0;
      break;
    case MT_INTEGER: {
      // The field takes what a user can type into it: a whole number within
      // its range, never text that is cut down to its leading digits.
      double v = 0;
      if (!numberOf(value, &v) || v != std::floor(v) || v < INT_MIN || v > INT_MAX)
        fail(d, "integer \"" + name + "\" takes a whole number");
      it.ivalue = static_cast<int>(v);
      break;
    }
    case MT_REAL:
      // A real field takes a finite number only: "1e999" or "abc" is no value.
      if (!numberOf(value, &it.dvalue)) fail(d, "real \"" + name + "\" takes a finite number");
      break;
    case MT_SCALE: {
      double v = 0;
      if (!numberOf(value, &v)) fail(d, "slider \"" + name + "\" takes a finite number");
      if (v < it.low || v > it.high) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", it.low, it.high);
        fail(d, "slider \"" + name + "\" runs from " + range);
      }
      it.dvalue = v;
      break;
    }
    case MT_TEXT:
      it.text = value.is_string() ? value.get<std::string>() : value.dump();
      break;
    case MT_MULTI_TEXT: {
      // The whole box as the user leaves it: one text per line.
      std::vector<std::string> lines;
      if (value.is_array())
        for (const auto& line : value) {
          if (!line.is_string() || line.get<std::string>().find('\n') != std::string::npos) break;
          lines.push_back(line.get<std::string>());
        }
      if (!value.is_array() || lines.size() != value.size())
        fail(d, "multi-line text \"" + name + "\" takes a list of lines, each a text without line feeds");
      it.lines = std::move(lines);
      break;
    }
    case MT_OPTION_MENU:
    case MT_RADIO_BOX:
    case MT_LIST: {
      if (it.multiple) {
        // The entries the user leaves selected, each one of the list's.
        std::set<int> picked;
        std::vector<std::string> chosen;
        if (value.is_array()) {
          for (const auto& v : value) chosen.push_back(v.is_string() ? v.get<std::string>() : v.dump());
        } else {
          chosen.push_back(value.is_string() ? value.get<std::string>() : value.dump());
        }
        for (const std::string& choice : chosen) {
          auto at = std::find(it.choices.begin(), it.choices.end(), choice);
          if (at == it.choices.end()) fail(d, "\"" + name + "\" has no choice \"" + choice + "\"");
          picked.insert(static_cast<int>(at - it.choices.begin()));
        }
        // An entry the dialog made unavailable keeps its state: the user
        // can neither choose it nor take it out.
        for (int c : it.insensitiveChoices) {
          const bool was = std::count(it.picked.begin(), it.picked.end(), c) != 0;
          if (was != (picked.count(c) != 0) && c >= 0 && c < static_cast<int>(it.choices.size()))
            refuse(d, "choice \"" + it.choices[c] + "\" of \"" + name + "\" is not sensitive");
        }
        it.picked.assign(picked.begin(), picked.end());
        break;
      }
      std::string choice = value.is_string() ? value.get<std::string>() : value.dump();
      int found = -1;
      for (std::size_t c = 0; c < it.choices.size(); ++c)
        if (it.choices[c] == choice) found = static_cast<int>(c);
      if (found < 0) fail(d, "\"" + name + "\" has no choice \"" + choice + "\"");
      if (std::count(it.insensitiveChoices.begin(), it.insensitiveChoices.end(), found))
        refuse(d, "choice \"" + choice + "\" of \"" + name + "\" is not sensitive");
      it.ivalue = found;
      break;
    }
    default:
      fail(d, "item \"" + name + "\" takes no value");
  }
  if (it.valueChanged) it.valueChanged(&d, idx, it.valueClient);
  // Setting a toggle is the user's click on it: it activates the toggle too.
  if (it.kind == MT_TOGGLE && it.activate && d.running) it.activate(&d, idx, it.activateClient);
}

void press(MT_dialog_s& d, const std::string& label) {
  // A button answers to its label or, where labels repeat, to its name
  // ("Label#2" for the second button of that label).
  std::vector<std::string> names = host::itemNames(d.items, d.count);
  for (int i = 0; i < d.count; ++i) {
    MT_item_s& it = d.items[i];
    if (it.kind != MT_BUTTON || (it.label != label && names[i] != label)) continue;
    if (!host::itemUnavailable(d, i).empty()) refuse(d, "button \"" + label + "\" is not available");
    if (it.activate) it.activate(&d, i, it.activateClient);
    else mtEndEventLoop(&d, i);
    return;
  }
  fail(d, "no button \"" + label + "\"");
}

// Enter in a text or numeric field: the field's activation callback runs,
// as when the user presses Enter there.
void enterItem(MT_dialog_s& d, const std::string& name) {
  const int idx = resolveItem(d, name);
  MT_item_s& it = d.items[idx];
  if (it.kind != MT_TEXT && it.kind != MT_INTEGER && it.kind != MT_REAL)
    fail(d, "item \"" + name + "\" takes no Enter");
  if (!host::itemUnavailable(d, idx).empty()) refuse(d, "item \"" + name + "\" is not available");
  if (it.activate) it.activate(&d, idx, it.activateClient);
}

// The user clicks into a field: its focus callback runs. Only a field the
// user can reach takes the focus.
void focusItem(MT_dialog_s& d, const std::string& name) {
  const int idx = resolveItem(d, name);
  MT_item_s& it = d.items[idx];
  if (it.kind != MT_TEXT && it.kind != MT_INTEGER && it.kind != MT_REAL && it.kind != MT_MULTI_TEXT)
    fail(d, "item \"" + name + "\" takes no focus");
  if (!host::itemUnavailable(d, idx).empty()) refuse(d, "item \"" + name + "\" is not available");
  if (it.focus) it.focus(&d, idx, it.focusClient);
}

// Whether the button an action presses can be pressed now: a step's Next,
// Back or Finish, or a visible and sensitive button of the label. An action
// the dialog has no button for counts as available (it fails as it acts).
bool actionAvailable(const MT_dialog_s& d, const std::string& action) {
  if (action.rfind("press:", 0) == 0) {
    const std::string label = action.substr(6);
    std::vector<std::string> names = host::itemNames(d.items, d.count);
    for (int i = 0; i < d.count; ++i) {
      const MT_item_s& it = d.items[i];
      if (it.kind == MT_BUTTON && (it.label == label || names[i] == label)) return host::itemUnavailable(d, i).empty();
    }
    return true;
  }
  if (!d.step) return true;
  if (action == "next") return d.nextEnabled;
  if (action == "back") return d.backEnabled;
  if (action == "finish" || action == "ok") return d.finishOffered && d.finishEnabled;
  return true;
}

void act(MT_dialog_s& d, const std::string& action) {
  static const std::map<std::string, int> codes = {
      {"next", MT_NEXT}, {"back", MT_BACK}, {"finish", MT_FINISH}, {"ok", MT_FINISH}, {"cancel", MT_CANCEL}};
  if (action.rfind("press:", 0) == 0) {
    press(d, action.substr(6));
    return;
  }
  auto it = codes.find(action);
  if (it == codes.end())
    fail(d, "unknown action \"" + action + "\" (an answer does next, back, finish, ok, cancel or press:LABEL)");
  if (!actionAvailable(d, action))
    fail(d, std::string(it->second == MT_NEXT ? "Next" : it->second == MT_BACK ? "Back" : "Finish") +
                " is not available");
  if (it->second == MT_FINISH && d.okCheck && !d.okCheck(&d, d.okClient)) return;
  mtEndEventLoop(&d, it->second);
}

std::vector<std::string> toLines(const char* const* lines, int count) {
  std::vector<std::string> v;
  for (int i = 0; i < count; ++i) v.push_back(lines[i] ? lines[i] : "");
  return v;
}

}  // namespace

int mtRunDialog(MT_dialog_s* d) {
  d->running = true;
  d->result = 0;
  for (auto& pc : d->postConstructors) pc.first(d, pc.second);
  const std::string group =
      d->step && d->step->askGroup() ? std::string(d->step->askGroup()->askLabel()) : std::string();
  while (d->running) {
    nlohmann::json shown = itemsJson(*d);
    // A step dialog's event carries its group, so that an answer can name it.
    auto event = [&](nlohmann::json fields) {
      nlohmann::json e = {{"dialog", d->title}};
      if (!group.empty()) e["group"] = group;
      for (auto& [k, v] : fields.items()) e[k] = std::move(v);
      return e;
    };
    nlohmann::ordered_json a;
    try {
      a = host::user().take("dialog", d->title, group);
    } catch (const host::ScriptError&) {
      // The transcript shows the dialog the script did not expect, with its
      // items, so that the next answer can be written from it.
      host::record(event({{"items", shown}, {"answer", nullptr}}));
      throw;
    }
    try {
      // What the answer expects the dialog to show. A script's mismatch is
      // its error; the sweep's user, whose run took another road, gives up.
      if (a.contains("expect")) {
        std::string wrong = shownDiffers(*d, a["expect"]);
        if (!wrong.empty() && host::user().sweep) {
          a = {{"dialog", d->title}, {"do", "cancel"}, {"gave_up", true}};
        } else if (!wrong.empty()) {
          fail(*d, wrong);
        }
      }
      // Whether the step's Next button is available, as the answer expects.
      if (a.contains("next_available") && d->nextEnabled != a["next_available"].get<bool>()) {
        const std::string wrong = d->nextEnabled ? "Next is available" : "Next is not available";
        if (host::user().sweep) a = {{"dialog", d->title}, {"do", "cancel"}, {"gave_up", true}};
        else fail(*d, wrong + ", expected otherwise");
      }
      // And its Finish button.
      const bool finish = actionAvailable(*d, "finish");
      if (a.contains("finish_available") && finish != a["finish_available"].get<bool>()) {
        const std::string wrong = finish ? "Finish is available" : "Finish is not available";
        if (host::user().sweep) a = {{"dialog", d->title}, {"do", "cancel"}, {"gave_up", true}};
        else fail(*d, wrong + ", expected otherwise");
      }
      if (a.contains("set")) {
        for (auto& [name, value] : a["set"].items()) {
          setItem(*d, resolveItem(*d, name), value, name);
          if (!d->running) break;
        }
      }
      // Enter pressed in a field, after the values were typed.
      if (d->running && a.contains("enter")) {
        if (!a["enter"].is_string()) fail(*d, "\"enter\" must be a text");
        enterItem(*d, a["enter"].get<std::string>());
      }
      // The field the user clicks into, once the values are typed: a pick
      // that follows goes to its row.
      if (d->running && a.contains("focus")) focusItem(*d, a["focus"].get<std::string>());
      if (d->running && a.contains("pick"))
        host::pickPoint(d, a["pick"], a.contains("gesture") ? nlohmann::json(a["gesture"]) : nlohmann::json());
      // A user takes objects out of a selection before picking new ones.
      if (d->running && a.contains("deselect")) host::deselectObjects(d, a["deselect"]);
      if (d->running && a.contains("select")) host::pickObjects(d, a["select"]);
      // A group the road the run took left unavailable: the sweep's user
      // gives up rather than enter it.
      if (d->running && a.contains("navigator") && host::user().sweep &&
          !host::navigatorChoiceAvailable(d, a["navigator"]))
        a = {{"dialog", d->title}, {"do", "cancel"}, {"gave_up", true}};
      if (d->running && a.contains("navigator")) host::chooseNavigatorAction(d, a["navigator"]);
      // A button the road the run took left unavailable: the sweep's user
      // gives up.
      if (d->running && a.contains("do") && host::user().sweep &&
          !actionAvailable(*d, a["do"].get<std::string>()))
        a = {{"dialog", d->title}, {"do", "cancel"}, {"gave_up", true}};
      if (d->running && a.contains("do")) act(*d, a["do"].get<std::string>());
    } catch (const host::RefusedAnswer& e) {
      // What a person cannot do: the sweep's user, whose run took another
      // road, gives up and cancels the dialog.
      if (!host::user().sweep) {
        host::record(event({{"items", itemsJson(*d)}, {"answer", a}, {"error", e.what()}}));
        throw;
      }
      a = {{"dialog", d->title}, {"do", "cancel"}, {"gave_up", true}, {"refused", e.what()}};
      if (d->running) act(*d, "cancel");
    } catch (const host::ScriptError& e) {
      // The dialog as the answer left it, so the failing answer can be mended.
      host::record(event({{"items", itemsJson(*d)}, {"answer", a}, {"error", e.what()}}));
      throw;
    }
    // The items go to the transcript as they are, not copied: the next
    // round shows them afresh.
    host::record(event({{"items", std::move(shown)}, {"answer", a}, {"result", d->result}}));
  }
  for (auto& dt : d->destructors) {
    DLG_cb_data_s cb{d};
    dt.first(&cb, dt.second, KZUI_item_destruct_cb_t{0});
  }
  for (int i = 0; i < d->count; ++i)
    if (d->items[i].kind == MT_CLOSE && d->items[i].bound) *d->items[i].bound = d->result;
  return d->result;
}

int mtExtendedDialog(const char* header, const char* title, MT_item_s* items, int count) {
  MT_dialog_s d;
  d.title = title ? title : "";
  d.items = items;
  d.count = count;
  return mtRunExtendedDialog(header, &d);
}

int mtRunExtendedDialog(const char* header, MT_dialog_s* dialog) {
  host::record({{"header", header ? header : ""}, {"title", dialog->title}});
  return mtRunDialog(dialog);
}

void mtEndEventLoop(MT_dialog_p dialog, int result) {
  if (!dialog) return;
  dialog->result = result;
  dialog->running = false;
}

MT_item_s* mtAskItem(MT_dialog_p d, int item) {
  if (!d || item < 0 || item >= d->count) return nullptr;
  return &d->items[item];
}

void mtChangeItemSensitivity(MT_dialog_p d, int item, bool sensitive) {
  if (MT_item_s* it = mtAskItem(d, item)) it->sensitive = sensitive;
}

void mtChangeItemVisibility(MT_dialog_p d, int item, bool visible) {
  if (MT_item_s* it = mtAskItem(d, item)) it->visible = visible;
}

void mtChangeItemLabel(MT_dialog_p d, int item, const char* label) {
  if (MT_item_s* it = mtAskItem(d, item)) it->label = label ? label : "";
}

void addMtLabel(MT_item_s* items, int index, const char* text) {
  items[index] = MT_item_s();
  items[index].kind = MT_LABEL;
  items[index].label = text ? text : "";
}

namespace {

// Shows a message dialog to the scripted user and records it. `extra` adds
// fields to the transcript event; `answer` receives the answer taken (null
// when the lenient or giving-up user made one up).
int showMessage(const char* kind, const char* title, const char* const* lines, int count,
                const char* const* buttons, int numButtons, int defaultButton, const nlohmann::json& extra,
                nlohmann::ordered_json* answer) {
  std::string t = title ? title : "";
  std::vector<std::string> bs = toLines(buttons, numButtons);
  nlohmann::json event = {{"message", t}, {"kind", kind}, {"lines", toLines(lines, count)}, {"buttons", bs}};
  event.update(extra);
  nlohmann::ordered_json a;
  try {
    a = host::user().take("message", t);
    // Only a user-controlled message has the box "switch_off" ticks.
    if (!a.is_null())
      host::requireAnswerKeys(a, std::string(kind) == "user controlled" ? "user-controlled message" : "message",
                              "message \"" + t + "\"");
  } catch (const host::ScriptError&) {
    event["press"] = nullptr;
    host::record(event);
    throw;
  }
  int pressed = defaultButton;
  if (a.is_null()) {
    event[host::user().sweep ? "gave_up" : "lenient"] = true;
  } else {
    std::string label = a.value("press", bs.empty() ? std::string() : bs[defaultButton]);
    pressed = -1;
    for (std::size_t i = 0; i < bs.size(); ++i)
      if (bs[i] == label) pressed = static_cast<int>(i);
    if (pressed < 0) {
      host::record(event);
      throw host::ScriptError("message \"" + t + "\" has no button \"" + label + "\"");
    }
  }
  event["press"] = bs.empty() ? "" : bs[pressed];
  if (answer) {
    *answer = a;
    if (!a.is_null() && a.contains("switch_off")) event["switch_off"] = a["switch_off"];
  }
  host::record(event);
  return pressed;
}

}  // namespace

int mtMessageDialog(const char* kind, const char* title, const char* const* lines, int count,
                    const char* const* buttons, int numButtons, int defaultButton) {
  return showMessage(kind, title, lines, count, buttons, numButtons, defaultButton, nlohmann::json::object(),
                     nullptr);
}

namespace {

// A user-controlled message with its buttons: the pressed button's index, or
// -1 when the message is switched off under its key.
int showUserControlled(const char* key, const char* title, const char* text, const char* const* buttons,
                       int numButtons, int defaultButton) {
  const std::string k = key ? key : "";
  auto& off = host::session().messagesSwitchedOff;
  if (off.count(k)) {
    host::record({{"message_switched_off", k}, {"title", title ? title : ""}});
    return -1;
  }
  const char* lines[] = {text ? text : ""};
  nlohmann::ordered_json a;
  const int pressed = showMessage("user controlled", title, lines, 1, buttons, numButtons, defaultButton,
                                  {{"key", k}}, &a);
  if (a.is_object() && a.value("switch_off", false)) off.insert(k);
  return pressed;
}

}  // namespace

int mtUserControlledMessage(const char* key, const char* title, const char* text) {
  static const char* ok[] = {"OK"};
  return showUserControlled(key, title, text, ok, 1, 0) < 0 ? 1 : 0;
}

int mtUserControlledQuestion(const char* key, const char* title, const char* text, const char* const* buttons,
                             int numButtons, int defaultButton) {
  const int pressed = showUserControlled(key, title, text, buttons, numButtons, defaultButton);
  return pressed < 0 ? defaultButton : pressed;
}

int mtWarningDialog(const char* title, const char* const* lines, int count) {
  static const char* ok[] = {"OK"};
  return mtMessageDialog("warning", title, lines, count, ok, 1, 0);
}

int mtErrorDialog(const char* title, const char* const* lines, int count) {
  static const char* ok[] = {"OK"};
  return mtMessageDialog("error", title, lines, count, ok, 1, 0);
}

int mtInformationDialog(const char* title, const char* const* lines, int count) {
  static const char* ok[] = {"OK"};
  return mtMessageDialog("information", title, lines, count, ok, 1, 0);
}

int mtQuestionDialog(const char* title, const char* const* lines, int count, const char* const* buttons,
                     int numButtons, int defaultButton) {
  return mtMessageDialog("question", title, lines, count, buttons, numButtons, defaultButton);
}

void mtStatusArea(const char* text) {
  host::session().status = text ? text : "";
  host::record({{"status", host::session().status}});
}

void mtPromptArea(const char* text) {
  host::session().prompt = text ? text : "";
  host::record({{"prompt", host::session().prompt}});
}

void mtClearStatusArea() { host::session().status.clear(); }

void MT_set_working_indicator(bool on) {
  if (host::session().working == on) return;
  host::session().working = on;
  host::record({{"working", on}});
}

void LW_write_line(const char* text) {
  host::Session& s = host::session();
  s.listingOpen = true;
  const std::string t = text ? text : "";
  if (s.listingLineOpen && !s.listing.empty()) s.listing.back() += t;
  else s.listing.push_back(t);
  s.listingLineOpen = false;
  host::record({{"listing", s.listing.back()}});
}

bool LW_ask_window_open() { return host::session().listingOpen; }

void LW_open_window() { host::session().listingOpen = true; }

void LW_close_window() {
  auto& s = host::session();
  // A line left open is complete now.
  if (s.listingLineOpen && !s.listing.empty()) host::record({{"listing", s.listing.back()}});
  s.listingOpen = false;
  s.listingLineOpen = false;
}

void HK_UI_open_listing_window() { LW_open_window(); }

void HK_UI_write_listing_window(const char* text) { LW_write_text(text); }

void LW_write_text(const char* text) {
  host::Session& s = host::session();
  s.listingOpen = true;
  const std::string t = text ? text : "";
  std::size_t start = 0;
  while (start <= t.size()) {
    const std::size_t end = t.find('\n', start);
    const std::string piece = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (s.listingLineOpen && !s.listing.empty()) s.listing.back() += piece;
    else if (!piece.empty() || end != std::string::npos) s.listing.push_back(piece);
    if (end == std::string::npos) {
      s.listingLineOpen = s.listingLineOpen || !piece.empty();
      break;
    }
    s.listingLineOpen = false;
    host::record({{"listing", s.listing.back()}});
    start = end + 1;
  }
}

void HELP_push_context(const char* context) { host::session().helpContexts.push_back(context ? context : ""); }

void HELP_pop_context() {
  auto& h = host::session().helpContexts;
  if (!h.empty()) h.pop_back();
}

void SEL_push_default_scope() { ++host::session().selectionScopes; }
void SEL_pop_default_scope() { --host::session().selectionScopes; }

void UI_APP_event_loop() { host::record({{"event_loop", true}}); }

void HELP__display_inbrowser(const char* path) { host::record({{"browser", path ? path : ""}}); }

int UI_create_filebox(const char* cue, const char* title, const char* filter, const char* start, char** file,
                      int* response) {
  *file = nullptr;
  *response = UI_FILEBOX_CANCEL;
  if (int rc = host::fault("UI_create_filebox", true)) return rc;
  std::string t = title ? title : "";
  nlohmann::ordered_json a = host::user().take("file", t);
  host::requireAnswerKeys(a, "file box", "file box \"" + t + "\"");
  host::record({{"file_box", t}, {"cue", cue ? cue : ""}, {"filter", filter ? filter : ""},
                {"start", start ? start : ""}, {"answer", a}});
  std::string answer = a["file"].is_string() ? a["file"].get<std::string>() : a["file"].dump();
  if (answer == "cancel") return 0;
  *file = SM_string_copy(answer.c_str());
  *response = UI_FILEBOX_OK;
  return 0;
}

namespace host {

ScriptedUser& user() { return *session().user; }

struct ScriptedUser::Queue : std::deque<nlohmann::ordered_json> {};

ScriptedUser::ScriptedUser() : answers_(new Queue) {}
ScriptedUser::~ScriptedUser() = default;
bool ScriptedUser::done() const { return answers_->empty(); }
void ScriptedUser::clear() { answers_->clear(); }

void ScriptedUser::add(const nlohmann::ordered_json& answer) { answers_->push_back(answer); }

void ScriptedUser::addAll(const nlohmann::ordered_json& answers) {
  for (const auto& a : answers) answers_->push_back(a);
}

namespace {
std::string answerKind(const nlohmann::ordered_json& a) {
  if (a.is_object())
    for (const char* k : {"dialog", "message", "point", "select", "file", "plane", "pdm", "spreadsheet"})
      if (a.contains(k)) return k;
  return "?";
}

// What each kind of answer takes: the kind as messages name it, the key that
// names the kind in an answer (null for a spreadsheet's actions, which sit
// in its answer), and every key the kind takes. Several kinds share their
// naming key, and which of them an answer meets shows only when the plug-in
// shows it: a dialog answer may meet a toolkit or wizard dialog or a block
// dialog, a message answer a plain or a user-controlled message, a file
// answer a file box or a dialog that makes a part.
struct AnswerKindRow {
  const char* kind;
  const char* namedBy;
  std::vector<std::string> keys;
};
const std::vector<AnswerKindRow>& answerKindRows() {
  static const std::vector<AnswerKindRow> rows = {
      {"dialog", "dialog",
       {"dialog", "group", "expect", "next_available", "finish_available", "set", "enter", "focus", "pick",
        "gesture", "deselect", "select", "navigator", "do"}},
      {"block dialog", "dialog", {"dialog", "expect", "set", "do"}},
      {"message", "message", {"message", "press"}},
      {"user-controlled message", "message", {"message", "press", "switch_off"}},
      {"point", "point", {"point"}},
      {"select", "select", {"select"}},
      {"file box", "file", {"file"}},
      {"new part dialog", "file", {"file", "units"}},
      {"plane", "plane", {"plane"}},
      {"pdm", "pdm", {"pdm"}},
      {"spreadsheet", "spreadsheet", {"spreadsheet", "actions"}},
      {"spreadsheet action", nullptr, {"set", "press", "expect"}},
  };
  return rows;
}
// What a session's answer named by `key` may hold before it is shown: the
// keys of every kind that key names, in the table's order.
std::vector<std::string> keysNamedBy(const std::string& key) {
  std::vector<std::string> keys;
  for (const AnswerKindRow& row : answerKindRows())
    if (row.namedBy && key == row.namedBy)
      for (const std::string& k : row.keys)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  return keys;
}
// "WHO takes no key "KEY" (did you mean "K"?); it takes "K1", "K2" and
// "K3"", the keys taken closest first; "" when every key is taken.
std::string strayKey(const nlohmann::ordered_json& a, const std::vector<std::string>& keys, const std::string& who) {
  for (const auto& [key, value] : a.items()) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    std::string text = who + " takes no key \"" + key + "\"";
    const std::string best = host::closestName(key, keys);
    if (!best.empty()) text += " (did you mean \"" + best + "\"?)";
    const std::vector<std::string> taken = host::namesByCloseness(key, keys);
    text += "; it takes ";
    for (std::size_t i = 0; i < taken.size(); ++i)
      text += (i == 0 ? "" : i + 1 == taken.size() ? " and " : ", ") + ("\"" + taken[i] + "\"");
    return text;
  }
  return std::string();
}
std::string describe(const nlohmann::ordered_json& a) {
  std::string kind = answerKind(a);
  if (kind == "?") return "answer " + a.dump();
  if (kind == "dialog" && a.contains("group") && a[kind].is_string() && a["group"].is_string())
    return host::dialogName(a[kind].get<std::string>(), a["group"].get<std::string>());
  if ((kind == "dialog" || kind == "message" || kind == "spreadsheet") && a[kind].is_string())
    return kind + " \"" + a[kind].get<std::string>() + "\"";
  return kind + " " + a[kind].dump();
}
bool isPoint(const nlohmann::ordered_json& v) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const auto& x : v)
    if (!x.is_number()) return false;
  return true;
}
bool isNames(const nlohmann::ordered_json& v) {
  if (v.is_string()) return true;
  if (!v.is_array()) return false;
  for (const auto& x : v)
    if (!x.is_string()) return false;
  return true;
}
// A plane dialog's answer: a word, an existing plane by name, or an origin
// and a normal.
bool isPlaneAnswer(const nlohmann::ordered_json& v) {
  if (v.is_string()) return true;
  if (!v.is_object()) return false;
  if (v.contains("select")) return v.size() == 1 && v["select"].is_string();
  return v.size() == 2 && v.contains("origin") && v.contains("normal") && isPoint(v["origin"]) &&
         isPoint(v["normal"]);
}
// What the sweep's user answers to something its script did not expect:
// Cancel, or the cancel word of points and file boxes.
nlohmann::ordered_json giveUp(const std::string& kind, const std::string& title) {
  nlohmann::ordered_json a;
  if (kind == "dialog") {
    a["dialog"] = title;
    a["do"] = "cancel";
  } else if (kind == "spreadsheet") {
    // Closed at once, nothing typed.
    a["spreadsheet"] = title;
  } else {
    a[kind == "select" ? std::string("point") : kind] = "cancel";
  }
  a["gave_up"] = true;
  return a;
}
}  // namespace

std::string dialogName(const std::string& title, const std::string& group) {
  std::string s = "dialog \"" + title + "\"";
  if (!group.empty()) s += " (group \"" + group + "\")";
  return s;
}

const std::vector<std::string>& answerKeys(const std::string& kind) {
  for (const AnswerKindRow& row : answerKindRows())
    if (kind == row.kind) return row.keys;
  throw std::invalid_argument("no kind of answer \"" + kind + "\"");
}

void requireAnswerKeys(const nlohmann::ordered_json& a, const std::string& kind, const std::string& shown) {
  // What the sweep's user made up when it gave up is no answer of the script.
  if (!a.is_object() || a.contains("gave_up")) return;
  const std::string problem = strayKey(a, answerKeys(kind), "its answer");
  if (!problem.empty()) throw UnplayableAnswer(shown + " is a " + kind + ": " + problem);
}

std::string answerProblem(const nlohmann::ordered_json& a) {
  if (!a.is_object()) return "an answer must be an object";
  const std::string kind = answerKind(a);
  if (kind == "?")
    return "needs one of \"dialog\", \"message\", \"point\", \"select\", \"file\", \"plane\", \"pdm\" or "
           "\"spreadsheet\"";
  // A key no kind of this answer takes would be passed over in silence.
  const std::string stray = strayKey(a, keysNamedBy(kind), "a " + kind + " answer");
  if (!stray.empty()) return stray;
  for (const char* k : {"dialog", "message", "do", "press", "units", "file", "pdm", "enter", "focus", "spreadsheet"})
    if (a.contains(k) && !a[k].is_string()) return "\"" + std::string(k) + "\" must be a text";
  if (a.contains("switch_off") && !a["switch_off"].is_boolean()) return "\"switch_off\" must be true or false";
  if (a.contains("set") && !a["set"].is_object()) return "\"set\" must be an object of item names and values";
  if (a.contains("expect") && !a["expect"].is_object())
    return "\"expect\" must be an object of item names and values";
  if (a.contains("pick") && !isPoint(a["pick"]) && !a["pick"].is_string())
    return "\"pick\" must be [x, y, z] or a point's name";
  if (a.contains("next_available") && !a["next_available"].is_boolean())
    return "\"next_available\" must be true or false";
  if (a.contains("finish_available") && !a["finish_available"].is_boolean())
    return "\"finish_available\" must be true or false";
  if (a.contains("point") && !isPoint(a["point"]) && !a["point"].is_string())
    return "\"point\" must be [x, y, z], \"cancel\" or \"back\"";
  if (a.contains("select") && !isNames(a["select"])) return "\"select\" must be a name or a list of names";
  if (a.contains("plane") && !isPlaneAnswer(a["plane"]))
    return "\"plane\" must be \"cancel\", \"back\", {\"select\": NAME} or {\"origin\": [x, y, z], \"normal\": [x, y, z]}";
  if (a.contains("deselect") && !isNames(a["deselect"])) return "\"deselect\" must be a name or a list of names";
  if (a.contains("actions")) {
    if (!a["actions"].is_array()) return "\"actions\" must be a list";
    const std::vector<std::string>& keys = answerKeys("spreadsheet action");
    int n = 0;
    for (const auto& action : a["actions"]) {
      const std::string where = "action " + std::to_string(++n);
      if (!action.is_object() || action.size() != 1)
        return where + " must be one of {\"set\": ...}, {\"press\": LABEL} or {\"expect\": ...}";
      const std::string stray = strayKey(action, keys, where);
      if (!stray.empty()) return stray;
    }
  }
  if (a.contains("navigator")) {
    const auto& n = a["navigator"];
    bool ok = n.is_string() || n.is_object();
    if (n.is_object())
      for (const auto& [key, value] : n.items()) ok = ok && value.is_string();
    if (!ok) return "\"navigator\" must be an action's label or an object of texts";
  }
  return std::string();
}

std::string ScriptedUser::describeNext() const {
  return answers_->empty() ? std::string("no answer") : describe(answers_->front());
}

nlohmann::ordered_json ScriptedUser::take(const std::string& kind, const std::string& title,
                                          const std::string& group) {
  std::string shown = kind + (title.empty() ? std::string() : " \"" + title + "\"");
  bool match = false;
  if (!answers_->empty()) {
    const nlohmann::ordered_json& a = answers_->front();
    std::string k = answerKind(a);
    if (k == kind) {
      match = (kind != "dialog" && kind != "message" && kind != "spreadsheet") ||
              (a[kind].is_string() && a[kind].get<std::string>() == title);
    }
    // An answer that names its step group is for a dialog of that group
    // only; the message then says which group was shown.
    if (kind == "dialog" && k == kind && a.contains("group")) {
      match = match && a["group"].is_string() && a["group"].get<std::string>() == group;
      shown = dialogName(title, group);
    }
  }
  if (!match) {
    if ((lenient || sweep) && kind == "message") return nullptr;
    if (sweep) return giveUp(kind, title);
    std::string expected = answers_->empty() ? std::string("no answer left") : "the script expected " + describeNext();
    // A title that differs only in case is most likely the one meant.
    if (!answers_->empty() && (kind == "dialog" || kind == "message")) {
      const nlohmann::ordered_json& a = answers_->front();
      if (answerKind(a) == kind && a[kind].is_string() && a[kind].get<std::string>() != title &&
          sameName(a[kind].get<std::string>(), title))
        expected += " (did you mean \"" + title + "\"? titles match in case too)";
    }
    throw ScriptError("unexpected " + shown + ": " + expected);
  }
  nlohmann::ordered_json a = std::move(answers_->front());
  answers_->pop_front();
  return a;
}

std::vector<std::string> itemNames(const MT_item_s* items, int count) {
  std::vector<std::string> names(count);
  std::string heading;
  std::map<std::string, int> seen;
  for (int i = 0; i < count; ++i) {
    const MT_item_s& it = items[i];
    // Labels and titled frames head the items after them.
    if (it.kind == MT_LABEL || (it.kind == MT_BEGIN_GROUP && !it.label.empty())) {
      heading = it.label;
      continue;
    }
    if (!settable(it.kind) && it.kind != MT_BUTTON) continue;
    // An item without a label of its own answers to its picture, else to its heading.
    std::string name = !it.label.empty() ? it.label : !it.bitmap.empty() ? it.bitmap : heading;
    if (name.empty()) continue;
    int n = ++seen[name];
    names[i] = n == 1 ? name : name + "#" + std::to_string(n);
  }
  return names;
}

nlohmann::ordered_json refusedBoxAnswer(nlohmann::json event, const std::string& kind, const std::string& why) {
  if (!user().sweep) {
    event["error"] = why;
    record(event);
    throw RefusedAnswer(why);
  }
  nlohmann::ordered_json a;
  a[kind] = "cancel";
  a["gave_up"] = true;
  a["refused"] = why;
  return a;
}

std::string itemUnavailable(const MT_dialog_s& d, int idx) {
  const MT_item_s& it = d.items[idx];
  if (!it.visible) return "is hidden";
  if (!it.sensitive) return "is not sensitive";
  // The groups that hold the item, innermost first: a group's items are
  // those between it and its end.
  int depth = 0;
  for (int i = idx - 1; i >= 0; --i) {
    const MT_item_s& g = d.items[i];
    if (g.kind == MT_END_GROUP) {
      ++depth;
    } else if (g.kind == MT_BEGIN_GROUP && depth > 0) {
      --depth;
    } else if (g.kind == MT_BEGIN_GROUP && (!g.visible || !g.sensitive)) {
      return std::string("lies in the ") + (g.visible ? "unavailable" : "hidden") + " group \"" + g.label + "\"";
    }
  }
  return std::string();
}

}  // namespace host

int MT_input_validation_message(const char* title, const char* text) {
  static const char* ok[] = {"OK"};
  const char* lines[] = {text ? text : ""};
  return mtMessageDialog("input validation", title, lines, 1, ok, 1, 0);
}
