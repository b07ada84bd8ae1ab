// Host engine-roll services: reading a roll file into its load cases.
//
// A roll file (extension ".roll") lists the positions an engine assembly
// takes under load: acceleration, braking, cornering. It is plain text, one
// load case per line:
//
//   # comment lines and blank lines are skipped
//   <name> <ox> <oy> <oz> <xx> <xy> <xz> <yx> <yy> <yz>
//
// The last nine fields are the load case's origin, a point on its X axis
// and a point on its Y axis (finite decimal numbers); everything before
// them, trimmed, is the load case's name (at least one character, at most
// ENGINE_ROLL_MAX_NAME). Fields are separated by spaces or tabs; a line
// may end in CR LF. A file with any other line, more than
// ENGINE_ROLL_MAX_CASES load cases or more than ENGINE_ROLL_MAX_BYTES bytes
// is not a roll file.
#pragma once

enum { ENGINE_ROLL_MAX_NAME = 132, ENGINE_ROLL_MAX_CASES = 4096, ENGINE_ROLL_MAX_BYTES = 1 << 20 };

// One load case's placement of the engine: three points of three values.
struct ENGINE_ROLL_points_s {
  double origin[3];
  double x_point[3];
  double y_point[3];
};
typedef ENGINE_ROLL_points_s* ENGINE_ROLL_points_p;

// compute: reads a roll file. *count is the number of load cases, in file
// order; below 1 when the file cannot be read as a roll file (0: it was
// read and is none, or holds no load case; -1: it cannot be opened), and
// then *names and *points are null. Otherwise *names is an array of *count
// texts and *points an array of *count records, every one of them and both
// arrays in host memory: the caller frees each text and record, then the
// two arrays (SM_free). Raises the code of an armed fault (fault name
// "ENGINE_ROLL_extract_displace_data"), with nothing allocated.
void ENGINE_ROLL_extract_displace_data(const char* roll_file, char*** names, ENGINE_ROLL_points_p** points,
                                       int* count);

#include "host/filesystem.h"
#include "host/model.h"

// ---------------------------------------------------------------------------
// The engine objects of an envelope and the rule-language texts that name
// them.

// compute: splits engine objects into the assembly components (type 63),
// in `components`, and every other object (solid bodies), in `others`, each
// in the given order; the arrays are host memory (SM_free), null when
// empty. Returns 0, or an armed fault's code (fault name
// "ZR_EVEWIZ_get_eveobj_tags"), both lists then empty.
[[nodiscard]] int ZR_EVEWIZ_get_eveobj_tags(int count, const tag_t* objects, int* componentCount, tag_t** components,
                                            int* otherCount, tag_t** others);
// compute: the two list texts an envelope instance names its engine objects
// with: `comps` the components' names as strings ({"block","head"}, each
// name escaped as a rule-language string), `objs` the other objects' tags
// ({106}); "{}" for none. Host memory each. Returns 0, or an armed fault's
// code (fault name "ZR_EVEWIZ_generate_envelope_obj_chain"), both null.
[[nodiscard]] int ZR_EVEWIZ_generate_envelope_obj_chain(int count, const tag_t* objects, char** comps, char** objs);
// compute: the reference frame of a load case's three points: its origin,
// the unit X axis towards the X point and the unit Y axis towards the Y
// point made square to X (nine reals); three points that span no plane
// give the origin with the world's X and Y axes. Returns 0, or an armed
// fault's code (fault name "ZR_EVEWIZ_create_reference_csys").
[[nodiscard]] int ZR_EVEWIZ_create_reference_csys(const ENGINE_ROLL_points_s* points, double csys[9]);

// ---------------------------------------------------------------------------
// Facet vertices: a body's triangle mesh written to a plain file opened to
// write (host/filesystem.h), one vertex a line, "x y z" with six decimals.
// A body occurrence writes its prototype's mesh placed by its components'
// transforms (each component's rotation, rows the axes, then its
// translation, from the innermost component out). A body without a mesh
// writes nothing.

// model: the vertices of the given solid bodies, in order; *vertexCount the
// number written. Returns 0; 660002 for an object that is no solid body
// (the bodies before it are written); CFI_ERR_FILE when the file cannot be
// written; or an armed fault's code (fault name "ask_obj_facet_vertices"),
// nothing written.
[[nodiscard]] int ask_obj_facet_vertices(int count, const tag_t* objects, int* vertexCount, CFI_file_p file);
// model: the vertices of every body occurrence lying in the component
// occurrence or in a component below it, in tag order. Returns 0; 630001
// for an object that is no component; 641004 when a body's prototype part
// is not loaded (the bodies before it are written); CFI_ERR_FILE when the
// file cannot be written; or an armed fault's code (fault name
// "ask_assembly_facet_vertices"), nothing written.
[[nodiscard]] int ask_assembly_facet_vertices(tag_t occurrence, int* vertexCount, CFI_file_p file);

// ---------------------------------------------------------------------------
// The points list: the extreme points of the engine, kept in the host's
// points-list file (the session's temporary folder, "eve_points_list.dat",
// one point a line) and stored in the part as root-level rules. Root-level
// rules are the rule engine's dynamic rules of the part (host/rules.h,
// ZR_RL_create_rule with the parent "root:"): a list L stores its points
// in parts of at most ZR_EVE_POINTS_PER_RULE points, the rules L, L_1,
// L_2, ... (each a list of point literals) and the count rule L_count (an
// integer, the number of parts). The envelope rule class builds its body
// from the points-list file as it stands when its instance is written.
enum { ZR_EVE_POINTS_PER_RULE = 500 };

// model: writes the points (x, y, z each) to the points-list file,
// replacing it. `mode` 0 and the last argument are the host's (recorded
// only). Returns 0, CFI_ERR_FILE when the file cannot be written, or an
// armed fault's code (fault name "ZR_EVE_save_sampling_points"), the file
// then as it was.
[[nodiscard]] int ZR_EVE_save_sampling_points(int count, int mode, const double* points, void* unused);
// compute: the points-list file's full name; host memory. Returns 0, the
// code of a temporary folder that cannot be made, or an armed fault's code
// (fault name "ZR_EVE_ask_points_list_filename"), *name null.
[[nodiscard]] int ZR_EVE_ask_points_list_filename(char** name);
// model: stores a points-list file as the rules of a list in the work
// part: under `listName` when it is given (its parts beyond the new count
// go), else under the next free name "eve_points_list<n>". *newName is the
// list's name (host memory). Returns 0; CFI_ERR_FILE when the file cannot
// be read or a line holds no point; 630002 without a work part; or an
// armed fault's code (fault name "ZR_EVE_store_points_list_into_rl"),
// nothing stored and *newName null.
[[nodiscard]] int ZR_EVE_store_points_list_into_rl(const char* file, const char* listName, char** newName);
// model: writes the points-list file back from the list an envelope
// instance names in its "points_list_attri_name" (the instance path
// "Root:NAME:"), reading `partCount` parts of it; an instance without the
// parameter writes an empty file. `width` is the host's (79; recorded
// only). *file is the file's full name (host memory). Returns 0; 620002
// when the instance or a part of the list is missing; 620004 for a part
// that holds no list of points; CFI_ERR_FILE when the file cannot be
// written; or an armed fault's code (fault name
// "ZR_EVEWIZ_save_points_list_file_from_rl"), the file then as it was and
// *file null.
[[nodiscard]] int ZR_EVEWIZ_save_points_list_file_from_rl(const char* instancePath, int partCount, int width,
                                                          char** file);
