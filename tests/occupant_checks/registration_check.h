// What every class of a wizard's schema registers with: its number, parent,
// ordinary flags, schema and older names, callbacks, and its name under the
// unqualified schema that stored objects may carry.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/om.h"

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

}  // namespace occtest
