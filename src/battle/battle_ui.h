#pragma once
// What the battle rules ask of the screen: questions, board refreshes, animations and sounds.
// The battle screen installs its own; with none installed the rules run silently, so they
// also run headless and deterministically. (Plain notices go through ShowMessage.)
#include <string>

class BattleUi {
 public:
  virtual ~BattleUi() = default;

  // A question with Yes, No and Cancel: 1 yes, 0 no, 255 cancel. Unanswered questions
  // cancel, so nothing is ever overwritten without a player saying so.
  virtual int AskYesNoCancel(const char* title, const std::string& text) { return 255; }
  // A text entry with OK and Cancel; false when cancelled. `text` holds the proposal.
  virtual bool AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) {
    return false;
  }
  // The board must be redrawn after a change the rules made.
  virtual void RefreshBoard() {}
  // The wind changed.
  virtual void RedrawWind() {}
  // A sound effect by number.
  virtual void PlayEffect(int effect) {}
  // A broadside scored a critical hit: "Critical Hit" flashes on the screen.
  virtual void CriticalHit() {}
};

// The installed screen hooks, or silent ones.
BattleUi& Ui();
// Installs hooks (nullptr: silent again). The caller keeps ownership.
void InstallUi(BattleUi* ui);
// The hooks installed now, nullptr when the rules run silently.
BattleUi* InstalledUi();
