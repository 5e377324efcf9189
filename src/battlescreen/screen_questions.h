#pragma once
// While the battle screen is open, the questions the battle rules ask (a saved game's title,
// whether to overwrite a game of that title) go to the player in the game's message boxes.
// One BattleScreenQuestions lives as long as the screen's loop: made, it takes over the
// battle hooks; gone, the rules ask nobody again.
#include "battlescreen/battle_questions.h"

class BattleScreenQuestions : public MessageBoxQuestions {
 public:
  BattleScreenQuestions();
  ~BattleScreenQuestions() override;
  BattleScreenQuestions(const BattleScreenQuestions&) = delete;
  BattleScreenQuestions& operator=(const BattleScreenQuestions&) = delete;
};
