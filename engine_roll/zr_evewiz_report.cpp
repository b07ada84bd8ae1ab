// The engine roll wizard's report group: the report step, on which the user
// writes the short, long and full clearance reports of the engine as often
// as wanted, each to the listing window or as an HTML page in the browser.
// A report reads the static and the displaced clearance datasets; what it
// moves and renames to measure and list is undone to its own marks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "engine_roll/zr_evewiz_ui.h"
#include "foundation/zr_html_report.h"
#include "foundation/zr_wiz_transaction.h"
#include "foundation/zr_wiz_step_util.h"
#include "foundation/zrint_util_api.h"
#include "host/assembly.h"
#include "host/clearance.h"
#include "host/csys.h"
#include "host/engineroll.h"
#include "host/eyedata.h"
#include "host/filesystem.h"
#include "host/groups.h"
#include "host/memory.h"
#include "host/motion.h"
#include "host/part.h"
#include "host/partload.h"
#include "host/select.h"
#include "host/ui.h"
#include "host/undo.h"

namespace {

using namespace Corvane;

// Names the source of a report failure for `tessun::reportRunFailure`, together with the line
// where `rptGuarded` caught it.
constexpr const char* kReportSource = "zr_evewiz_report";

// Turns a nonzero host code into a raised host error and lets 0 pass, so each chain of calls below
// stops at its first failure.
void rptRaise(int rc) {
  if (rc) ERROR_raise(rc);
}

// Every printed piece is cut to this many characters, as the host's print
// buffer holds.
constexpr std::size_t kReportPieceMax = 1329;

// A null text becomes an empty piece, and a longer text keeps only its first `kReportPieceMax`
// characters; a 1400-character piece, for example, prints as its first 1329.
std::string rptPiece(const char* text) {
  std::string piece = text ? text : "";
  if (piece.size() > kReportPieceMax) piece.resize(kReportPieceMax);
  return piece;
}

// Each piece enters and leaves the host interface on its own, since the clearance service calls it
// from outside any run.
void ZR_EVEWIZ_listing_printf_cb(void*, const char* text) {
  ZR_UTIL_begin_api();
  LW_write_text(rptPiece(text).c_str());
  ZR_UTIL_end_api();
}

// Any text from the part (object and load case names) is escaped with the
// rest of the piece.
void ZR_EVEWIZ_html_printf_cb(void* data, const char* text) {
  // The piece is cut before it is wrapped, so the limit holds for the text and not for the markup;
  // `data` is the `std::FILE*` that `ZR_EVEWIZ_write_report` registers with the callback.
  std::fputs(tessun::htmlParagraph(rptPiece(text)).c_str(), static_cast<std::FILE*>(data));
}

// The wizard of a step, reached through its group.
ZR_EVEWIZ_app* rptAppOf(WIZARD_step* step) { return static_cast<ZR_EVEWIZ_app*>(step->askGroup()->askApp()); }

// Copies a host-allocated tag array and frees it in every case, so the caller must neither use nor
// free it again; a null array or a count of 0 or less gives an empty vector.
std::vector<tag_t> rptTags(int count, tag_t* tags) {
  std::vector<tag_t> out(tags, tags + (tags && count > 0 ? count : 0));
  SM_free(tags);
  return out;
}

// The child part tags of an object; a failure raises. The callers take a single tag as the part
// itself, and with more tags they read only entries from index 1 on.
std::vector<tag_t> rptPartTags(tag_t object) {
  int count = 0;
  tag_t* tags = nullptr;
  rptRaise(ZR_EVEWIZ_ask_child_part_tags(object, &count, &tags));
  return rptTags(count, tags);
}

// The subtype is written only when asked for.
int rptType(tag_t object, int* subtype = nullptr) {
  int type = 0, sub = 0;
  rptRaise(RM_ask_entity_type_and_subtype(object, &type, &sub));
  if (subtype) *subtype = sub;
  return type;
}

// A linear search, used below to keep the tag lists free of duplicates.
bool rptHolds(const std::vector<tag_t>& tags, tag_t tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

// A null or empty name prints as "unnamed object".
std::string rptObjectName(tag_t object) {
  char* name = nullptr;
  rptRaise(HK_OBJ_ask_name(object, &name));
  std::string text = name && *name ? name : "unnamed object";
  SM_free(name);
  return text;
}

// The clearance service's name of an object, or "" when it gives none.
std::string rptClearName(tag_t object) {
  char* name = nullptr;
  rptRaise(CLEAR_build_name_string(object, &name));
  std::string text = name ? name : "";
  SM_free(name);
  return text;
}

// A report's mark that could not be undone: what the report moved or
// renamed stays in the part, so the failure is not the report's alone and
// goes on to the run.
class ReportNotUndone : public Corvane::Error::Exception {
 public:
  using Corvane::Error::Exception::Exception;
};

// An undo mark of the report, set visible and important; what lies after
// it is undone when the report leaves it.
class ReportMark {
 public:
  explicit ReportMark(const char* name) : name_(name) {
    int mark = 0;
    rptRaise(UNDO_KZ_set_mark(1, name_, &mark));
    int previous = 0;
    if (int rc = UNDO_KZ_set_mark_importance(mark, 1, &previous)) {
      // Nothing lies after the mark yet: it only goes again.
      tessun::releaseQuietly([&] { (void)UNDO_KZ_delete_to_mark(mark, name_); });
      ERROR_raise(rc);
    }
    // `mark_` is set only once the mark is fully made, so until then `close()` and the destructor
    // have nothing to undo.
    mark_ = mark;
  }
  // The normal end of a report: it undoes to the mark, then deletes it. A second call does
  // nothing.
  void close() {
    if (!mark_) return;
    // A failed undo keeps the mark, for the way out to try again.
    if (int rc = UNDO_KZ_undo_to_mark_no_status(mark_, name_)) throw ReportNotUndone(rc);
    // `mark_` is cleared before the delete, so a failing delete raises as an ordinary failure and
    // the destructor does not undo a second time.
    const int mark = mark_;
    mark_ = 0;
    rptRaise(UNDO_KZ_delete_to_mark(mark, name_));
  }
  ~ReportMark() {
    // A report that failed: its changes go back all the same; a failure of
    // that undo adds nothing to the one already on its way.
    if (!mark_) return;
    // `mark_` is still set here, either because the report never reached `close()` or because its
    // undo failed and is tried once more.
    tessun::releaseQuietly([this] { (void)UNDO_KZ_undo_to_mark_no_status(mark_, name_); });
    tessun::releaseQuietly([this] { (void)UNDO_KZ_delete_to_mark(mark_, name_); });
  }
  ReportMark(const ReportMark&) = delete;
  ReportMark& operator=(const ReportMark&) = delete;

 private:
  // Not owned: it points at the literal passed in, which must outlive the mark.
  const char* name_;
  int mark_ = 0;
};

// What a report reads of the wizard.
struct ReportInputs {
  // The engine objects picked on the study group's component step.
  std::vector<tag_t> engine;
  std::vector<tag_t> components;  // the clearance group's, with their zones
  // Matched to `components` by index; a component without a zone of its own is listed with 0.
  std::vector<double> zones;
  std::vector<tag_t> solids;
  // The roll file that holds the load cases' names and points.
  std::string roll;
};

// Each array a step hands out is copied here and freed, so the inputs live apart from the steps
// for the whole report.
ReportInputs rptInputs(ZR_EVEWIZ_app* app) {
  ReportInputs in;
  int n = 0;
  tag_t* tags = nullptr;
  static_cast<ZR_EVEWIZ_component_step*>(app->stepAt(ZR_EVEWIZ_STUDY_GROUP, 2))->askEveObjs(&n, &tags);
  in.engine = rptTags(n, tags);
  static_cast<ZR_EVEWIZ_clearance_group*>(app->groupAt(ZR_EVEWIZ_CLEARANCE_GROUP))->askCompsObj(&n, &tags);
  in.components = rptTags(n, tags);
  static_cast<ZR_EVEWIZ_clranalysis_step*>(app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 0))->askEveClrObjs(&n, &tags);
  in.solids = rptTags(n, tags);
  double* values = nullptr;
  static_cast<ZR_EVEWIZ_zone_step*>(app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 1))->askZoneOffset(&n, &values);
  in.zones.assign(values, values + (values && n > 0 ? n : 0));
  SM_free(values);
  in.roll = static_cast<ZR_EVEWIZ_motion_group*>(app->groupAt(ZR_EVEWIZ_MOTION_GROUP))->askrollfilename();
  return in;
}

