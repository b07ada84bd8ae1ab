// The host's 2D manikin reach checks: whether a manikin of given segment
// lengths reaches the heel point and the steering wheel centre from its
// SgRP. Points are side-view (x, z) in the vehicle coordinate system,
// lengths in part units, angles in degrees.
#pragma once

// stand-in: whether the legs reach: the heel point must lie within leg +
// thigh length of the SgRP (tolerance 1e-10). The ankle sits right above
// the heel, so the fully stretched leg bounds the reach; the pedal angle
// does not change it and is not read. The default posture of a vehicle
// (heel 850 mm ahead of and 270 mm below the SgRP, 892 mm) is within reach
// of the large and 95th percentile manikins and of the built-in 99% size.
// Override: true or false. An armed fault (fault name
// "hk_zr_2dm_check_leg_positions") makes it answer false: the posture is
// refused, never taken unchecked.
bool hk_zr_2dm_check_leg_positions(const double heel[2], const double sgrp[2], double pedalAngle,
                                   const double legLengths[2]);

// stand-in: whether the arms reach: the shoulder is the shoulder-to-hip
// length up the back line from the SgRP (the line tilted rearward, towards
// larger x, from the vertical by the back angle); the steering wheel centre must lie within
// arm + forearm + hand minus hand grip of it (tolerance 1e-10).
// `armLengths` is (arm, forearm, hand minus hand grip). Override: true or
// false. An armed fault (fault name "hk_zr_2dm_check_arm_positions") makes
// it answer false.
bool hk_zr_2dm_check_arm_positions(const double sgrp[2], const double swc[2], double backAngle,
                                   const double armLengths[3], double shoulderToHip);
