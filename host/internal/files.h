// Host part files: saving a part to a JSON file and opening a saved part.
// A saved part holds the part's model (units, objects, rule instances,
// expressions) and the object-manager objects stored with it, each under its
// class and schema names, so that a later session can open it again.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/internal/model.h"

namespace host {

// The saved form of a part: partToJson plus "stored_objects", the
// object-manager objects stored with the part (storeWithPart), in creation
// order. Raises 630001 for an unknown part.
nlohmann::json savedPartJson(tag_t part);
// The same from a part's value and its stored objects' saved form
// (storedObjectsJson), for a part kept apart from the session: the fault
// sweep keeps parts as values, which cost far less to copy and compare
// than their saved forms, and builds a saved form only where it needs one.
nlohmann::json savedPartJson(const Part& part, const nlohmann::json& stored);
// The saved form of the object-manager objects stored with a part, in
// creation order: savedPartJson's "stored_objects".
nlohmann::json storedObjectsJson(tag_t part);

// model: writes the part's saved form to a file, makes that file the part's
// file and records the file in the transcript ({"written": path}). Raises
// 650001 when the file cannot be written, and 650007 when the part holds a
// number that is not finite, which the reader would refuse: the message
// names what holds it ("The part holds a number that is not finite: object
// "P" (tag 40), pos[0]"). The file stays as it was either way. Fault name
// "savePart".
void savePart(tag_t part, const std::string& path);
// model: savePart without its fault point, for the host's own saves.
void writePart(tag_t part, const std::string& path);

// model: opens a part from its saved form and makes it the work and
// displayed part. Tags are kept, so references into the part stay valid;
// the session's next tag moves past the largest tag loaded. Stored objects
// are re-created under their current classes (older class and schema names
// map through resolveStoredClass). `file` becomes the part's file. Raises
// 650002 for a form that is not a saved part, 650003 when one of its tags
// is already in use in the session, and the object manager's 600005 for a
// stored object no class claims; the session is unchanged then.
tag_t openSavedPart(const nlohmann::json& saved, const std::string& file);

// compute: checks a part's saved form and reads its model: every field of
// the right kind and length, units "mm" or "in", a tag other than 0,
// stored objects with a tag, texts for class and schema and an object of
// attributes. Raises 650002 with a message naming the place ("The file is
// not a saved part: objects[0].pos must be a list of 3 numbers"). The shell's
// show and the loading of a part both read through it.
Part checkSavedPart(const nlohmann::json& saved);
// compute: parses a part file's text (nesting at most kMaxJsonDepth deep)
// and checks it (checkSavedPart). Raises 650002 naming what is wrong.
nlohmann::json readSavedPartText(const std::string& text);

// model: reads a part file and opens it (openSavedPart). Raises 650004 when
// the file cannot be read. Fault name "loadPart".
tag_t loadPart(const std::string& path);

}  // namespace host