// Prints all interferences of a dataset through the callback.
void rptInterferences(tag_t dataset) { rptRaise(CLEAR_print_all_interferences(dataset)); }

// ---- the load-case tables ------------------------------------------------------------------

bool rptMeasurable(tag_t object) {
  int subtype = 0;
  const int type = rptType(object, &subtype);
  // Only a solid of subtype 0 or an entity of type 139 is measured.
  return (type == ZR_TYPE_SOLID && subtype == 0) || type == 139;
}

// A component gives its measurable entities; any other object gives itself when measurable, or
// nothing, in which case the distance call returns -1.
std::vector<tag_t> rptBodiesOf(tag_t object) {
  std::vector<tag_t> bodies;
  if (rptType(object) == ZR_TYPE_COMPONENT) {
    for (tag_t e = OCC_cycle_ents_in_part_occ(object, NULL_TAG); e != NULL_TAG; e = OCC_cycle_ents_in_part_occ(object, e))
      if (rptMeasurable(e)) bodies.push_back(e);
  } else if (rptMeasurable(object)) {
    bodies.push_back(object);
  }
  return bodies;
}

}  // namespace

// Measures every body of `a` against every body of `b` (two bodies against three make six calls)
// and keeps the closest pair. `*distance` and both points are written only when a pair improves on
// the best so far, so they stay untouched on failure.
int ZR_EVEWIZ_min_object_distance(tag_t a, tag_t b, double* distance, double pointA[3], double pointB[3]) {
  constexpr double kFar = 1000000.0;
  double best = kFar;
  int status = 0;
  for (tag_t x : rptBodiesOf(a))
    for (tag_t y : rptBodiesOf(b)) {
      double d = 0, pa[3], pb[3];
      status = ZR_ask_minimum_distance(x, y, &d, pa, pb);
      if (status != 0 || d >= best) continue;
      best = d;
      *distance = d;
      std::copy(pa, pa + 3, pointA);
      std::copy(pb, pb + 3, pointB);
    }
  // Nothing came closer than `kFar`: the code of the last pair measured, or -1 when no pair gave a
  // code.
  if (best > kFar - 0.00001) return status ? status : -1;
  return 0;
}

