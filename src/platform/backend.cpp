#include "platform/backend.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {
namespace {
std::optional<BackendKind> chosen;
}

BackendKind ActiveBackend() {
  if (!chosen) {
    const char* env = std::getenv("TOLM_BACKEND");
    chosen = (env && std::strcmp(env, "headless") == 0) ? BackendKind::Headless : BackendKind::Sdl;
  }
  return *chosen;
}

bool IsHeadless() { return ActiveBackend() == BackendKind::Headless; }

void SetBackendForTest(BackendKind kind) { chosen = kind; }

}  // namespace platform
