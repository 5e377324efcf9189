#pragma once
// The cruise of one US warship from Sunday, 31 May 1812: each OK sails two days and rolls the
// day's encounter; sightings are approached or avoided, British ships fought or fled, and a
// battle's result is taken back into the cruise. Every step writes the cruise's log and shows
// its texts through the logbook's view.
#include <cstdint>
#include <functional>
#include <string>

#include "campaign/cruise_data.h"
#include "campaign/log_text.h"
#include "campaign/log_view.h"

enum CruiseStateId : uint8_t {
  stID_AT_SEA = 1,
  stID_LOG_ENTRY = 2,
  stID_SIGHTING = 3,
  stID_CONTACT = 4,
  stID_LOST_CONTACT = 5,
  stID_NO_BATTLE = 6,
  stID_BATTLE = 7,
  stID_PREPARE_BATTLE = 8,
  stID_IN_BATTLE = 9,
  stID_CRUISE_OVER = 10,
  stID_CRUISE_LOST = 11,
};

// The marks of the page's regions that the cruise decides.
struct PageMarks {
  bool okOffered = false;
  uint8_t choice = 0;     // 0 none, 0x40 a sighting's choice, 0x80 a contact's
  uint8_t pageRight = 0;  // 0x20 a page lies to the right; 0x40 the live battle page does
  bool pageLeft = false;  // a page lies to the left
};
inline constexpr uint8_t kPageRight = 0x20;
inline constexpr uint8_t kPageRightToBattle = 0x40;
inline constexpr uint8_t kChoiceSighting = 0x40;
inline constexpr uint8_t kChoiceContact = 0x80;

class Cruise : public CruiseData {
 public:
  // `message` gives the campaign message file's text of a message number.
  Cruise(LogView& view, std::function<std::string(int)> message);

  // Starts a new cruise with its first log entry.
  void FirstEntry();
  // Does the work of the current state and leaves the next one set.
  void NextState();

  // The inputs of the last page. Ok is true when the logbook now leaves for the battle.
  bool Ok();
  void Accept();
  void Decline();

  // Shows the page of the page number in the state: a stored entry, or the live page.
  void ShowPage();
  // Shows the live page of the current state (the current entry is the last one); in state 9
  // the battle under way, or the battle's end taken back into the cruise.
  void PutIntoState();

  // Takes a battle that is over back into the cruise (state 9).
  void ProcessBattleEnd();
  // True when the player's ship is under 26 % of its strength.
  bool ShipTooDamaged() const;
  // Makes good 65 % of the losses since the ship's snapshot; true when equipment was lost.
  bool RestoreBattleLosses();
  void ClampToOriginal();
  void AddBeatenShips(size_t first);
  // The captain's score as a new exchange file, once, as the cruise ends.
  void PostHighScore();

  const LogTexts& Texts() const { return texts_; }

  uint8_t approachResult = 255;  // 1 not met, 2 contact; 255 before any answer
  PageMarks marks;

 private:
  SHIPCLASS& Player();
  void Offer();
  void SailTwoDays();
  void ShowStoredPage();
  void PostEntry();
  void AnswerSighting();
  void Contact(int outcome, bool approached);
  void StoreAnswer(int phrase);
  void BuildBattle();
  int32_t& Argument(int i) { return current.arguments[static_cast<size_t>(i)]; }

  LogView& view_;
  LogTexts texts_;
  bool highScorePosted_ = false;
};
