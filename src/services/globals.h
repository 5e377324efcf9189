#pragma once
// The system services' program-wide objects, made by main and deleted by the exit handler.
#include <memory>

#include "services/cpu_eval.h"
#include "services/game_settings.h"
#include "services/message.h"
#include "services/sound.h"
#include "services/system.h"

extern std::unique_ptr<System> theSystem;
extern std::unique_ptr<GAMESETTINGS> GameSettings;
extern std::unique_ptr<DWsound> SoundSys;
extern std::unique_ptr<CPU_Eval> CpuEval;
extern std::unique_ptr<Message> MsgFile;
