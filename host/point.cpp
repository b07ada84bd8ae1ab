// Host point constructor over the scripted user, and the point frame record.
#include "host/internal/point.h"

#include <nlohmann/json.hpp>

#include <cstring>

#include "host/internal/error.h"
#include "host/internal/geometry.h"
#include "host/internal/select.h"
#include "host/internal/session.h"
#include "host/internal/ui.h"

namespace {

// Records the eight switches for the transcript; the prompt, context part and start are not part
// of this object, and the start is recorded on its own.
nlohmann::json optionsJson(const UI_POINT_options_s& o) {
  return {{"associative", o.associative},       {"showMethodList", o.showMethodList},
          {"allowInferred", o.allowInferred},   {"inferredOnly", o.inferredOnly},
          {"snapLevel", o.snapLevel},           {"selectExisting", o.selectExisting},
          {"offsetEnabled", o.offsetEnabled},   {"previewOnly", o.previewOnly}};
}

// Filter for findPickable, so that only point entities can be picked by name.
bool isPoint(const host::Entity& e) { return e.type == host::kTypePoint; }

// The next answer for the point dialog: a "point" answer, or a "select"
// answer where picking an existing point is allowed.
nlohmann::json takeAnswer(const UI_POINT_options_s& o, const std::string& title) {
  // Tries a "point" answer first; only when none is scripted and picking is allowed does it try
  // "select", and if that also fails it rethrows the first error so the message names the point
  // answer.
  try {
    return host::user().take("point", title);
  } catch (const host::ScriptError& pointError) {
    if (!o.selectExisting) throw;
    try {
      return host::user().take("select", title);
    } catch (const host::ScriptError&) {
      throw pointError;
    }
  }
}

}  // namespace

// Value-initialises every field first (empty prompt, context part 0 meaning the work part, start
// at the origin), then switches on the four defaults.
void UI_POINT_init_options(UI_POINT_options_s* o) {
  *o = UI_POINT_options_s{};
  o->snapLevel = 1;
  o->inferredOnly = 1;
  o->offsetEnabled = 1;
  o->previewOnly = 1;
}

tag_t UI_POINT_construct(const UI_POINT_options_s* o, double point[3], int* response) {
  host::fault("UI_POINT_construct", false);
  // The prompt need not be null-terminated, so its length is bounded by the 133-byte array.
  std::string title(o->prompt, strnlen(o->prompt, sizeof o->prompt));
  tag_t part = o->contextPart ? o->contextPart : host::session().model.workPart;
  // Starting from the start position means cancel, back and a refused pick all return the start
  // unchanged.
  for (int i = 0; i < 3; ++i) point[i] = o->start[i];
  const nlohmann::json start = {o->start[0], o->start[1], o->start[2]};
  *response = UI_POINT_OK;
  tag_t made = NULL_TAG;
  nlohmann::json a = takeAnswer(*o, title);
  if (a.contains("select")) {
    // A one-element array gives its string as the name; any other value is looked up by its JSON
    // text.
    std::string name = a["select"].is_array() && a["select"].size() == 1 ? a["select"][0].get<std::string>()
                                                                         : a["select"].dump();
    const host::Pickable picked = host::findPickable(part, name, isPoint);
    // A refusal replaces the recorded answer and cancels, so the tag stays 0 and the point stays
    // at the start.
    if (!picked.refusal.empty()) {
      a = host::refusedBoxAnswer({{"point", title}, {"answer", a}}, "point",
                                 "point \"" + title + "\": cannot pick " + picked.refusal);
      *response = UI_POINT_CANCEL;
    } else if (!picked.object) {
      throw host::ScriptError("point \"" + title + "\": no point named \"" + name + "\"");
    } else {
      made = picked.object->tag;
      for (int i = 0; i < 3; ++i) point[i] = picked.object->pos[i];
    }
  } else if (a["point"].is_string()) {
    std::string word = a["point"].get<std::string>();
    if (word == "cancel") *response = UI_POINT_CANCEL;
    else if (word == "back") *response = UI_POINT_BACK;
    else throw host::ScriptError("point \"" + title + "\": unknown answer \"" + word + "\"");
  } else {
    const nlohmann::json& xyz = a["point"];
    if (!xyz.is_array() || xyz.size() != 3) throw host::ScriptError("point \"" + title + "\": takes [x, y, z]");
    for (int i = 0; i < 3; ++i) point[i] = xyz[i].get<double>();
    // With previewOnly the typed position is only returned, and the tag stays 0.
    if (!o->previewOnly) {
      host::Entity e;
      e.type = host::kTypePoint;
      for (int i = 0; i < 3; ++i) e.pos[i] = point[i];
      // Without associative output the dialog's point is a construction
      // point only: it exists, but is no live member of the part.
      e.alive = o->associative != 0;
      made = host::addObject(part, e);
    }
  }
  // Script errors are thrown before this point, so a failed answer leaves no transcript entry.
  host::record({{"point", title}, {"start", start}, {"options", optionsJson(*o)}, {"answer", a},
                {"response", *response}, {"tag", made}});
  return made;
}

void UI_POINT_set_reset_frame(UI_POINT_frame_p frame, bool reset) { frame->resetFrame = reset; }
void UI_POINT_set_dialog_data(UI_POINT_frame_p frame, MT_dialog_p dialog) { frame->dialog = dialog; }
void UI_POINT_set_method(UI_POINT_frame_p frame, int method) { frame->method = method; }
void UI_POINT_set_point_type(UI_POINT_frame_p frame, int pointType) { frame->pointType = pointType; }
UI_POINT_options_s* UI_POINT_ask_options_ptr(UI_POINT_frame_p frame) { return &frame->options; }
void UI_POINT_set_filter(UI_POINT_frame_p frame, UI_POINT_filter_f filter, void* client) {
  frame->filter = filter;
  frame->filterClient = client;
}

