#include "services/file_names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host_files.h"

bool FindFreeStem(char* stem, const char* extension) {
  char candidate[9];
  for (int n = 0; n <= 9999; ++n) {
    std::snprintf(candidate, sizeof candidate, "TOLM%04d", n);
    if (!platform::FileExists(std::string("SCENARIO\\") + candidate + extension)) {
      std::memcpy(stem, candidate, sizeof candidate);
      return true;
    }
  }
  return false;
}
