#include "services/file_names.h"

#include <cstdio>
#include <string>

#include "platform/host_files.h"
#include "services/error.h"

namespace {
std::string GamePath(const char* stem, const char* extension) {
  return std::string("SCENARIO\\") + stem + extension;
}
}  // namespace

void UniqueFileName(char* stem, const char* extension) {
  for (int n = 0; n <= 9999; ++n) {
    std::snprintf(stem, 9, "TOLM%04d", n);
    if (!platform::FileExists(GamePath(stem, extension))) return;
  }
  std::snprintf(stem, 9, "TOLM%04d", 0);
  const std::string path = GamePath(stem, extension);
  if (!platform::FileExists(path)) ErrorExit(1, "Unable to find a unique file name to save new game!\n");
  if (!platform::RemoveFile(path)) ErrorExit(1, "Unable to delete file to save new game!\n");
}