// Writes and returns the straight distance, for example 5 between (0,0,0) and (3,4,0).
double ZR_point_distance(const double a[3], const double b[3], double* distance) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  *distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  return *distance;
}

namespace {

// One moving object's lines at load case j.
void rptMovingObject(tag_t moving, const std::string& name, int j, const ReportInputs& in) {
  // Each target is held once, with the zone of the first component that led to it; the engine's
  // own objects are never targets.
  std::vector<std::pair<tag_t, double>> targets;
  for (std::size_t c = 0; c < in.components.size(); ++c) {
    const double zone = c < in.zones.size() ? in.zones[c] : 0.0;
    const std::vector<tag_t> parts = rptPartTags(in.components[c]);
    auto add = [&](tag_t t) {
      if (t == NULL_TAG || rptHolds(in.engine, t)) return;
      for (const auto& seen : targets)
        if (seen.first == t) return;
      targets.emplace_back(t, zone);
    };
    // A single child tag is the target itself. With more, entry 0 is passed over, and only
    // children that in turn have exactly one child tag become targets.
    if (parts.size() == 1) {
      add(parts[0]);
    } else {
      for (std::size_t k = 1; k < parts.size(); ++k)
        if (parts[k] != NULL_TAG && rptPartTags(parts[k]).size() == 1) add(parts[k]);
    }
  }
  // The line number runs on through the target and the solid lines of one moving object and starts
  // again at 1 for the next.
  int line = 1;
  for (const auto& [target, zone] : targets) {
    double d = 0, pa[3], pb[3];
    const bool measured = ZR_EVEWIZ_min_object_distance(moving, target, &d, pa, pb) == 0;
    // A distance that could not be measured, or lies above 1e7 or below 1e-5, is printed as 0.
    if (!measured || d > 10000000.0 || d < 0.00001) d = 0;
    CLEAR__call_printf_cb("   %-4d      %-6d   %-30s     %-35s    %-10f     %f\n", line++, j + 1, name.c_str(),
                          rptClearName(target).c_str(), d, zone);
  }
  // Every clearance solid is listed as well, with no zone column.
  for (tag_t solid : in.solids) {
    double d = 0, pa[3], pb[3];
    const bool measured = ZR_EVEWIZ_min_object_distance(moving, solid, &d, pa, pb) == 0;
    if (!measured || d > 1000000.0 || d < 0) d = 0;
    CLEAR__call_printf_cb("   %-4d      %-6d   %-25s          %-30s     %f\n", line++, j + 1, name.c_str(),
                          rptObjectName(solid).c_str(), d);
  }
}

tag_t rptLoadCaseCsys(const ENGINE_ROLL_points_s& p) {
  // The host's frame of the load case: origin, X, then Y made square to X.
  double frame[9];
  rptRaise(ZR_EVEWIZ_create_reference_csys(&p, frame));
  const double* x = frame + 3;
  const double* y = frame + 6;
  // Z is X × Y, which completes a right-handed frame; for X = (1,0,0) and Y = (0,1,0) it is
  // (0,0,1).
  const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  const double values[9] = {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]};
  tag_t matrix = NULL_TAG, csys = NULL_TAG;
  rptRaise(HK_CSYS_create_matrix(values, &matrix));
  // The first three values of `frame` are the origin of the temporary frame.
  rptRaise(HK_CSYS_create_temp_csys(frame, matrix, &csys));
  return csys;
}

