// Host memory functions, over malloc: every host allocation can be released
// with SM_free whatever function made it.
#include "host/memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

void* SM_alloc(std::size_t size) {
  void* p = std::calloc(1, size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* SM_alloc_persistent(std::size_t size) { return SM_alloc(size); }

void SM_free(void* pointer) { std::free(pointer); }

char* SM_string_copy(const char* text) {
  if (!text) return nullptr;
  std::size_t n = std::strlen(text);
  char* copy = static_cast<char*>(SM_alloc(n + 1));
  std::memcpy(copy, text, n + 1);
  return copy;
}

namespace Corvane {
namespace Memory {
void* CppMemory::allocate(std::size_t size) { return SM_alloc(size); }
void CppMemory::deallocate(void* pointer) { SM_free(pointer); }
}  // namespace Memory
}  // namespace Corvane
