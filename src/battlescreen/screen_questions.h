#pragma once
// While the battle screen is open, the questions the battle rules ask (a saved game's title,
// whether to overwrite a game of that title) go to the player in the game's message boxes.
// One BattleScreenQuestions lives as long as the screen's loop: made, it takes over the
// battle hooks; gone, the rules ask nobody again.
#include <string>

#include "battle/battle_ui.h"

class BattleScreenQuestions : public BattleUi {
 public:
  BattleScreenQuestions();
  ~BattleScreenQuestions() override;
  BattleScreenQuestions(const BattleScreenQuestions&) = delete;
  BattleScreenQuestions& operator=(const BattleScreenQuestions&) = delete;

  int AskYesNoCancel(const char* title, const std::string& text) override;
  bool AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) override;
};
