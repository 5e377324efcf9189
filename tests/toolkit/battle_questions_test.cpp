// The save dialogue's questions in the real message boxes, answered by the input script:
// the screen's hooks must give SaveGame the title typed and the answer clicked.
#include <gtest/gtest.h>

#include "battlescreen/battle_questions.h"
#include "kit_fixture.h"
#include "platform/headless/script.h"
#include "toolkit/kit.h"

namespace {

using kit_test::KitTest;

class BattleQuestions : public KitTest {
 protected:
  void TearDown() override {
    InstallUi(nullptr);
    KitTest::TearDown();
  }
};

TEST_F(BattleQuestions, TheBoxesAnswerWhatThePlayerChose) {
  InstallMessageBoxQuestions();
  const struct {
    const char* script;
    int answer;
  } questions[] = {{"key y\n", 1}, {"key n\n", 0}, {"key Esc\n", 255}};
  for (const auto& q : questions) {
    Script(q.script);
    EXPECT_EQ(Ui().AskYesNoCancel("Save Game", "This Scenario already exists!"), q.answer) << q.script;
  }

  std::string title = "Old";
  Script("key Ctrl+X\ntype Fresh\nkey Enter\n");
  EXPECT_TRUE(Ui().AskText("Save Game", "Enter the name:", title, 29));
  EXPECT_EQ(title, "Fresh");
  Script("type more\nkey Esc\n");
  EXPECT_FALSE(Ui().AskText("Save Game", "Enter the name:", title, 29));
  EXPECT_EQ(title, "Fresh");  // a cancelled entry changes nothing
  EXPECT_TRUE(platform::headless::ScriptFinished());
  EXPECT_EQ(kit::CurrentImageLibrary(), 0);
}

TEST_F(BattleQuestions, WithoutHooksEveryQuestionIsCancelled) {
  InstallUi(nullptr);
  std::string title = "Old save";
  EXPECT_FALSE(Ui().AskText("Save Game", "Enter the name:", title, 29));
  EXPECT_EQ(Ui().AskYesNoCancel("Save Game", "Overwrite?"), 255);
}

}  // namespace
