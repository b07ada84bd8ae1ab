// The host's 2D manikin reach checks.
#include "host/manikin.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "host/internal/error.h"
#include "host/internal/standins.h"

namespace {

// The session's answer for a check, when it gives one.
bool overridden(const char* name, bool* answer) {
  const nlohmann::json* o = host::standInOverride(name);
  // Only a boolean override counts; any other value, or none, falls through to the computed
  // answer.
  if (!o || !o->is_boolean()) return false;
  *answer = o->get<bool>();
  return true;
}

}  // namespace

bool hk_zr_2dm_check_leg_positions(const double heel[2], const double sgrp[2], double pedalAngle,
                                   const double legLengths[2]) {
  (void)pedalAngle;
  // The fault is checked before the override, so an armed fault wins even when the session gives
  // an answer.
  if (host::fault("hk_zr_2dm_check_leg_positions", true)) return false;
  bool answer = false;
  if (overridden("hk_zr_2dm_check_leg_positions", &answer)) return answer;
  const double dx = sgrp[0] - heel[0], dz = sgrp[1] - heel[1];
  // Straight-line distance from heel to SgRP: a heel 850 ahead and 270 below gives sqrt(850² +
  // 270²) ≈ 891.9.
  return std::sqrt(dx * dx + dz * dz) <= legLengths[0] + legLengths[1] + 1e-10;
}

bool hk_zr_2dm_check_arm_positions(const double sgrp[2], const double swc[2], double backAngle,
                                   const double armLengths[3], double shoulderToHip) {
  if (host::fault("hk_zr_2dm_check_arm_positions", true)) return false;
  bool answer = false;
  if (overridden("hk_zr_2dm_check_arm_positions", &answer)) return answer;
  const double a = backAngle * std::acos(-1.0) / 180.0;
  // A back angle of 0 puts the shoulder straight above the SgRP; 90 puts it shoulderToHip along
  // +x, at the SgRP's height.
  const double shoulder[2] = {sgrp[0] + shoulderToHip * std::sin(a), sgrp[1] + shoulderToHip * std::cos(a)};
  const double dx = swc[0] - shoulder[0], dz = swc[1] - shoulder[1];
  return std::sqrt(dx * dx + dz * dz) <= armLengths[0] + armLengths[1] + armLengths[2] + 1e-10;
}
