// The articulation runs of the motion group: the mechanism stepped through
// the wheel positions with the spindle axis traced, the five-link axle's
// parallel jounce and its roll per side, which searches the shock
// displacement that gives the roll angle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/zrint_util_api.h"
#include "host/error.h"
#include "host/hpd.h"
#include "host/mechanism.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"
#include "tire_envelope/zr_evtwiz_articulation.h"
#include "tire_envelope/zr_evtwiz_spindle_file.h"

namespace {

constexpr int kArticulationFailed = 3185001;
constexpr double kDegrees = 57.29577951308235;
constexpr int kDriverFree = 0;
constexpr int kDriverMoved = 4;
// A search whose bracket has not converged after this many passes gives up.
constexpr int kMaxSearchPasses = 200;

void artCheck(int rc) {
  if (rc) ERROR_raise(rc);
}

// The programming interface entered for the life of the guard.
class ArticulationApi {
 public:
  ArticulationApi() { ZR_UTIL_begin_api(); }
  ArticulationApi(const ArticulationApi&) = delete;
  ArticulationApi& operator=(const ArticulationApi&) = delete;
  ~ArticulationApi() { ZR_UTIL_end_api(); }
};

void showSolverFailure(bool warning) {
  const std::string title = std::string(HK_MOTION_ask_solver_name()) + " Failure";
  const char* lines[] = {"Kinematic Displacement solution failed to converge.",
                         "Please adjust the driver ranges or steps."};
  const char* ok[] = {"&OK"};
  mtMessageDialog(warning ? "warning" : "error", title.c_str(), lines, 2, ok, 1, 0);
}

std::vector<tag_t> allDriveJoints() {
  int count = 0;
  tag_t* joints = nullptr;
  artCheck(HK_ZR_MOTION_ask_articulation_drive_joints(&count, &joints));
  std::vector<tag_t> out(joints, joints + (joints ? count : 0));
  SM_free(joints);
  return out;
}

void zeroIncrements() {
  for (tag_t joint : allDriveJoints()) artCheck(HK_MOTION_edit_artic_step_size(joint, 0.0));
}

void setIncrement(tag_t joint, double size) { artCheck(HK_MOTION_edit_artic_step_size(joint, size)); }

void deleteOldTraces() {
  const tag_t part = CONTEXT_ask_work_part();
  for (tag_t trace = HK_OBJ_cycle_objs_in_part(part, ZR_TYPE_MOTION_TRACE, NULL_TAG); trace;
       trace = HK_OBJ_cycle_objs_in_part(part, ZR_TYPE_MOTION_TRACE, NULL_TAG))
    artCheck(HK_MOTION_delete_trace(trace));
}

// Steps 2 to 4 of every run's preparation: the solver's mode, the trace's
// description and no trace left from before.
HK_MOTION_trace_desc_s prepareSolverAndTraces(tag_t axis) {
  HK_MOTION_solver_params_s params{};
  artCheck(HK_MOTION_ask_solver_parameters(&params));
  params.mode = 1;
  artCheck(HK_MOTION_edit_solver_parameters(&params));
  HK_MOTION_trace_desc_s description;
  HK_MOTION_init_trace_desc(&description);
  description.object = axis;
  deleteOldTraces();
  return description;
}

// A host state a run opens (the motion services, an articulation) and
// closes on every way out: end() closes it on the normal road and gives the
// host's result; one it could not close, or a failure that leaves the run,
// closes it quietly on the way out, the failure leaving being the one
// passed on. dismiss() leaves one that the calls inside it closed already.
template <int (*Open)(), int (*Close)()>
class HostSpan {
 public:
  HostSpan() { artCheck(Open()); }
  HostSpan(const HostSpan&) = delete;
  HostSpan& operator=(const HostSpan&) = delete;
  ~HostSpan() {
    if (open_) tessun::releaseQuietly([] { (void)Close(); });
  }
  int end() {
    const int rc = Close();
    if (rc == 0) open_ = false;
    return rc;
  }
  void dismiss() { open_ = false; }