void UI_POINT_show_toolbar(UI_POINT_frame_p frame) {
  frame->toolbar = true;
  host::record({{"point_toolbar", true}});
}

int UI_POINT_activate_selection(UI_POINT_frame_p frame, const char* prompt, UI_POINT_pick_cb_f pick,
                                void* client) {
  if (int rc = host::fault("UI_POINT_activate_selection", true)) return rc;
  // The fault check comes first, so an armed fault's code wins over the missing-dialog result of
  // 1.
  if (!frame->dialog) return 1;
  frame->active = true;
  frame->prompt = prompt ? prompt : "";
  frame->pick = pick;
  frame->pickClient = client;
  // Linking the dialog to this frame is how pickPoint finds it; a later activation on the same
  // dialog replaces the link.
  frame->dialog->pointFrame = frame;
  host::record({{"point_selection", frame->prompt}});
  return 0;
}

tag_t UI_POINT_ask_picked_point(UI_POINT_frame_p frame) { return frame ? frame->picked : NULL_TAG; }

void UI_POINT_deactivate_selection(UI_POINT_frame_p frame) {
  frame->active = false;
  // The link is cleared only while it still names this frame, so deactivating an older frame
  // leaves a newer one's selection in place.
  if (frame->dialog && frame->dialog->pointFrame == frame) frame->dialog->pointFrame = nullptr;
}

namespace host {

// Handles a dialog answer's pick by resolving a name or an [x, y, z] position, reading the
// gesture, applying the frame's filter, and then calling the frame's pick callback.
void pickPoint(MT_dialog_p dialog, const nlohmann::json& point, const nlohmann::json& gesture) {
  auto* frame = static_cast<UI_POINT_frame_p>(dialog->pointFrame);
  if (!frame || !frame->active)
    throw ScriptError("dialog \"" + dialog->title + "\": no point selection is active for a pick");
  double at[3];
  tag_t picked = NULL_TAG;
  if (point.is_string()) {
    // An existing point of the part, picked in the graphics window.
    const std::string name = point.get<std::string>();
    const tag_t context = frame->options.contextPart ? frame->options.contextPart : session().model.workPart;
    const Pickable p = findPickable(context, name, isPoint);
    // A refused pick throws RefusedAnswer rather than ScriptError, so the caller can handle it
    // apart from a malformed script.
    if (!p.refusal.empty()) throw RefusedAnswer("dialog \"" + dialog->title + "\": cannot pick " + p.refusal);
    const Entity* e = p.object;
    if (!e) throw ScriptError("dialog \"" + dialog->title + "\": no point named \"" + name + "\" to pick");
    picked = e->tag;
    for (int i = 0; i < 3; ++i) at[i] = e->pos[i];
  } else {
    if (!point.is_array() || point.size() != 3)
      throw ScriptError("dialog \"" + dialog->title + "\": a pick takes [x, y, z] or a point's name");
    for (int i = 0; i < 3; ++i) at[i] = point[i].get<double>();
  }
  nlohmann::json event = {{"pick", point}, {"tag", picked}};
  // The gesture is 0 when none is given, and it is recorded only when present.
  int given = 0;
  if (!gesture.is_null()) {
    if (!gesture.is_number_integer())
      throw ScriptError("dialog \"" + dialog->title + "\": a pick's \"gesture\" must be a whole number");
    given = gesture.get<int>();
    event["gesture"] = given;
  }
  // The filter sees only the gesture; a refused pick is recorded but leaves the callback uncalled
  // and picked untouched.
  if (frame->filter && !frame->filter(frame, given, frame->filterClient)) {
    event["refused"] = true;
    record(event);
    return;
  }
  record(event);
  // picked is set only while the callback runs, so UI_POINT_ask_picked_point returns the tag
  // inside it and NULL_TAG afterwards, and also for a bare position.
  frame->picked = picked;
  if (frame->pick) frame->pick(frame, at, frame->pickClient);
  frame->picked = NULL_TAG;
}

}  // namespace host

int HK_POINT_ask_coordinates(tag_t point, double coordinates[3]) {
  if (int rc = host::fault("HK_POINT_ask_coordinates", true)) return rc;
  const host::Entity* e = host::viewObject(point);
  // A missing object and a non-point give the same 630001, and the coordinates are left untouched.
  if (!e || e->type != host::kTypePoint) return 630001;
  for (int k = 0; k < 3; ++k) coordinates[k] = e->pos[k];
  return 0;
}

int ES_ask_coordinates_of_point(tag_t point, double coordinates[3]) {
  return HK_POINT_ask_coordinates(point, coordinates);
}

int HK_CURVE_create_point(const double coordinates[3], tag_t* point) {
  *point = NULL_TAG;
  if (int rc = host::fault("HK_CURVE_create_point", true)) return rc;
  // Non-finite input is rejected before anything is made or recorded.
  if (!host::geom::finite(coordinates)) return host::kNotFiniteCoordinate;
  host::Entity e;
  e.type = host::kTypePoint;
  for (int k = 0; k < 3; ++k) e.pos[k] = coordinates[k];
  *point = host::addObject(host::session().model.workPart, e);
  host::record({{"create_point", {coordinates[0], coordinates[1], coordinates[2]}}, {"tag", *point}});
  return 0;
}