// The display is suppressed and the host interface entered for the
// tables; both are given back however the tables end: by close() on the
// normal path, where leaving the interface may fail as any call, and
// quietly on the way out of a failure.
class TableBracket {
 public:
  TableBracket() {
    ZR_UTIL_begin_api();
    HK_DISP_set_display(HK_DISP_SUPPRESS_DISPLAY);
  }
  // Gives back the display and then the interface; `open_` makes a second call, and the destructor
  // after it, do nothing.
  void close() {
    if (!open_) return;
    open_ = false;
    HK_DISP_set_display(HK_DISP_UNSUPPRESS_DISPLAY);
    ZR_UTIL_end_api();
  }
  ~TableBracket() {
    if (!open_) return;
    tessun::releaseQuietly([] { HK_DISP_set_display(HK_DISP_UNSUPPRESS_DISPLAY); });
    tessun::releaseQuietly([] { ZR_UTIL_end_api(); });
  }
  TableBracket(const TableBracket&) = delete;
  TableBracket& operator=(const TableBracket&) = delete;

 private:
  bool open_ = true;
};

void rptLoadCaseTables(const ReportInputs& in, tag_t displaced) {
  TableBracket bracket;
  int exists = 0;
  rptRaise(CFI_ask_file_exist(in.roll.c_str(), &exists));
  // A missing roll file ends the section after a warning, so the rest of the report is still
  // written.
  if (!exists) {
    const char* lines[] = {"Roll file do not exists"};
    const char* buttons[] = {"&Ok"};
    mtMessageDialog("warning", "Roll File Error", lines, 1, buttons, 1, 0);
    bracket.close();
    return;
  }
  char** names = nullptr;
  ENGINE_ROLL_points_p* points = nullptr;
  int cases = 0;
  // The names and points are copied out, and each host array and its entries are freed, before
  // anything below can raise.
  ENGINE_ROLL_extract_displace_data(in.roll.c_str(), &names, &points, &cases);
  std::vector<std::string> caseNames;
  std::vector<ENGINE_ROLL_points_s> casePoints;
  for (int i = 0; i < cases; ++i) {
    caseNames.push_back(names[i]);
    casePoints.push_back(*points[i]);
    SM_free(names[i]);
    SM_free(points[i]);
  }
  SM_free(names);
  SM_free(points);
  // Components move by their occurrence transforms and solid bodies by repositioning between
  // frames.
  std::vector<tag_t> movingParts, movingBodies;
  for (tag_t object : in.engine) {
    const int type = rptType(object);
    if (type == ZR_TYPE_SOLID) movingBodies.push_back(object);
    if (type != ZR_TYPE_COMPONENT) continue;
    const std::vector<tag_t> parts = rptPartTags(object);
    if (parts.size() == 1) {
      // A component with a single child tag moves as a whole; otherwise its children from index 1
      // move.
      if (!rptHolds(movingParts, object)) movingParts.push_back(object);
    } else {
      for (std::size_t k = 1; k < parts.size(); ++k)
        if (parts[k] != NULL_TAG && !rptHolds(movingParts, parts[k])) movingParts.push_back(parts[k]);
    }
  }
  for (int j = 0; j < static_cast<int>(casePoints.size()); ++j) {
    // A mark for each load case, so that the moves of one case are undone before the next case
    // starts from the parts' own positions.
    ReportMark mark("LONG_REPORT");
    int positions = 0;
    // Without the displaced dataset, or when it gives no positions for configuration j+1, no part
    // moves.
    if (displaced != NULL_TAG && CLEAR_ask_num_configuration_positions(displaced, j + 1, &positions) == 0)
      for (int k = 1; k <= positions; ++k) {
        double position[16];
        rptRaise(CLEAR_ask_configuration_position_data(displaced, j + 1, k, position));
        for (tag_t part : movingParts) {
          // `placed` is the part's current transform as a row-major 4×4: the rotation is
          // transposed into the upper left, the translation goes into the last column, and the
          // last row is 0 0 0 1.
          double rotation[9], translation[3], placed[16] = {0}, moved[16];
          rptRaise(OCC_ask_transform_of_part_occ(part, rotation, translation));
          for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) placed[r * 4 + c] = rotation[c * 3 + r];
            placed[r * 4 + 3] = translation[r];
          }
          placed[15] = 1;
          // Each position multiplies onto the transform just read, so the positions of one case
          // pile up in order on each part.
          MTX4_multiply(position, placed, moved);
          rptRaise(OCC_set_part_occ_transform(part, moved));
        }
      }
    // Each load case's mark takes the bodies back, so they move from where
    // they stand, at the first load case, to this one.
    if (!movingBodies.empty()) {
      const tag_t first = rptLoadCaseCsys(casePoints[0]);
      // For the first load case the bodies are repositioned from a frame onto itself.
      const tag_t here = j == 0 ? first : rptLoadCaseCsys(casePoints[static_cast<std::size_t>(j)]);
      int moved = 0;
      rptRaise(ZR_EVEWIZ_reposition_csys_to_csys(first, here, static_cast<int>(movingBodies.size()),
                                                 movingBodies.data(), 1, 0, &moved));
    }
    CLEAR__call_printf_cb("\n%s\n", caseNames[static_cast<std::size_t>(j)].c_str());
    CLEAR__call_printf_cb("%s\n",
                          "Number Configuration  Object1                            Object2                         "
                          "       Distance       Clearance   Text");
    CLEAR__call_printf_cb("%s\n",
                          "------ -------------  ----------------------------       -------------------------------"
                          "--      -----------    ----------   -----");
    // A component or child is listed once per load case, even when several engine entries lead to
    // it; other objects are not checked for repeats.
    std::vector<tag_t> reported;
    for (tag_t object : in.engine) {
      const std::string name = rptObjectName(object);
      if (rptType(object) != ZR_TYPE_COMPONENT) {
        rptMovingObject(object, name, j, in);
        continue;
      }
      const std::vector<tag_t> parts = rptPartTags(object);
      if (parts.size() == 1) {
        if (rptHolds(reported, object)) continue;
        reported.push_back(object);
        rptMovingObject(object, name, j, in);
        continue;
      }
      for (std::size_t k = 1; k < parts.size(); ++k) {
        if (parts[k] == NULL_TAG || rptHolds(reported, parts[k])) continue;
        reported.push_back(parts[k]);
        // A child is named by its clearance name, not by its object name.
        rptMovingObject(parts[k], rptClearName(parts[k]), j, in);
      }
    }
    // Undoes this case's moves; when the undo fails the report stops with `ReportNotUndone`.
    mark.close();
  }
  bracket.close();
}

