#pragma once
// The battle as a sequence of turns behind the End Turn button: the orders of side 1, then
// side 2's or the computer's, the resolution, repairs, the wind, the next turn, the end of
// the battle and the e-mail hand-over. The screen's part and the heavy steps of a turn are
// reached through TurnHooks, so the sequence also runs headless with stand-ins.
#include <cstdint>

class ASSIGN_MOVE;

class TurnHooks {
 public:
  virtual ~TurnHooks() = default;
  // The screen.
  virtual void ArrowCursor() {}
  // The hand-over screen between two players at one machine.
  virtual void ConfirmPlayer(int player) {}
  virtual void NextShipOfSide(int side, int mode);
  virtual void UpdateInfo(int ship, int part) {}
  virtual void SetView(int x1, int x2, int y1, int y2) {}
  virtual void RefreshBoard() {}
  // The steps of a turn; by default the game's own.
  virtual void RepairResolution(int side);
  virtual void ComputerOrders();
  virtual void AssignDefaultMoves();
  virtual void ExecuteTurn();
  virtual int ChangeWind();
  virtual void ResolveTakenAback();
  virtual uint8_t SaveGame();
  virtual void SaveTurn();
  // A plotter for the new turn (null when it cannot be made).
  virtual ASSIGN_MOVE* NewPlotter();
};

class TurnSequence {
 public:
  // The plotter and the far-apart count belong to the battle screen.
  TurnSequence(TurnHooks& hooks, ASSIGN_MOVE*& plotter, uint8_t& farApartTurns)
      : hooks_(hooks), plotter_(plotter), farApartTurns_(farApartTurns) {}

  // 1 when the battle screen is to be left (the battle is over, or an e-mail game was handed
  // over), 0 while orders go on.
  uint8_t EndTurn();
  // Plays the turn out; the running flag afterwards.
  int ResolveTurn();
  void GameOverTest();

 private:
  void ClearCurrentShipMarks();
  void NewTurnPlotter();

  TurnHooks& hooks_;
  ASSIGN_MOVE*& plotter_;
  uint8_t& farApartTurns_;
};

// The computer plays every ship (side 1's against the computer) or none. Shows "AI Plays
// itself ON"/"OFF"; returns the new value of AIPlaysAll.
uint8_t SetAIPlaysAll(bool on);

// Where the pause after a computer-played turn reads the keyboard and the clock.
class PauseInput {
 public:
  virtual ~PauseInput() = default;
  virtual uint32_t Millis();
  virtual bool KeyWaiting();
  virtual int ReadKey();  // the key code: scan code x 256, or the character
};

// Two seconds in which Alt+A ends the computer's play; other keys are dropped.
uint8_t AIPlaysAllPause(PauseInput& input);
uint8_t AIPlaysAllPause();

// What the hand-over screen waits on: the events of its window and the sound keys.
class HandOverInput {
 public:
  virtual ~HandOverInput() = default;
  // One event (any key, no edges, once); the control hit or null.
  virtual void* NextEvent(int& key, int& buttons) = 0;
  // Non-zero when the sound keys (Esc, Space, key 10, volumes) took the key.
  virtual int SoundPoll(void* control, int key) = 0;
};

// Waits until a key the sound keys leave alone, or a mouse press.
void WaitForHandOver(HandOverInput& input);

inline constexpr int kKeyAltA = 0x1E00;
inline constexpr int kKeyAltE = 0x1200;
