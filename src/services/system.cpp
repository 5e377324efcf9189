#include "services/system.h"

int System::Init(const char* const* /*libraries*/, int /*libraryCount*/, const char* const* /*fonts*/,
                 int /*fontCount*/) {
  return 1;
}

System::System() : mouse(std::make_unique<Mouse>()) {}
System::~System() = default;

int Mouse::Show(int on) {
  const bool want = on != 0;
  if (want == visible) return 0;
  visible = want;
  return 1;
}

void BlackPalette() {}
