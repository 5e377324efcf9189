/*
 * Defines the owning pointers to the services, empty until assigned.
 */
#include "services/globals.h"

std::unique_ptr<System> theSystem;
std::unique_ptr<GAMESETTINGS> GameSettings;
std::unique_ptr<DWsound> SoundSys;
std::unique_ptr<CPU_Eval> CpuEval;
std::unique_ptr<Message> MsgFile;

