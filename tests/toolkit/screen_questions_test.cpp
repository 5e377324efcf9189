// The battle screen's questions in real message boxes, answered by the input script: while the
// screen is open the rules get the title typed and the button clicked; once it closes they
// ask nobody.
#include <gtest/gtest.h>

#include "battlescreen/screen_questions.h"
#include "kit_fixture.h"
#include "platform/headless/script.h"
#include "toolkit/kit.h"

namespace {

using kit_test::KitTest;

class ScreenQuestionsTest : public KitTest {
 protected:
  void TearDown() override {
    InstallUi(nullptr);
    KitTest::TearDown();
  }
};

TEST_F(ScreenQuestionsTest, AnswersComeFromTheBoxesOnlyWhileTheScreenIsOpen) {
  std::string title = "Old title";
  {
    BattleScreenQuestions questions;
    kit::SelectImageLibrary(2);  // the battle screen's pictures
    const struct {
      const char* script;
      int answer;
    } overwrite[] = {{"key y\n", 1}, {"key n\n", 0}, {"key Esc\n", 255}};
    for (const auto& q : overwrite) {
      Script(q.script);
      EXPECT_EQ(Ui().AskYesNoCancel("Save Game", "This Scenario already exists!"), q.answer) << q.script;
    }
    Script("key Ctrl+X\ntype Fresh\nkey Enter\n");
    EXPECT_TRUE(Ui().AskText("Save Game", "Enter the name:", title, 29));
    EXPECT_EQ(title, "Fresh");
    Script("type more\nkey Esc\n");
    EXPECT_FALSE(Ui().AskText("Save Game", "Enter the name:", title, 29));
    EXPECT_EQ(title, "Fresh") << "a cancelled entry keeps the title";
    EXPECT_TRUE(platform::headless::ScriptFinished());
    EXPECT_EQ(kit::CurrentImageLibrary(), 2);
  }
  // Closed: the rules' questions no longer reach a box.
  EXPECT_EQ(dynamic_cast<BattleScreenQuestions*>(&Ui()), nullptr);
}

}  // namespace
