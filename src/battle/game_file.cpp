#include "battle/game_file.h"

#include "battle/game_setup.h"
#include "battle/globals.h"
#include "services/error.h"
#include "services/file_names.h"

int LoadTurn(const char* stem) {
  ErrorExit(1, "Unable to open file SCENARIO\\%s%s for reading.\n", stem,
            GameTypeExtension(GameSetup ? GameSetup->gameType : kGameScenario));
  return 0;
}

void UniqueFileName(char* stem) {
  const char* ext = (GameSettings && GameSetup) ? GameTypeExtension(GameSetup->gameType) : ".scn";
  UniqueFileName(stem, ext);
}
