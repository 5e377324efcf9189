#pragma once
// The end-of-battle screen: the winning nation, both sides' flags, the ships each side lost
// with their victory points and the grade of the victory. The battle loop shows it once when
// a battle is over:
//
//   ENDGAME screen;
//   screen.Show();
//   screen.Handle();
//
// It needs ships of both sides in ShipHdr (a side without ships shows an empty table).
#include <cstdint>
#include <string>

class Window;
class Table;
class Button;
class Region;

class ENDGAME {
 public:
  ENDGAME();
  ~ENDGAME();
  ENDGAME(const ENDGAME&) = delete;
  ENDGAME& operator=(const ENDGAME&) = delete;

  // Fades to palette 1 and composes the screen.
  void Show();
  // Runs the screen until Done (Alt+X) or Esc.
  void Handle();

 private:
  int FillLossTable(int side, Table* table);
  void ShowFlag(int32_t picture, int x, int y);

  Window* window_ = nullptr;
  Button* buttons_[4] = {};  // upper up, upper down, lower up, lower down
  Table* upper_ = nullptr;   // the loser's ships out of play
  Table* lower_ = nullptr;   // the winner's ships out of play
  Region* done_ = nullptr;
  int32_t winnerFlags_[4] = {432, 0, 90, 342};
  int32_t loserFlags_[4] = {444, 12, 102, 354};
};

// The grade of a victory from the victory points each side lost: "decisive", "substantive",
// "marginal" or "pyrrhic".
const char* VictoryLevel(int winnerLoss, int loserLoss);
// The side named the winner: 1 when only side 1 has ships in play, else 2.
int WinningSide(int playableTeams);
// "The American's have won a" (so written for the Americans), "The British have won a", ...
std::string WinnerLine(int nation);
// The two lines of the screen's verdict: the winner and the grade of the victory, or, when
// both sides still have a ship in play (they sailed apart), that the action was broken off.
struct Verdict {
  std::string first, second;
};
Verdict BattleVerdict(int playableTeams, int winnerNation, int winnerLoss, int loserLoss);
// The victory points of a side's ships out of play, each counted as an unsigned byte.
int VictoryPointsLost(int side);