 private:
  bool open_ = true;
};
using MotionServices = HostSpan<HK_MOTION_initialize, HK_MOTION_terminate>;
using Articulation = HostSpan<HK_MOTION_init_articulation, HK_MOTION_terminate_articulation>;

// A trace of the spindle axis, deleted on every way out: remove() on the
// normal road (raising its failure, the trace then deleted quietly on the
// way out), release() when the work part's traces went all together.
class SpindleTrace {
 public:
  explicit SpindleTrace(const HK_MOTION_trace_desc_s& description) {
    artCheck(HK_MOTION_create_trace(&description, &tag_));
  }
  SpindleTrace(const SpindleTrace&) = delete;
  SpindleTrace& operator=(const SpindleTrace&) = delete;
  ~SpindleTrace() {
    if (tag_) tessun::releaseQuietly([trace = tag_] { (void)HK_MOTION_delete_trace(trace); });
  }
  tag_t tag() const { return tag_; }
  void remove() {
    artCheck(HK_MOTION_delete_trace(tag_));
    tag_ = NULL_TAG;
  }
  void release() { tag_ = NULL_TAG; }

 private:
  tag_t tag_ = NULL_TAG;
};

double increment(const double* values, int i) { return i == 0 ? values[0] : values[i] - values[i - 1]; }

void writeTrace(const char* spindleFile, tag_t axis, tag_t trace, int steps, int mode) {
  if (spindleFile) ZR_EVTWIZ_write_spindle_trace(spindleFile, axis, trace, steps, mode);
}

void setDriverKind(tag_t joint, int kind) {
  KMC_motion_driver_s driver;
  KMC_init_motion_driver_data(&driver);
  driver.kind = kind;
  artCheck(KMC_set_motion_driver(joint, &driver));
}

double distance(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The direction of a line, turned so that it leaves the vehicle's XZ plane
// side its start lies on: end minus start when the start's y is at least
// `threshold`, else start minus end.
void lineDirection(tag_t line, double threshold, double direction[3]) {
  double start[3], end[3];
  artCheck(HK_CURVE_ask_line_ends(line, start, end));
  for (int k = 0; k < 3; ++k) direction[k] = start[1] >= threshold ? end[k] - start[k] : start[k] - end[k];
}

// The positions of one sweep or pass stepped through: the first driver by
// values1's increments, the second by values2's first value and then held.
// Returns false when a step failed; *done counts the steps made.
bool stepHeld(const ZR_EVTWIZ_motion_results_s* m, tag_t moved, tag_t held, int* done) {
  for (int i = 0; i < m->count; ++i) {
    setIncrement(moved, increment(m->values1, i));
    setIncrement(held, i == 0 ? m->values2[0] : 0.0);
    if (ZR_EVTWIZ_articulate_steps(1, done)) return false;
  }
  return true;
}

}  // namespace

int ZR_EVTWIZ_articulate_steps(int n, int* done) {
  const int direction = n < 0 ? -1 : 1;
  try {
    for (int i = 0; i < std::abs(n); ++i) {
      int status = 0;
      artCheck(kmp_ipc_step(direction, &status));
      if (status) throw Corvane::Error::Exception(kArticulationFailed, "Articulation failed");
      ++*done;
    }
  } catch (const Corvane::Error::Exception& e) {
    e.report(ZR_EVTWIZ_MOTION_SOURCE, __LINE__);
    return e.askCode();
  }
  return 0;
}

int ZR_EVTWIZ_run_two_driver_motion(const char* spindleFile, tag_t axis, tag_t joint1, tag_t joint2, int graph,
                                    bool xToY, double su, double sl, int ns, double ju, double jl, int nj,
                                    double percent, double locationA, double locationB, tag_t sketch) {
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  m->failed = 0;
  m->five_link = 0;
  m->jounce = 0;
  m->rebound = 0;
  ArticulationApi api;
  MotionServices motion;
  SpindleTrace trace(prepareSolverAndTraces(axis));
  Articulation articulation;
  const tag_t xJoint = xToY ? joint1 : joint2;
  const tag_t yJoint = xToY ? joint2 : joint1;
  artCheck(ZR_EVTWIZ_generate_positions(graph, su, sl, ns, ju, jl, nj, percent, locationA, locationB, sketch, m));
  zeroIncrements();
  int done = 0;
  for (int i = 0; i < m->count; ++i) {
    const double dy = i == 0 ? m->values2[0] : graph == 6 ? 0.0 : m->values2[i] - m->values2[i - 1];
    if (xJoint != yJoint) {
      setIncrement(xJoint, increment(m->values1, i));
      setIncrement(yJoint, dy);
    } else {
      setIncrement(xJoint, xToY ? increment(m->values1, i) : dy);
    }
    if (ZR_EVTWIZ_articulate_steps(1, &done)) {
      m->failed = 1;
      break;
    }
  }
  writeTrace(spindleFile, axis, trace.tag(), done, 0);
  trace.remove();
  const int result = articulation.end();
  artCheck(result);
  artCheck(motion.end());
  if (m->failed) showSolverFailure(false);
  return result;
}

ZR_EVTWIZ_five_link_joints_s ZR_EVTWIZ_five_link_template_joints() {
  const sFiveLinkAxle_Suspension* r = ZR_EVTWIZ_ask_fivelink();
  ZR_EVTWIZ_five_link_joints_s src{};
  src.fromTemplate = true;
  if (r->joints && r->num_joints >= 8) {
    src.shock1 = r->joints[0];
    src.shock2 = r->joints[1];
    src.measured1 = r->joints[6];
    src.measured2 = r->joints[7];
  }
  // The wheel centre and its mirror, the one nearer -Y second: the
  // reference direction points to -Y as the traced spindle's does.
  double mirrored[3];
  artCheck(HK_ZR_mirror_point_through_plane(r->wheel_centerline, r->origin_mplane, r->vector_mplane, mirrored));
  const bool wheelFirst = r->wheel_centerline[1] >= mirrored[1];
  for (int k = 0; k < 3; ++k) {
    src.reference[0][k] = wheelFirst ? r->wheel_centerline[k] : mirrored[k];
    src.reference[1][k] = wheelFirst ? mirrored[k] : r->wheel_centerline[k];
  }
  return src;
}

ZR_EVTWIZ_five_link_joints_s ZR_EVTWIZ_five_link_scenario_joints(const tag_t joints[4]) {
  ZR_EVTWIZ_five_link_joints_s src{};
  src.shock1 = joints[0];
  src.shock2 = joints[1];
  src.measured1 = joints[2];
  src.measured2 = joints[3];
  return src;
}

int ZR_EVTWIZ_run_five_link_jounce(const char* spindleFile, const char* jointsFile, tag_t axis, int steps,
                                   const ZR_EVTWIZ_five_link_joints_s& src, double travels[4]) {
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  const double jounce = m->jounce, rebound = m->rebound;
  ArticulationApi api;
  MotionServices motion;
  SpindleTrace trace(prepareSolverAndTraces(axis));
  Articulation articulation;
  ZR_EVTWIZ_generate_five_link_positions(0, jounce, rebound, 0.0, steps, m);
  if (jointsFile) ZR_EVT_save_joints_displacement_into_file_fla(jointsFile, 0);
  zeroIncrements();
  int done = 0;
  for (int i = 0; i < m->count; ++i) {
    setIncrement(src.shock1, increment(m->values1, i));
    setIncrement(src.shock2, increment(m->values2, i));
    if (ZR_EVTWIZ_articulate_steps(1, &done)) {
      m->failed = 1;
      break;
    }
  }
  double origins[2][3];
  artCheck(KMC_get_joint_origin(src.measured1, origins[0]));
  artCheck(KMC_get_joint_origin(src.measured2, origins[1]));
  writeTrace(spindleFile, axis, trace.tag(), done, 0);
  trace.remove();
  const int result = articulation.end();
  artCheck(result);
  if (!m->failed) {
    const tag_t measured[2] = {src.measured1, src.measured2};
    for (int j = 0; j < 2; ++j) {
      std::vector<double> axes[3];
      for (int a = 0; a < 3; ++a) {
        int count = 0;
        double* values = nullptr;
        artCheck(HK_MOTION_ask_trans_displacement_results(measured[j], a, &count, &values));
        axes[a].assign(values, values + (values ? count : 0));
        SM_free(values);
      }
      const std::size_t n = std::min({axes[0].size(), axes[1].size(), axes[2].size()});
      if (n == 0) continue;
      const double last[3] = {axes[0][n - 1], axes[1][n - 1], axes[2][n - 1]};
      travels[2 * j] = distance(origins[j], last);
      if (n > 1) {
        const double second[3] = {axes[0][1], axes[1][1], axes[2][1]};
        travels[2 * j + 1] = distance(origins[j], second);
      }
    }
  }
  artCheck(motion.end());
  if (m->failed) showSolverFailure(false);
  return result;
}

int ZR_EVTWIZ_search_roll_displacement(int mode, int steps, double target, tag_t searched, tag_t held, double start,
                                       double end, double heldValue, const double axis[3], double* found,
                                       double tolerance, const HK_MOTION_trace_desc_s& description,
                                       ZR_EVTWIZ_motion_results_s* m) {
  const int n = std::max(steps, 2);
  const double divisor = steps < 2 ? 1.0 : steps - 1.0;
  ZR_EVTWIZ_clear_positions(m);
  m->values1 = static_cast<double*>(SM_alloc(sizeof(double) * static_cast<std::size_t>(n)));
  m->values2 = static_cast<double*>(SM_alloc(sizeof(double) * static_cast<std::size_t>(n)));
  for (int i = 0; i < n; ++i) {
    m->values1[i] = start - (start - end) * i / divisor;
    m->values2[i] = heldValue;
  }
  m->count = n;
  double from = start, to = end;
  int lastStop = n - 1;
  for (int pass = 0; pass < kMaxSearchPasses; ++pass) {
    Articulation articulation;
    SpindleTrace trace(description);
    for (int i = 0; i < n; ++i) m->values1[i] = from + (to - from) / (n - 1) * i;
    int done = 0, stop = -1;
    double lastSmall = 0.0, lastLarge = 0.0;
    std::vector<double> smalls;
    for (int i = 0; i < n; ++i) {
      setIncrement(searched, increment(m->values1, i));
      setIncrement(held, i == 0 ? heldValue : 0.0);
      if (int rc = ZR_EVTWIZ_articulate_steps(1, &done)) {
        m->failed = 1;
        artCheck(articulation.end());
        showSolverFailure(false);
        return rc;
      }
      tag_t sample = NULL_TAG;
      artCheck(HK_ZR_MOTION_ask_trace_sample(trace.tag(), done, &sample));
      if (!sample) {
        smalls.push_back(1e300);
        continue;
      }
      double direction[3];
      lineDirection(sample, -1e-10, direction);
      artCheck(HK_OBJ_delete_object(sample));
      double angle = 0.0;
      artCheck(HK_MODL_ask_vector_angle(direction, axis, &angle));
      lastSmall = angle;
      lastLarge = 2 * 3.14159265358979323846 - angle;
      smalls.push_back(angle);
      if (mode == 0 && (lastSmall * kDegrees + 1e-10 > target || lastLarge * kDegrees - 1e-10 < target)) {
        stop = i;
        break;
      }
      if (mode == 1 && lastSmall - tolerance < target) {
        stop = i;
        break;
      }
    }
    artCheck(articulation.end());
    deleteOldTraces();
    trace.release();
    const double small = mode == 0 ? lastSmall * kDegrees : lastSmall;
    const double large = lastLarge * kDegrees;
    double nextFrom = from, nextTo = to;
    if (stop >= 0) {
      if (n < 3 || stop == 0) return -1;
      lastStop = stop;
      nextFrom = m->values1[stop - 1];
      nextTo = m->values1[stop];
    } else if (mode == 0) {
      return -1;
    } else {
      int best = 0;
      for (int i = 1; i < static_cast<int>(smalls.size()); ++i)
        if (smalls[static_cast<std::size_t>(i)] < smalls[static_cast<std::size_t>(best)] - 1e-10) best = i;
      if (best == n - 1) return -1;
      nextFrom = m->values1[std::max(best - 1, 0)];
      nextTo = m->values1[best + 1];
    }
    if (std::fabs(small - target) <= tolerance || (mode == 0 && std::fabs(large - target) <= tolerance)) {
      *found = m->values1[lastStop];
      return 0;
    }
    from = nextFrom;
    to = nextTo;
  }
  return -1;
}

int ZR_EVTWIZ_run_five_link_roll(const char* spindleFile, const char* jointsFile, tag_t axis, int side, int steps,
                                 double rollAngle, double jounceTravel, double reboundTravel,
                                 const ZR_EVTWIZ_five_link_joints_s& src, double results[2]) {
  ZR_EVTWIZ_motion_results_s* m = ZR_EVTWIZ_ask_motion_results();
  const tag_t h = side == 2 ? src.shock2 : src.shock1;
  const tag_t g = side == 1 ? src.measured2 : side == 2 ? src.measured1 : src.shock2;
  ArticulationApi api;
  MotionServices motion;
  for (tag_t joint : allDriveJoints()) setDriverKind(joint, kDriverFree);
  setDriverKind(h, kDriverMoved);
  setDriverKind(g, kDriverMoved);
  const HK_MOTION_trace_desc_s description = prepareSolverAndTraces(axis);
  Articulation articulation;
  zeroIncrements();
  double v[3];
  if (src.fromTemplate) {
    for (int k = 0; k < 3; ++k) v[k] = src.reference[1][k] - src.reference[0][k];
  } else {
    lineDirection(axis, 1e-10, v);
  }
  double x1 = 0.0, x2 = 0.0;
  int result = ZR_EVTWIZ_search_roll_displacement(0, steps, rollAngle, h, g, m->jounce, m->rebound, jounceTravel, v,
                                                  &x1, 1e-5, description, m);
  bool sweepFailed = false;
  if (result != 0) {
    // The search's passes ended their articulations.
    articulation.dismiss();
    if (result == -1) showSolverFailure(true);
    m->failed = 1;
  } else {
    // One sweep: the roll sequence stepped with the first driver moving and
    // the second held, its positions appended to the work files.
    auto sweep = [&](tag_t moved, tag_t heldJoint, double from, double to, double heldValue, bool second) {
      Articulation sweepArticulation;
      SpindleTrace trace(description);
      zeroIncrements();
      int mode = 1;
      ZR_EVTWIZ_five_link_file_mode(side, second, &mode);
      ZR_EVTWIZ_generate_five_link_positions(second ? 2 : 1, from, to, heldValue, steps, m);
      if (jointsFile) ZR_EVT_save_joints_displacement_into_file_fla(jointsFile, mode);
      int done = 0;
      if (!stepHeld(m, moved, heldJoint, &done)) {
        m->failed = 1;
        sweepFailed = true;
      }
      writeTrace(spindleFile, axis, trace.tag(), done, mode);
      trace.remove();
      artCheck(sweepArticulation.end());
      zeroIncrements();
    };
    sweep(h, g, m->jounce, x1, jounceTravel, false);
    const int second = ZR_EVTWIZ_search_roll_displacement(1, steps, 0.0, g, h, jounceTravel, -std::fabs(reboundTravel),
                                                          x1, v, &x2, 0.001, description, m);
    if (second == 0) {
      sweep(g, h, jounceTravel, x2, x1, true);
      results[0] = x1;
      results[1] = x2;
    }
    // A roll whose articulation cannot be ended is no roll found: taken as
    // one that was not, the other side would be left out unannounced.
    artCheck(articulation.end());
  }
  artCheck(motion.end());
  if (sweepFailed) showSolverFailure(false);
  return result;
}

void ZR_EVTWIZ_restore_five_link_drivers(const ZR_EVTWIZ_five_link_joints_s& src) {
  ArticulationApi api;
  MotionServices motion;
  for (tag_t joint : allDriveJoints()) setDriverKind(joint, kDriverFree);
  setDriverKind(src.shock1, kDriverMoved);
  setDriverKind(src.shock2, kDriverMoved);
  artCheck(motion.end());
}
