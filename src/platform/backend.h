#pragma once
// Which backend runs the platform layer: the SDL2 window, or the headless one with
// virtual time and scripted input. TOLM_BACKEND=headless selects the headless backend,
// TOLM_BACKEND=sdl (or no value) SDL2; any other value ends the program with code 2.

namespace platform {

enum class BackendKind { Sdl, Headless };

BackendKind ActiveBackend();
bool IsHeadless();
// Tests pick a backend without touching the environment.
void SetBackendForTest(BackendKind kind);
// The next ActiveBackend reads TOLM_BACKEND again.
void ForgetBackendChoiceForTest();

}  // namespace platform
