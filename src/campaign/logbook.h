#pragma once
// The captain's logbook: the open book on which the cruise is sailed. The left page holds
// the captain, his ship, her victory points and the British ships beaten; the right page the
// date and the day's entry, with OK or the day's choice at its foot. Earlier entries are read
// by turning pages. A campaign battle starts here, and the game comes back here after it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_ui.h"
#include "campaign/cruise.h"
#include "campaign/cruise_report.h"
#include "campaign/log_view.h"
#include "toolkit/button.h"
#include "toolkit/list_box.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

class Message;

// The logbook's command ids: its regions, buttons and keys.
enum LogbookCommand : int {
  kLogSaveCampaign = 1,
  kLogQuit = 2,
  kLogSaveLog = 3,
  kLogShipStatus = 4,
  kLogPageRight = 5,
  kLogPageLeft = 6,
  kLogScrollUp = 7,
  kLogScrollDown = 8,
  kLogOk = 22,
  kLogAccept = 23,
  kLogDecline = 24,
};

// What the logbook asks the player: whether to save before leaving, the save dialogue's
// captain's name and overwrite question, and the report's name. By default in message
// boxes; tests answer from a script.
class LogbookDialogue : public BattleUi, public ReportDialogue {
 public:
  int AskYesNoCancel(const char* title, const std::string& text) override;
  bool AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) override;
};

class LOGBOOK_SCR : public LogView {
 public:
  // The dialogue stays the caller's; none asks in message boxes.
  explicit LOGBOOK_SCR(LogbookDialogue* dialogue = nullptr);
  ~LOGBOOK_SCR() override;
  LOGBOOK_SCR(const LOGBOOK_SCR&) = delete;
  LOGBOOK_SCR& operator=(const LOGBOOK_SCR&) = delete;

  void Init();
  void Redraw();
  void DrawLogbookPage();
  void DrawCruiseDate(const CRUISE_DATE& date);
  void DrawVictoryPoints();
  void ShowOkButton(bool draw);
  void ShowChoiceButtons();
  // 1 when the campaign has no header yet (a new cruise), else 0.
  int LoadCruise();
  void FillBeatenShipList();

  // One command of the loop (`key` the key that gave it, 0 for the mouse). False when the
  // logbook is left.
  bool OnCommand(int id, int key, const WinEvent& event);
  // True while the page on the book is the cruise's last.
  bool OnLastPage() const;

  // The page's view of the cruise.
  void ClearUpper() override;
  void ClearLower() override;
  bool LowerHasLines() const override;
  void PostUpper(const std::string& text) override;
  void PostLower(const std::string& text) override;
  void DrawUpper() override;
  void DrawLower() override;
  void OfferOk() override;
  void ShowChoice(Choice choice) override;
  void FillChoiceStrip() override;
  void DrawDate() override;
  void DrawEntryDate(const CRUISE_DATE& date) override;
  void ClearChoice() override;
  void Notice(const char* title, const std::string& text) override;
  void AddBeatenShipLine(const CONQUERED_SHIPS& ship) override;
  void ShowFinalPage() override;

  std::unique_ptr<Window> window;  // owns every control
  ListBox* upper = nullptr;
  ListBox* lower = nullptr;
  ListBox* ships = nullptr;
  Region* okRegion = nullptr;
  Region* acceptRegion = nullptr;
  Region* declineRegion = nullptr;
  Region* pageRight = nullptr;
  Region* pageLeft = nullptr;
  Button* scrollUp = nullptr;
  Button* scrollDown = nullptr;
  TextField* acceptText = nullptr;
  TextField* declineText = nullptr;
  std::unique_ptr<Message> logMsg;
  std::unique_ptr<Cruise> cruise;
  bool finalPage = false;  // the cruise is over and the closed book is shown

 private:
  void TurnRight(int key);
  void TurnLeft(int key);
  bool QuitAsked();
  void Scroll(int id, int key, const WinEvent& event);
  void SaveCampaign();
  // The strip of the page's answers can be drawn: the book is on the screen or being composed.
  bool StripDrawable() const;

  bool composed_ = false;  // the book is on the screen: the page's changes are drawn
  LogbookDialogue ownDialogue_;
  LogbookDialogue* dialogue_;
  std::vector<uint8_t> dateBack_;  // what lies under the date, 241 x 20
};

// The loop of the logbook until it is left: to the campaign screen, or for a battle.
void HandleLogBook(LOGBOOK_SCR& logbook);

// The mouse cursors over the page corners: the page-turn cross where a page can be turned,
// the no-entry sign where none can.
void SetPageTurnCursor(bool canTurn);
void SetArrowCursor();
