// Host memory functions: the allocations that pass between the host and the
// plug-in (returned strings and arrays, persistent records, registrants).
#pragma once

#include <cstddef>

// model: memory the caller releases with SM_free.
void* SM_alloc(std::size_t size);
// model: memory handed to the host framework, which keeps it for the
// process's life (navigator records and the like); SM_free may release it.
void* SM_alloc_persistent(std::size_t size);
void SM_free(void* pointer);
// model: a copy of a string in host memory (null for null).
char* SM_string_copy(const char* text);

namespace Corvane {
namespace Memory {
struct CppMemory {
  static void* allocate(std::size_t size);
  static void deallocate(void* pointer);
};
}  // namespace Memory
}  // namespace Corvane