// The smallest distance of D's interferences per configuration, by
// configuration number.
void rptConfigurationTable(tag_t displaced) {
  // A `std::map`, so the table prints in ascending configuration number.
  std::map<int, double> smallest;
  int count = 0;
  rptRaise(CLEAR_count_interferences(displaced, -2, &count));
  int at = 0;
  // Each call gives the interference after `at`, and 0 ends the walk.
  for (;;) {
    int next = 0;
    rptRaise(CLEAR_ask_next_interf(displaced, -2, at, &next));
    if (next == 0) break;
    at = next;
    CLEAR_interf_data_s data;
    rptRaise(CLEAR_ask_interf_data(displaced, next, &data));
    double d = 0;
    // The distance between the interference's two points.
    ZR_point_distance(data.point1, data.point2, &d);
    auto it = smallest.find(data.configuration);
    if (it == smallest.end()) {
      // At most 1024 configurations are held. A new configuration beyond that is dropped, while
      // those already held still take any smaller distance.
      if (smallest.size() < 1024) smallest[data.configuration] = d;
    } else if (d < it->second) {
      it->second = d;
    }
  }
  int nameCount = 0;
  char** names = nullptr;
  rptRaise(CLEAR_ask_configuration_names(displaced, &nameCount, &names));
  std::vector<std::string> configurationNames;
  for (int i = 0; i < nameCount; ++i) {
    configurationNames.push_back(names[i]);
    SM_free(names[i]);
  }
  SM_free(names);
  CLEAR__call_printf_cb("%s\n", "   \n\n <<< Load condition names less than adequate clearance>>>");
  CLEAR__call_printf_cb("%s\n", "\nConfiguration    Name                                           Distance");
  CLEAR__call_printf_cb("%s\n", "  -------------    -----------------------------------------      ----------");
  for (const auto& [configuration, distance] : smallest) {
    // Configuration numbers start at 1, so configuration 3 takes the third name; a number outside
    // the names prints with an empty name.
    const std::string name = configuration >= 1 && configuration <= static_cast<int>(configurationNames.size())
                                 ? configurationNames[static_cast<std::size_t>(configuration - 1)]
                                 : std::string();
    CLEAR__call_printf_cb("    %-5d        %-45s  %.4e\n", configuration, name.c_str(), distance);
  }
}

