// What every class of a wizard's schema registers with: its number, parent,
// ordinary flags, schema and older names, callbacks, and its name under the
// unqualified schema that stored objects may carry.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/internal/om.h"

namespace occtest {

// Checks a class registered under `schema` ("Corvane::X") and returns its
// registrant; null (with a failure) when it is not registered.
inline const Corvane::OM::ClassRegistrant* expectClassRegistered(const char* schema, const char* name,
                                                                const char* parent, unsigned int number) {
  const std::string shortSchema = std::string(schema).substr(9);
  const Corvane::OM::ClassRegistrant* r = host::findClass(name);
  EXPECT_NE(r, nullptr) << name;
  if (!r) return nullptr;
  EXPECT_EQ(r->parentName, parent);
  EXPECT_EQ(r->classNumber, number);
  EXPECT_EQ(r->classFlags, 0x1000u);
  EXPECT_EQ(r->schemaName, schema);
  EXPECT_EQ(r->oldSchemas, std::vector<std::string>({schema, shortSchema}));
  EXPECT_EQ(r->oldNames, std::vector<std::string>({std::string(name).substr(9)}));
  EXPECT_NE(r->create, nullptr);
  EXPECT_NE(r->size, nullptr);
  EXPECT_EQ(host::resolveStoredClass(std::string(name).substr(9), shortSchema), r);
  return r;
}

// One class of a schema: its name, parent, number and attribute rows
// (name:number:type:flags:elements, in table order).
struct ClassRow {
  const char* name;
  const char* parent;
  unsigned int number;
  std::vector<std::string> attributes;
};

// Checks every class of the table as expectClassRegistered does, with its
// attribute rows.
inline void expectClasses(const char* schema, const std::vector<ClassRow>& rows) {
  for (const ClassRow& c : rows) {
    SCOPED_TRACE(c.name);
    const Corvane::OM::ClassRegistrant* r = expectClassRegistered(schema, c.name, c.parent, c.number);
    if (!r) continue;
    std::vector<std::string> attributes;
    for (int i = 0; i < r->numAttributes; ++i) {
      const Corvane::OM::ClassAttributeStruct& a = r->attributes[i];
      EXPECT_TRUE(a.attributeId->isSet()) << a.name;
      char row[200];
      std::snprintf(row, sizeof row, "%s:%x:%d:%x:%x", a.name, a.number, a.type, a.flags, a.elements);
      attributes.push_back(row);
    }
    EXPECT_EQ(attributes, c.attributes);
  }
}

}  // namespace occtest
