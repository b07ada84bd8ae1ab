// The emulator's own side of host/om.h: what the host's modules, the
// shell and the tests use beside the programming interface. Plug-in code
// never includes it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "host/om.h"

namespace host {

// The registry's view of a class, for tests and for stored parts.
const Corvane::OM::ClassRegistrant* findClass(const std::string& name);
const Corvane::OM::ClassRegistrant* classOfId(int classId);
// The current class that a stored (class, schema) pair names, mapping the
// older names registrants declare. Null when no class claims the pair.
const Corvane::OM::ClassRegistrant* resolveStoredClass(const std::string& className,
                                                       const std::string& schemaName);
// Whether class `classId` is `ancestorName` or derives from it.
bool classIsA(int classId, const std::string& ancestorName);
// Registrants in the order the host took them in.
std::vector<const Corvane::OM::ClassRegistrant*> registeredClasses();

// Objects alive now, in creation order.
std::vector<Corvane::OM::Object*> liveObjects();
// Marks an object as stored with a part: it is saved with the part's objects.
void storeWithPart(Corvane::OM::Object* object, tag_t part);
// The part an object is stored with, 0 for transient objects.
tag_t storedPart(const Corvane::OM::Object* object);
// Stored form of an object: class, schema and attribute values by name.
nlohmann::json objectToJson(const Corvane::OM::Object* object);
// model: re-creates a stored object; older class and schema names map to
// the current class. Raises for a class no registrant claims.
Corvane::OM::Object* objectFromJson(const nlohmann::json& stored);
// Deletes every live object (a session's end).
void deleteAllObjects();
// Registers one of the host's own classes (schema "Corvane::HOST", no
// stored attributes) at load, so plug-in classes can name it as a parent.
void registerHostClass(const char* name, const char* parent, int* classId,
                       Corvane::OM::CreateCallback create = nullptr, Corvane::OM::SizeCallback size = nullptr);

}  // namespace host