// The buttons sit three items apart, so (item − first button) / 3 gives the kind 0, 1 or 2 for
// short, long and full; kReportLongList (6) gives (6 − 3) / 3 = 1.
enum { kReportQuestion = 0, kReportBegin, kReportShort, kReportShortList, kReportShortHtml, kReportLong,
       kReportLongList, kReportLongHtml, kReportFull, kReportFullList, kReportFullHtml, kReportEnd, kReportItems };

// A report that fails is reported, its marks having undone what it moved
// and renamed, and the user stays on the report step with the envelope and
// the datasets as they were. Only a report whose changes could not be
// undone goes further, to the run.
template <typename Write>
void rptGuarded(Write&& write) {
  try {
    write();
  } catch (const ReportNotUndone&) {
    throw;
  } catch (const std::exception& failure) {
    // Caught after `ReportNotUndone`, so that it still goes on to the run even when it is also a
    // `std::exception`. Failures that are not a `std::exception` are not caught here.
    tessun::reportRunFailure(failure, kReportSource, __LINE__);
  }
}

// `client` is the step given to the button; a null file sends the report to the listing window.
void rptListing(MT_dialog_p, int item, void* client) {
  const int kind = (item - kReportShortList) / 3;
  rptGuarded([&] { ZR_EVEWIZ_write_report(static_cast<ZR_EVEWIZ_report_step*>(client), kind, nullptr); });
}

