// cadhost: the host shell. Loads the plug-in by name and plays sessions.
#include <cstdio>

int main() {
  std::puts("cadhost");
  return 0;
}
