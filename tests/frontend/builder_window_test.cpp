// The builder's window on the headless screen: switching sides by their flags, and its look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/globals.h"
#include "frontend/builder_model.h"
#include "frontend/buildscen.h"
#include "frontend/front_fixture.h"
#include "platform/headless/script.h"
#include "support/golden_frame.h"
#include "toolkit/table.h"

namespace {
namespace fs = std::filesystem;

class BuilderWindowTest : public front_test::FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    // The builder's classes, and the sea and ship pictures of the board.
    for (const auto& entry : fs::directory_iterator(TOLM_GAME_DIR)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".pcx" || ext == ".ref" || ext == ".def") fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    MakeNewBuilderGame();
    builder_ = std::make_unique<BUILDSCEN>();
    builder_->LoadShipRef();
    builder_->CreateWindow();
  }
  void TearDown() override {
    builder_.reset();
    SeaNet.reset();
    ShipHdr.reset();
    Status.reset();
    FrontTest::TearDown();
  }
  // The script, then Quit.
  void Play(const std::string& script) {
    platform::headless::LoadScriptForTest(script + "key Alt+X\n");
    builder_->HandleEvents();
  }
  static std::string Press(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\ndown\nwait 30\nup\nwait 50\n";
  }
  std::unique_ptr<BUILDSCEN> builder_;
};

TEST_F(BuilderWindowTest, SideTwosFlagMakesItActiveAndStepsItsNation) {
  ASSERT_EQ(builder_->activeSide, 1);
  ASSERT_GT(builder_->player1.classTable->Count(), 0);
  // Two ships of the first American class on side 1, so the board and its side panel show them.
  Play(Press(60, 385) + Press(85, 467) + Press(85, 467) + Press(500, 190) + "shot builder.pcx\n");
  EXPECT_EQ(builder_->placed, 2);
  EXPECT_EQ(Status->side1Ships, 2);
  EXPECT_EQ(builder_->activeSide, 2);
  EXPECT_EQ(builder_->player2.nation, 2);  // British stepped to French
  EXPECT_EQ(builder_->player1.nation, 0);
  EXPECT_EQ(&builder_->ActiveClassTable(), builder_->player2.classTable.get());
  EXPECT_EQ(&builder_->ActiveShipTable(), builder_->player2.shipTable.get());
  // Only the active side's class list is filled, and side 2's lists its nation's classes.
  EXPECT_EQ(builder_->player1.classTable->Count(), 0);
  ASSERT_GT(builder_->player2.classTable->Count(), 0);
  const int first = builder_->player2.classTable->Head()->userValue;
  EXPECT_EQ(builder_->AllClasses[static_cast<size_t>(first)].country, "French");
  EXPECT_EQ(builder_->player1.shipTable->Count(), 2);
  golden::CheckFrame("builder");

}

}  // namespace