void rptHtml(MT_dialog_p, int item, void* client) {
  const int kind = (item - kReportShortHtml) / 3;
  rptGuarded([&] { ZR_EVEWIZ_write_report_html(static_cast<ZR_EVEWIZ_report_step*>(client), kind); });
}

// Records the dialog as the wizard's current dialog data.
void openReport(MT_dialog_p dialog, void* client) {
  auto* step = static_cast<ZR_EVEWIZ_report_step*>(client);
  mtPromptArea("Specify the reports to create");
  rptAppOf(step)->setCurrentDialogData(dialog);
}

}  // namespace

// The first dataset of the work part with exactly this name, or NULL_TAG when there is none or the
// part has no datasets.
tag_t ZR_EVEWIZ_find_dataset(const char* name) {
  const tag_t part = CONTEXT_ask_work_part();
  int count = 0;
  rptRaise(CLEAR_count_datasets(part, &count));
  if (count <= 0) return NULL_TAG;
  tag_t* datasets = nullptr;
  rptRaise(CLEAR_ask_dataset_array(part, &datasets));
  const std::vector<tag_t> all = rptTags(count, datasets);
  for (tag_t dataset : all) {
    char* stored = nullptr;
    int length = 0;
    rptRaise(CLEAR_ask_dataset_name(dataset, &stored, &length));
    const bool same = stored && std::string(stored) == name;
    SM_free(stored);
    if (same) return dataset;
  }
  return NULL_TAG;
}

void ZR_EVEWIZ_write_report(ZR_EVEWIZ_report_step* step, int kind, std::FILE* file) {
  ZR_EVEWIZ_app* app = rptAppOf(step);
  const tag_t envelope = static_cast<ZR_EVEWIZ_offset_step*>(app->stepAt(ZR_EVEWIZ_ENVELOPE_GROUP, 0))->askEveTag();
  // Set before the envelope is renamed and the parts are moved, so that `close()` or the
  // destructor takes all of that back.
  ReportMark mark("REPORT");
  const std::string rule = app->ruleName();
  const tag_t fixed = ZR_EVEWIZ_find_dataset(rule.c_str());
  // The displaced dataset carries the rule's name with "_NAV" appended.
  const tag_t displaced = ZR_EVEWIZ_find_dataset((rule + "_NAV").c_str());
  if (file) {
    CLEAR_set_printf_cb(ZR_EVEWIZ_html_printf_cb, file);
  } else {
    if (!LW_ask_window_open()) LW_open_window();
    CLEAR_set_printf_cb(ZR_EVEWIZ_listing_printf_cb, nullptr);
  }
  // The static dataset is preferred for the summary, with the displaced one used when the static
  // one is missing.
  const tag_t summary = fixed != NULL_TAG ? fixed : displaced;
  if (summary != NULL_TAG) rptRaise(CLEAR_print_summary(summary));
  if (envelope != NULL_TAG) rptRaise(HK_OBJ_set_name(envelope, "ENGINE_ENVELOPE"));
  if (kind == ZR_EVEWIZ_REPORT_FULL && summary != NULL_TAG) rptInterferences(summary);
  if (kind == ZR_EVEWIZ_REPORT_FULL || kind == ZR_EVEWIZ_REPORT_LONG) {
    CLEAR__call_printf_cb("%s\n", "\n\n              <<< All load conditions distance>>>\n");
    rptLoadCaseTables(rptInputs(app), displaced);
  }
  if (displaced != NULL_TAG && (kind == ZR_EVEWIZ_REPORT_SHORT || kind == ZR_EVEWIZ_REPORT_FULL)) {
    // A full report already printed these interferences when the displaced dataset is also the
    // summary, so they are not printed twice.
    if (kind == ZR_EVEWIZ_REPORT_SHORT || displaced != summary) {
      CLEAR__call_printf_cb("%s\n", "\n       <<< Load conditions less than adequate clearance>>>\n\n");
      rptInterferences(displaced);
    }
    rptConfigurationTable(displaced);
  }
  // What the service prints later must not reach this report.
  if (file) CLEAR_set_printf_cb(nullptr, nullptr);
  // Undoes the rename and every move; if anything above raised, the destructor does it instead.
  mark.close();
}

