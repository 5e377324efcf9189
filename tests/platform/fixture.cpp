/*
 * Runs shell commands for the tests; one that did not exit normally gives -1, which HaveTool takes
 * as absent.
 */
#include "fixture.h"

#include <cstdlib>

namespace platform_test {

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveTool(const char* name) {
  return Shell(std::string("command -v ") + name + " >/dev/null 2>&1") == 0;
}

}  // namespace platform_test
