// An engine assembly in a test's work part, for the engine roll wizard's
// study part and component steps: the component "engine" of a master part
// with the components "block" and "head" under it and an occurrence of the
// master's body, and a solid body "bracket" of the work part itself. Also
// the runs of the suite's failure tests: a fault armed, a create launch
// played, the failures it reported.
#pragma once

#include <string>
#include <vector>

#include "engine_roll/zr_evewiz_ui.h"
#include "host/internal/error.h"
#include "host/internal/session.h"
#include "tests/transcript_util.h"
#include "tests/wizard_fixture.h"

namespace eve_assembly {

struct EngineAssembly {
  tag_t master = NULL_TAG;  // the master part the component shows
  tag_t engine = NULL_TAG;
  tag_t block = NULL_TAG;
  tag_t head = NULL_TAG;
  tag_t bodyOccurrence = NULL_TAG;  // "engine_body", a solid in a component
  tag_t bracket = NULL_TAG;        // a solid body of the work part
};

inline tag_t addEntity(tag_t part, int type, const std::string& name, tag_t shows, tag_t under) {
  host::Entity o;
  o.type = type;
  o.name = name;
  o.occurrenceOf = shows;
  o.partOccurrence = under;
  return host::addObject(part, o);
}

// A solid body whose mesh is a tetrahedron with its corner at (x, 0, 0) and
// edges of `size` along the axes, in component `component` (0: none).
inline host::Entity tetrahedronBody(const char* name, double x, double size, tag_t component) {
  host::Entity e;
  e.type = host::kTypeSolid;
  e.name = name;
  e.partOccurrence = component;
  e.meshVertices = {x, 0, 0, x + size, 0, 0, x, size, 0, x, 0, size};
  e.meshTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  return e;
}

inline EngineAssembly buildEngineAssembly(tag_t part) {
  EngineAssembly a;
  a.master = host::newPart("engine_master", 0, false);
  a.engine = addEntity(part, host::kTypeComponent, "engine", a.master, NULL_TAG);
  a.block = addEntity(part, host::kTypeComponent, "block", a.master, a.engine);
  a.head = addEntity(part, host::kTypeComponent, "head", a.master, a.engine);
  a.bodyOccurrence = addEntity(part, host::kTypeSolid, "engine_body", a.master, a.engine);
  a.bracket = addEntity(part, host::kTypeSolid, "bracket", NULL_TAG, NULL_TAG);
  return a;
}

// Arms a fault of `call` at its nth call from now, with the code 4711.
inline void armFault(const char* call, int nth = 1, const char* mode = "auto") {
  host::Fault f;
  f.call = call;
  f.code = 4711;
  f.nth = nth;
  f.mode = mode;
  host::armFault(f);
}

// A create launch played against the answers, every answer taken: its
// result (99 when the script broke).
inline int launchCreate(const nlohmann::ordered_json& answers) {
  host::user().addAll(answers);
  const int result = testutil::scripted([] { return ZR_EVEWIZ_launch(0, NULL_TAG); }, 99);
  EXPECT_TRUE(host::user().done()) << "left over: " << host::user().describeNext();
  return result;
}

// The failures the run reported, in order.
inline std::vector<nlohmann::ordered_json> reportedFailures() { return testutil::events("exception"); }

}  // namespace eve_assembly
