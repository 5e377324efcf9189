// A tolm.prf of any bytes: the settings made from it hold terminated texts, and the file
// they write back reads as the same settings.
#include <cstring>
#include <sys/stat.h>

#include "fuzz_file.h"
#include "services/game_settings.h"

namespace {
bool Terminated(const char* field, size_t room) { return strnlen(field, room) < room; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  ::mkdir("SCENARIO", 0755);
  FuzzInputFile(kPreferencesFile, data, size);
  std::vector<uint8_t> expected;
  {
    GAMESETTINGS settings;
    if (!Terminated(settings.language, sizeof settings.language) ||
        !Terminated(settings.fileStem, sizeof settings.fileStem) || !Terminated(settings.title, sizeof settings.title))
      std::abort();
    expected = EncodePreferences(settings);
  }
  const GAMESETTINGS reread;
  if (EncodePreferences(reread) != expected) std::abort();
  return 0;
}
