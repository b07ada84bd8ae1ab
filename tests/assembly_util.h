// A small assembly for tests of tools that take objects of the work part
// through their occurrences in the displayed part: a component part under
// the displayed part, occurrences of its objects there, and the reading of
// an object list a tool wrote.
#pragma once

#include <string>
#include <vector>

#include "host/internal/session.h"
#include "host/part.h"
#include "host/rules.h"

namespace testutil {

// A new part under `assembly` through a component named `componentName`;
// returns the part, and the component in *component.
inline tag_t addComponentPart(tag_t assembly, const char* name, const char* componentName, tag_t* component) {
  const tag_t part = host::newPart(name, PART_UNITS_MM, false);
  KBL_init_part(part);
  host::Entity c;
  c.type = host::kTypeComponent;
  c.name = componentName;
  c.occurrenceOf = part;
  *component = host::addObject(assembly, c);
  return part;
}

// The occurrence in `assembly`, through `component`, of the object
// `prototype` of the component's part: a copy of it named `name`.
inline tag_t addOccurrence(tag_t assembly, tag_t component, tag_t prototype, const std::string& name) {
  host::Entity shown = *host::findObject(prototype);
  shown.name = name;
  shown.occurrenceOf = prototype;
  shown.partOccurrence = component;
  return host::addObject(assembly, shown);
}

// Makes the component's part the work part, as the user does in the
// displayed assembly.
inline void makeWork(tag_t part, tag_t component) {
  host::session().model.workPart = part;
  host::session().model.workOccurrence = component;
}

// A new assembly `name`, displayed, that shows the work part as its
// component `componentName`, which stays the work part; returns the
// assembly. What the assembly shows of its other components a user picks
// there, as occurrences (addOccurrence), which are not the work part's.
inline tag_t showWorkPartIn(const char* name, const char* componentName) {
  const tag_t work = host::session().model.workPart;
  const tag_t assembly = host::newPart(name, PART_UNITS_MM, false);
  host::Entity c;
  c.type = host::kTypeComponent;
  c.name = componentName;
  c.occurrenceOf = work;
  host::session().model.displayPart = assembly;
  makeWork(work, host::addObject(assembly, c));
  return assembly;
}

// The items of a written object list "{a,b,c}".
inline std::vector<std::string> listItems(const std::string& list) {
  std::vector<std::string> items;
  if (list.size() < 2) return items;
  std::string rest = list.substr(1, list.size() - 2);
  if (rest.empty()) return items;
  for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest = rest.substr(comma + 1))
    items.push_back(rest.substr(0, comma));
  items.push_back(rest);
  return items;
}

}  // namespace testutil
