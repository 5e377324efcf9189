#include "platform/backend.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/display.h"

namespace platform {
namespace {
std::optional<BackendKind> chosen;
}

BackendKind ActiveBackend() {
  if (!chosen) {
    const char* env = std::getenv("TOLM_BACKEND");
    if (!env || !*env || std::strcmp(env, "sdl") == 0) {
      chosen = BackendKind::Sdl;
    } else if (std::strcmp(env, "headless") == 0) {
      chosen = BackendKind::Headless;
    } else {
      // A misspelt choice would otherwise open a window on a machine that has none.
      const std::string text = std::string("TOLM_BACKEND is \"") + env + "\": it must be \"sdl\" or \"headless\"";
      chosen = BackendKind::Sdl;  // the fatal end must not ask again
      PlatformFatal(2, text.c_str());
    }
  }
  return *chosen;
}

void ForgetBackendChoiceForTest() { chosen.reset(); }

bool IsHeadless() { return ActiveBackend() == BackendKind::Headless; }

void SetBackendForTest(BackendKind kind) { chosen = kind; }

}  // namespace platform
