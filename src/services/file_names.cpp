/*
 * Finds an unused scenario stem by probing numbered names in order, and checks outside names
 * against a short list of allowed characters.
 */
#include "services/file_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host_files.h"

bool FindFreeStem(char* stem, const char* extension) {
  char candidate[9];
  for (int n = 0; n <= 9999; ++n) {
    std::snprintf(candidate, sizeof candidate, "TOLM%04d", n);
    if (!platform::FileExists(std::string("SCENARIO\\") + candidate + extension)) {
      // Nine bytes: the eight characters and their terminating zero.
      std::memcpy(stem, candidate, sizeof candidate);
      return true;
    }
  }
  return false;
}

bool IsFileStem(const char* name) {
  size_t n = 0;
  for (; name[n]; ++n) {
    // isalnum() is undefined for negative values, which a plain char can hold.
    const unsigned char c = static_cast<unsigned char>(name[n]);
    if (n >= 8 || !(std::isalnum(c) || c == '_' || c == '-')) return false;
  }
  return n >= 1;
}
