#pragma once
// The headless backend: the screen lives only in memory, input comes from the script.
#include "platform/display.h"

namespace platform::headless {

DisplayBackend& TheHeadlessBackend();

}  // namespace platform::headless
