// What every class of a wizard's schema registers with: its number, parent,
// ordinary flags, schema and older names, callbacks, and its name under the
// unqualified schema that stored objects may carry.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/om.h"
#include "host/internal/session.h"

namespace testutil {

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

// One class of a schema with its number of attribute rows (the rows
// themselves in an AttributeRow table).
struct SchemaClass {
  const char* name;
  const char* parent;
  unsigned int number;
  int attributes;
};

// Checks every class of the table as expectClassRegistered does, with its
// number of attribute rows.
template <class Rows>
void expectSchemaClasses(const char* schema, const Rows& rows) {
  for (const SchemaClass& c : rows) {
    SCOPED_TRACE(c.name);
    const Corvane::OM::ClassRegistrant* r = expectClassRegistered(schema, c.name, c.parent, c.number);
    if (r) { EXPECT_EQ(r->numAttributes, c.attributes); }
  }
}

// One attribute row: its class, name, number, type, flags, elements and,
// for references, the class it may name.
struct AttributeRow {
  const char* cls;
  const char* name;
  unsigned int number;
  int type;
  unsigned int flags;
  unsigned int elements;
  const char* allowed = nullptr;
};

// Checks the rows of each class in table order (a class's rows follow one
// another in the table), their members laid out in that order, and that
// the host filled their attribute ids.
template <class Rows>
void expectAttributeRows(const Rows& rows) {
  std::string cls;
  int index = 0;
  std::size_t lastOffset = 0;
  for (const AttributeRow& a : rows) {
    SCOPED_TRACE(std::string(a.cls) + "." + a.name);
    if (cls != a.cls) {
      cls = a.cls;
      index = 0;
      lastOffset = 0;
    }
    const Corvane::OM::ClassRegistrant* r = host::findClass(a.cls);
    ASSERT_NE(r, nullptr);
    ASSERT_LT(index, r->numAttributes);
    const Corvane::OM::ClassAttributeStruct& row = r->attributes[index++];
    EXPECT_STREQ(row.name, a.name);
    EXPECT_EQ(row.classId, r->classId);
    EXPECT_EQ(row.number, a.number);
    EXPECT_EQ(row.type, a.type);
    EXPECT_EQ(row.flags, a.flags);
    EXPECT_EQ(row.elements, a.elements);
    if (a.allowed) {
      ASSERT_EQ(row.numAllowedClasses, 1);
      EXPECT_STREQ(row.allowedClasses[0], a.allowed);
    } else {
      EXPECT_EQ(row.numAllowedClasses, 0);
    }
    EXPECT_GT(row.offset, lastOffset);
    lastOffset = row.offset;
    EXPECT_TRUE(row.attributeId->isSet());
    EXPECT_EQ(row.attributeId->classId, *r->classId);
  }
}

// The schema's attribute numbers run from 0 to count - 1, each once.
template <class Rows>
void expectAttributeNumbersCover(const Rows& rows, unsigned int count) {
  std::vector<bool> seen(count, false);
  for (const AttributeRow& a : rows) {
    unsigned int n = a.number - 0x80000000u;
    ASSERT_LT(n, seen.size()) << a.name;
    EXPECT_FALSE(seen[n]) << a.name;
    seen[n] = true;
  }
  for (std::size_t n = 0; n < seen.size(); ++n) EXPECT_TRUE(seen[n]) << "number " << n;
}

}  // namespace testutil
