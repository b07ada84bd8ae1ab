// The engine roll envelope's shared work: the reduction of the engine to
// its extreme points, the text of the envelope rule instance, the point
// list stored beside it, and the load cases read back from the roll file.
// The envelope options group, the face step and the finish build on them.
#pragma once

#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_classes.h"
#include "host/engineroll.h"
#include "host/filesystem.h"

// The offsets the offset step's list shows and edits at most; a roll file
// may hold more load cases, whose offsets are kept all the same.
constexpr int kZrEvewizListedCases = 1024;
// Two offsets differ when they differ by more than this.
constexpr double kZrEvewizOffsetEpsilon = 1e-10;

// The reduction's result when it has told the user why it could not run
// (no usable temporary folder): its callers add no warning of their own.
constexpr int ZR_EVEWIZ_REDUCTION_REPORTED = -2;

// The reduction of the engine to the extreme points of its facet vertices
// (the solid bodies `objects` and every body of the component occurrences
// `components`). Returns 0 with the points (x, y, z each, a new array in
// host memory the caller frees); -1 when there is nothing to reduce or the
// hull has no vertex; ZR_EVEWIZ_REDUCTION_REPORTED when KZII_TMP_DIR is
// unset or the vertex file's name would be longer than CFI_MAX_PATH (the
// user is told, nothing is written); otherwise the host's code of the
// failure. The outputs are set only on success.
int ZR_EVEWIZ_reduce_point_cloud(int objectCount, int componentCount, const tag_t* objects,
                                 const tag_t* components, int* pointCount, double** points);

// The vertices a chunk of the reduction holds at most.
constexpr int ZR_EVEWIZ_CHUNK_VERTICES = 150000;
// The chunk size of this run: ZR_EVEWIZ_CHUNK_VERTICES, or the smaller
// whole number from 1 that the environment variable
// KZII_ZR_EVE_CHUNK_VERTICES gives (a session that reduces a small engine
// in several chunks); any other value is ignored.
int ZR_EVEWIZ_chunk_vertices();

// Reads `total` facet vertices ("x y z" a line, each number as a
// single-precision float) from a vertex file opened to read, a block at a
// time, in chunks (ZR_EVEWIZ_chunk_vertices) each reduced to its hull, and
// appends the extreme points of them all to `extremes`. Before a chunk
// goes to the hull, the vertices deep inside the hull of a few extreme
// points read so far are left out (they can be no extreme point), and the
// hull vertices gathered are reduced again whenever they make a chunk
// themselves (to their exact hull, and within the tolerance only when that
// still holds a chunk). Every point of the file then lies within 2(k + 2)
// tolerances of the hull of the extreme points, k the times the gathered
// vertices were reduced within the tolerance (at most the chunks less
// one): 2 from its chunk's hull, 2 for each such reduction and 2 from the
// final one; within 2 for a file of one chunk (and the hull's roundoff
// allowance besides). No extreme point lies within the tolerance of the
// hull of the others. A file shorter than `total` (or a line that holds no
// vertex) ends the reading: what was read is used. The status area shows
// the progress over the whole file, refreshed when its text changes.
// Returns 0, or the code of a read or hull that failed.
int ZR_EVEWIZ_extreme_points_of_file(CFI_file_p file, int total, double tolerance, std::vector<double>* extremes);
// Reads a vertex line [text, end) as "%f %f %f" reads it: three numbers,
// each after any blanks (a "+" before one allowed), each the nearest
// single-precision float; anything after the third is passed over. False
// when the line holds fewer than three numbers, or one beyond a float's
// range (such a vertex would stand nowhere).
bool ZR_EVEWIZ_parse_vertex(const char* text, const char* end, float xyz[3]);

// The load cases of a roll file: names and placements, in file order.
struct ZR_EVEWIZ_load_cases {
  std::vector<std::string> names;
  std::vector<ENGINE_ROLL_points_s> points;
};
// Reads the roll file; a file that yields no load case gives none. A host
// failure raises.
ZR_EVEWIZ_load_cases ZR_EVEWIZ_read_load_cases(const char* rollFile);

