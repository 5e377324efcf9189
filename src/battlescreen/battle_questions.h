#pragma once
// The questions the battle rules ask (the save dialogue's title and its overwrite question),
// asked in the game's message boxes. The battle screen installs them around its saves
// (BattleTurnHooks::SaveGame); other screens may derive their hooks from MessageBoxQuestions,
// or call InstallMessageBoxQuestions when they need nothing else of the hooks.
#include <string>

#include "battle/battle_ui.h"

class MessageBoxQuestions : public BattleUi {
 public:
  int AskYesNoCancel(const char* title, const std::string& text) override;
  bool AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) override;
};

// Installs one MessageBoxQuestions as the battle hooks (InstallUi(nullptr) makes them silent
// again).
void InstallMessageBoxQuestions();
