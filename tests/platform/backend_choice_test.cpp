// TOLM_BACKEND: the two names choose their backends, no value chooses the window, and any
// other value ends the run naming the choices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/backend.h"
#include "platform/display.h"

namespace {

using platform::BackendKind;

TEST(BackendChoice, TheEnvironmentNamesTheBackendOrTheRunEnds) {
  // Static because a lambda that converts to a plain function pointer cannot capture locals.
  static int code = 0;
  static std::string text;
  platform::SetPlatformFatal([](int c, const char* t) {
    code = c;
    text = t;
    // Throwing leaves ActiveBackend before it can return a backend, and lets the loop go on to the
    // next case.
    throw std::runtime_error(t);
  });
  const struct {
    const char* value;  // null: unset
    bool refused;
    BackendKind kind;
  } cases[] = {
      {"headless", false, BackendKind::Headless}, {"sdl", false, BackendKind::Sdl},
      {"", false, BackendKind::Sdl},              {nullptr, false, BackendKind::Sdl},
      {"Headless", true, BackendKind::Sdl},       {"headles", true, BackendKind::Sdl},
      {"x11", true, BackendKind::Sdl},
  };
  for (const auto& c : cases) {
    const std::string shown = c.value ? c.value : "(unset)";
    if (c.value)
      ::setenv("TOLM_BACKEND", c.value, 1);
    else
      ::unsetenv("TOLM_BACKEND");
    // The choice is remembered after the first call, so without this the cases after the first
    // would not read their own value.
    platform::ForgetBackendChoiceForTest();
    // Cleared so that a 2 from an earlier refusal cannot pass for this one.
    code = 0;
    if (c.refused) {
      EXPECT_THROW(platform::ActiveBackend(), std::runtime_error) << shown;
      EXPECT_EQ(code, 2) << shown;
      EXPECT_NE(text.find("\"sdl\" or \"headless\""), std::string::npos) << text;
      EXPECT_NE(text.find(shown), std::string::npos) << text;
    } else {
      EXPECT_EQ(platform::ActiveBackend(), c.kind) << shown;
    }
  }
  // Handler, variable and backend are process-wide; later tests need the headless state back.
  platform::SetPlatformFatal(nullptr);
  ::setenv("TOLM_BACKEND", "headless", 1);
  platform::SetBackendForTest(BackendKind::Headless);
}

}  // namespace
