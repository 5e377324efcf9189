#pragma once
// A small battle for the computer opponent's tests: the rules' fixture plus a move table of
// the test's own, and fatal ends that throw instead of ending the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/rules_fixture.h"
#include "battle/ai_vals.h"
#include "opponent/moves_def.h"
#include "services/error.h"

struct FatalEnd {
  int code;
};

inline void ThrowOnFatal(int code) { throw FatalEnd{code}; }

// The fatal text of running `body`, "" when it did not end the program.
template <typename Body>
std::string FatalTextOf(Body body) {
  fatal::SetTerminateForTest(ThrowOnFatal);
  std::string text;
  try {
    body();
  } catch (const FatalEnd&) {
    text = fatal::LastFatalText();
  }
  fatal::SetTerminateForTest(nullptr);
  return text;
}

// The 8-byte fields of a moves file.
inline std::string Fields(const std::vector<int>& words) {
  std::string image;
  for (int w : words) {
    char field[9];
    std::snprintf(field, sizeof field, "%04X   \n", static_cast<unsigned>(w) & 0xFFFFu);
    image.append(field, 8);
  }
  return image;
}

class OpponentTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    DefinedMoves = std::make_unique<MoveTable>();
    Status->windStrength = 3;
    Status->windDirection = NORTH;
  }
  void TearDown() override {
    DefinedMoves.reset();
    RulesTest::TearDown();
  }
  // The shipped moves, as the build generated them.
  static void LoadShippedMoves() {
    const std::string name = std::string(TOLM_GAME_DIR) + "/moves.def";
    std::FILE* file = std::fopen(name.c_str(), "rb");
    ASSERT_NE(file, nullptr) << name;
    std::vector<uint8_t> bytes;
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
    ASSERT_TRUE(ReadMovesImage(*DefinedMoves, bytes.data(), bytes.size()));
  }
  static Path& PathOfShip(int i) { return *Ship(i).path; }
  // Puts ship i under computer control with a fresh record of its own.
  static AI_VALS& Computer(int i, uint8_t bits = AI_ALL) {
    Ship(i).aiControl = bits;
    Ship(i).ai = std::make_unique<AI_VALS>(&Ship(i));
    return *Ship(i).ai;
  }
  // Sets the hull left and the loss percentages that follow.
  static void Damage(int i, int hull) {
    Ship(i).current.hull = static_cast<int8_t>(hull);
    UpdateDamagePctg(Ship(i));
  }
};
