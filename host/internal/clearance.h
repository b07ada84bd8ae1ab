// The emulator's own side of host/clearance.h: the measurement of bodies,
// the configurations and interferences a dataset holds, and the analysis,
// for the host's print-outs and the tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/clearance.h"
#include "host/engineroll.h"
#include "host/internal/model.h"

namespace host {

// A faceted body's kind of object, measured as a solid body is.
constexpr int kTypeFacetedBody = 139;

// A body's triangle mesh, placed where it is measured.
struct ClearanceMesh {
  std::vector<double> vertices;
  std::vector<int> triangles;
};
// The smallest distance found between two sets of bodies and its points.
struct ClearanceDistance {
  bool measured = false;
  double distance = 0.0;
  double a[3] = {0, 0, 0};
  double b[3] = {0, 0, 0};
};
// A configuration of a displaced dataset: its load case's name and the
// position its moving components take (4x4, rows).
struct ClearanceConfiguration {
  std::string name;
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
// An interference of the last analysis: its configuration (from 1), the
// two objects, their distance and nearest points, "Hard" or "Soft".
struct ClearanceInterference {
  int configuration = 0;
  tag_t first = NULL_TAG;
  tag_t second = NULL_TAG;
  double distance = 0.0;
  double a[3] = {0, 0, 0};
  double b[3] = {0, 0, 0};
  std::string text;
};

// The meshes an object is measured through (see host/clearance.h), moved
// by `transform` (4x4 rows; null: where they are).
std::vector<ClearanceMesh> clearanceMeshes(tag_t object, const double* transform);
ClearanceDistance clearanceDistance(const std::vector<ClearanceMesh>& a, const std::vector<ClearanceMesh>& b);
std::vector<ClearanceConfiguration> clearanceConfigurations(const Entity& dataset);
std::vector<ClearanceInterference> clearanceInterferences(const Entity& dataset);
// Object list 1 or 2 of a dataset.
std::vector<tag_t> clearanceList(const Entity& dataset, int list);
// The zone an object must keep: its own, else the dataset's default, else 0.
double clearanceZone(const Entity& dataset, tag_t object);
// The zone expressions a dataset names (its default zone, then its objects'
// zones), each once.
std::vector<tag_t> clearanceZoneExpressions(const Entity& dataset);
// model: deletes a clearance dataset with the zone expressions it owns:
// those it names that nothing else of its part uses (another dataset's
// zone, a rule parameter, another expression's formula).
void deleteClearanceDataset(tag_t dataset);
// model: analyses a dataset (HK_CLEAR_do_clearance_analysis without its
// fault point, also for the navigator's analysis, which records nothing of
// its own: `recordIt` false).
void runClearanceAnalysis(Entity& dataset, bool recordIt = true);
// compute: ENGINE_ROLL_extract_displace_data without its fault point.
void readRollFile(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points, int* count);
// model: HK_CSYS_create_csys without its fault point.
int createCsysObject(const double origin[3], tag_t matrix, tag_t* csys);
// model: EXP_create_exp_tag without its fault point.
int createExpressionObject(tag_t part, const char* text, tag_t* expression);

}  // namespace host
