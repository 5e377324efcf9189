/*
 * Ties the battle rules' question handler to this object's lifetime.
 */
#include "battlescreen/screen_questions.h"

BattleScreenQuestions::BattleScreenQuestions() { InstallUi(this); }

BattleScreenQuestions::~BattleScreenQuestions() {
  // A handler installed since then is left in place.
  if (&Ui() == this) InstallUi(nullptr);
}
