/*
 * Maps a game type to its extension; scenarios take the default branch.
 */
#include "battle/game_setup.h"

const char* GameTypeExtension(int8_t gameType) {
  switch (gameType) {
    case kGameSaved: return ".res";
    case kGameEmail: return ".pbe";
    case kGameCampaign: return ".cpn";
    default: return ".scn";
  }
}