// The value texts of an envelope instance.
// "{{x,y,z,...},...}": the nine reals of each load case.
std::string ZR_EVEWIZ_motion_path_text(const std::vector<ENGINE_ROLL_points_s>& cases);
// "{{1,v1},{2,v2},...}" from the offsets, load cases counted from 1.
std::string ZR_EVEWIZ_offset_text(const std::vector<double>& offsets);
// "{x,y,z,...}": nine reals.
std::string ZR_EVEWIZ_nine_text(const double values[9]);
// "{"line",...}": the comment lines (each cut to 130 characters) as
// strings.
std::string ZR_EVEWIZ_comment_text(const std::vector<std::string>& lines);

// The whole value of a "%kz_zr_eve_envelope" child rule from its parameter
// texts in the order the class takes them; `comment` empty leaves the
// comment out (the one-load-case envelope).
struct ZR_EVEWIZ_envelope_texts {
  std::string objs, motionPath, offset, comps, objsCsys, comment, refChain, option;
};
std::string ZR_EVEWIZ_envelope_value(const ZR_EVEWIZ_envelope_texts& texts);

// Reduces the engine objects of the component step and saves their extreme
// points to the host's points-list file. Returns 0, or the failure of the
// reduction or of the save after its warning ("Engine Roll"). `saved`
// receives the save's result (-1 when it was not reached).
int ZR_EVEWIZ_reduce_and_save_points(Corvane::ZR_EVEWIZ_app* app, int* saved);
// Stores the points-list file as the list rules of the envelope instance
// at `path` ("Root:NAME:"), under its recorded list name when it has one.
// Returns the list's name, "" when the points-list file does not exist. A
// host failure raises.
std::string ZR_EVEWIZ_store_points_list(const std::string& rule, const std::string& path);
// The number of parts of the list the instance at `path` records (its
// count rule), 1 when it records none. A host failure raises.
int ZR_EVEWIZ_points_list_parts(const std::string& path);
// Writes the points-list file back from the list the instance at `path`
// records. A host failure raises.
void ZR_EVEWIZ_retrieve_points_list(const std::string& path);

// Builds the envelope and writes its instance (and its point list when the
// engine changed) under a mark of its own, "Engine Envelope Generation":
// false when the engine or the roll file gave nothing to build from (the
// user was told), or when the build failed (reported and undone to that
// mark).
bool ZR_EVEWIZ_build_envelope_in_mark(Corvane::ZR_EVEWIZ_app* app);

// The application's rule name as the instance path "Root:NAME:".
std::string ZR_EVEWIZ_instance_path(Corvane::ZR_EVEWIZ_app* app);
// The offsets the offset step keeps.
std::vector<double> ZR_EVEWIZ_stored_offsets(Corvane::ZR_EVEWIZ_app* app);

// Puts the objects of the clearance dataset the clearance group displaced
// (the rule name with "_NAV") back in the open clearance navigator.
void ZR_EVEWIZ_restore_static_position(Corvane::ZR_EVEWIZ_app* app);

// The face step's load-case body (the envelope at one load case alone).
// Makes one at load case k (from 0) in *body: 0 when made, -1 when none
// was, or the reduction's failure after its warning. A host failure
// raises.
int ZR_EVEWIZ_make_loadcase_body(Corvane::ZR_EVEWIZ_face_step* step, int k, tag_t* body);
// Moves the load-case body through every load case of the instance at
// `path` and gives in *loadCase the one at which it comes nearest to
// `object`. Returns 0.
int ZR_EVEWIZ_find_nearest_loadcase(const std::string& path, tag_t object, int* loadCase);
// Finds the load case of an envelope face and brings the load-case body
// there (making it at the first case when there is none). Returns 0, or
// -1 when no load-case body could be made.
int ZR_EVEWIZ_show_loadcase_of_face(Corvane::ZR_EVEWIZ_face_step* step, tag_t face, int* loadCase);
