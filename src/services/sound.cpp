#include "services/sound.h"

#include "platform/sound_timer.h"

DWsound::~DWsound() { platform::TheSoundTimer().Stop(); }

int DWsound::Init() {
  platform::TheSoundTimer().Start(platform::kTickRateCode);
  return 1;
}
