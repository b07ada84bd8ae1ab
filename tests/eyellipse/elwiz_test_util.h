// Readers the eyellipse wizard tests share: what the transcript says the
// user saw (dialog items, messages, events), the markers the temporary
// display shows, the vehicle system the parameter-step tests turn, and the
// navigator action every group offers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "eyellipse/zr_elwiz_app.h"
#include "host/internal/display.h"
#include "host/internal/session.h"
#include "host/memory.h"
#include "host/vehicle.h"

namespace elwiz_test {

using Lines = std::vector<std::string>;

// Events of the transcript that carry `key`, in order.
template <class Json = nlohmann::json>
std::vector<Json> events(const char* key) {
  std::vector<Json> found;
  for (const nlohmann::json& e : host::session().transcript)
    if (e.contains(key)) found.push_back(e);
  return found;
}

// The items as the user saw them at the n-th answer (0-based, over every
// dialog shown with items); null when there was none.
template <class Json = nlohmann::json>
Json shownItems(int n) {
  int seen = 0;
  for (const nlohmann::json& e : host::session().transcript)
    if (e.contains("dialog") && e.contains("items") && seen++ == n) return e["items"];
  return Json();
}

// The items of the last showing of a dialog (the state its last answer saw).
inline nlohmann::json lastItems(const std::string& dialog) {
  nlohmann::json items;
  for (const nlohmann::json& e : host::session().transcript)
    if (e.contains("dialog") && e["dialog"] == dialog && e.contains("items")) items = e["items"];
  return items;
}

// The item of that name; null when there is none.
template <class Json>
Json itemNamed(const Json& items, const std::string& name) {
  for (const Json& i : items)
    if (i.value("name", std::string()) == name) return i;
  return Json();
}

// A message shown: its title and lines.
struct Message {
  std::string title;
  Lines lines;
};

// Every message shown, in order: with its title, or its lines alone.
inline std::vector<Message> titledMessages() {
  std::vector<Message> all;
  for (const nlohmann::json& e : host::session().transcript)
    if (e.contains("message")) all.push_back({e["message"], e["lines"].get<Lines>()});
  return all;
}
inline std::vector<Lines> messages() {
  std::vector<Lines> all;
  for (const nlohmann::json& e : host::session().transcript)
    if (e.contains("message")) all.push_back(e["lines"].get<Lines>());
  return all;
}

// The lines of every "Input Validation" message.
inline std::vector<Lines> inputErrors() {
  std::vector<Lines> all;
  for (const nlohmann::json& e : host::session().transcript)
    if (e.contains("message") && e["message"] == "Input Validation") all.push_back(e["lines"].get<Lines>());
  return all;
}

// The labelled markers the temporary display shows now: text and absolute
// position.
inline std::vector<std::pair<std::string, std::vector<double>>> labels() {
  std::vector<std::pair<std::string, std::vector<double>>> out;
  for (const nlohmann::json& e : host::temporaryDisplay())
    if (e.contains("text")) out.push_back({e["text"], e["at"].get<std::vector<double>>()});
  return out;
}

// The vehicle system of the parameter-step tests: at (100, 0, 50), turned
// half round Z.
const double kVehicleOrigin[3] = {100.0, 0.0, 50.0};
const double kVehicleMatrix[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};

inline void setTestVehicleCsys(Corvane::ZR_ELWIZ_app* app) {
  double origin[3] = {kVehicleOrigin[0], kVehicleOrigin[1], kVehicleOrigin[2]};
  double matrix[9];
  for (int i = 0; i < 9; ++i) matrix[i] = kVehicleMatrix[i];
  app->setVehicleCsys(origin, matrix);
}

// A point of that vehicle system in absolute coordinates.
inline std::vector<double> toWork(std::vector<double> vehicle) {
  double out[3];
  ZR_map_point_csys2abs(kVehicleOrigin, kVehicleMatrix, vehicle.data(), out);
  return {out[0], out[1], out[2]};
}

// The group's navigator action: checks that it is the one "Edit" entry
// calling the edit callback and returns where it jumps ({-1, -1} when the
// group offers none). The action and its client data are freed.
inline ZR_ELWIZ_jump_s editJump(Corvane::WIZARD_step_group* group) {
  WIZ_wiznav_3mb_action_s* action = group->askMb3Actions();
  if (!action) {
    ADD_FAILURE() << "no navigator action";
    return {-1, -1};
  }
  EXPECT_STREQ(action->label, "Edit");
  EXPECT_EQ(action->callback, &ZR_ELWIZ_mb3_edit_cb);
  ZR_ELWIZ_jump_s jump = *static_cast<ZR_ELWIZ_jump_s*>(action->client);
  SM_free(action->client);
  SM_free(action);
  return jump;
}

}  // namespace elwiz_test