void ZR_EVEWIZ_write_report_html(ZR_EVEWIZ_report_step* step, int kind) {
  const std::string path = tessun::reportPath(ZR_ask_env_value("KZII_TMP_DIR"));
  {
    tessun::HtmlReportFile report(path);
    if (report.file()) {
      report.writeHeader();
      try {
        ZR_EVEWIZ_write_report(step, kind, report.file());
      } catch (...) {
        // The file goes away with `report` at the end of this scope, and only a successful report
        // clears the callback itself, so a failure must clear it here.
        CLEAR_set_printf_cb(nullptr, nullptr);
        throw;
      }
      report.writeFooter();
      report.commit();
    }
  }
  HELP__display_inbrowser(path.c_str());
}

namespace Corvane {

void ZR_EVEWIZ_report_group::apply() {
  // Marks the current step as done.
  static_cast<ZR_EVEWIZ_design_step*>(getCurrentStep())->setStatus(true);
}

// The report group opens once the step that finishes the chosen portions is done; an unknown
// definition keeps it closed.
bool ZR_EVEWIZ_report_group::isAvailable() {
  auto* app = static_cast<ZR_EVEWIZ_app*>(askApp());
  switch (static_cast<ZR_EVEWIZ_wel_group*>(app->groupAt(ZR_EVEWIZ_WELCOME_GROUP))->askDefinition()) {
    case ZR_EVEWIZ_PORTIONS_NONE: return app->stepAt(ZR_EVEWIZ_MOTION_GROUP, 1)->askStatus();
    case ZR_EVEWIZ_PORTIONS_ENVELOPE: return app->stepAt(ZR_EVEWIZ_ANALYSIS_GROUP, 0)->askStatus();
    case ZR_EVEWIZ_PORTIONS_CLEARANCE:
    case ZR_EVEWIZ_PORTIONS_BOTH: return app->stepAt(ZR_EVEWIZ_CLEARANCE_GROUP, 1)->askStatus();
    default: return false;
  }
}

int ZR_EVEWIZ_report_step::uiMain() {
  MT_item_s items[kReportItems];
  tessun::setLabel(items[kReportQuestion], "What reports would you like to create?");
  tessun::setBeginGroup(items[kReportBegin], 3);
  tessun::setLabel(items[kReportShort],
                   "Short: Report only the areas where there was less\nthan adequate clearance. Output the load "
                   "condition\nand the clearance value.");
  tessun::setLabel(items[kReportLong], "Long: Report all load conditions and the clearance\nvalue.");
  tessun::setLabel(items[kReportFull],
                   "Full: Report all load conditions and the clearance\nvalue plus interference information if "
                   "available.");
  // Each listing and HTML button carries this step as its client, which is how `rptListing` and
  // `rptHtml` find the step.
  for (int list : {kReportShortList, kReportLongList, kReportFullList}) {
    tessun::setButton(items[list], "List Window", rptListing, this);
    items[list].bitmap = "information";
  }
  for (int html : {kReportShortHtml, kReportLongHtml, kReportFullHtml}) {
    tessun::setButton(items[html], html == kReportLongHtml ? "Brower" : "Browse", rptHtml, this);
    items[html].bitmap = "ont_export_to_browser";
  }
  tessun::setEndGroup(items[kReportEnd]);
  return tessun::runStepDialog(this, isAppEdit(), items, kReportItems, openReport, nullptr, this);
}

}  // namespace Corvane
