// The logbook's pages: any earlier entry shown as it was written, and the live page of the
// cruise's current state, redrawn when the logbook opens again.
#include <cstdio>

#include "battle/globals.h"
#include "campaign/cruise.h"
#include "services/error.h"

// Needs `current` to hold the wanted record already. An entry with no second message gives an
// empty text, and the lower area is then left as it is.
void Cruise::PostEntry() {
  view_.PostUpper(FirstMessageText(texts_, current));
  const std::string second = SecondMessageText(texts_, current);
  if (!second.empty()) view_.PostLower(second);
}

// Loads entry `pageShown` into `current` and posts it. The page marks are set before the read, so
// they hold even when the record cannot be read and the page stays without date and text. Page 1
// gets no left mark, page 2 does.
void Cruise::ShowStoredPage() {
  marks.pageRight |= kPageRight;
  marks.pageLeft = state.pageShown > 1;
  view_.FillChoiceStrip();
  if (ReadLogRecord(state.pageShown) != 0) return;
  view_.DrawEntryDate(current.date);
  PostEntry();
}

// Redraws the page for `state.pageShown`. On the last entry, `battlePending` picks between two
// pages: 1 shows the stored entry and drops to 0; 0 shows the live state and rises to 1, unless
// kPageRightToBattle asks for the stored entry again; other values, such as the starting 255, show
// the live state and are not changed here.
void Cruise::ShowPage() {
  marks.okOffered = false;
  marks.choice = 0;
  view_.ClearChoice();
  view_.ClearUpper();
  if (view_.LowerHasLines()) view_.ClearLower();
  if (state.pageShown == state.logCount) {
    marks.pageLeft = true;
    // -2 loads the last entry, which PutIntoState() reads from `current`.
    ReadLogRecord(-2);
    if (state.battlePending == 1) {
      // Back from the live page of the battle: the last entry, with the battle to its right.
      marks.pageRight |= kPageRight;
      view_.FillChoiceStrip();
      state.battlePending = 0;
      ShowStoredPage();
    } else if (state.battlePending != 0) {
      marks.pageRight &= static_cast<uint8_t>(~kPageRight);
      PutIntoState();
    } else if (marks.pageRight & kPageRightToBattle) {
      marks.pageRight = kPageRight;
      ShowStoredPage();
    } else {
      marks.pageRight &= static_cast<uint8_t>(~kPageRight);
      PutIntoState();
      // Set only after PutIntoState(), which tests this flag: while it is 0, the left mark set
      // above stays on, so the stored entry can be reached even when it is page 1.
      state.battlePending = 1;
    }
    view_.DrawDate();
    if (marks.okOffered) {
      view_.OfferOk();
    } else if (marks.choice) {
      view_.ShowChoice(marks.choice == kChoiceSighting ? Choice::kSighting : Choice::kContact);
    }
  } else {
    ShowStoredPage();
  }
  view_.DrawUpper();
  if (view_.LowerHasLines()) view_.DrawLower();
}

// Posts the texts of the cruise's present step and records in `marks` whether OK or a choice is
// wanted; ShowPage() draws the buttons from those marks afterwards.
void Cruise::PutIntoState() {
  if (state.battlePending != 0) {
    marks.pageRight &= static_cast<uint8_t>(~kPageRight);
    marks.pageLeft = state.pageShown > 1;
  }
  const int first = MessageNumber(current.messageId);
  switch (state.state) {
    case stID_AT_SEA: {
      view_.PostUpper(FirstMessageText(texts_, current));
      // These five messages stand alone; with any other first message a second one is required.
      if (first != 8 && first != 73 && first != 74 && first != 77 && first != 78) {
        // A sighting or contact that led nowhere: its outcome is the lower message.
        const int second = current.arguments[0] < 0 ? -1 : MessageNumber(static_cast<uint32_t>(current.arguments[0]));
        // A negative argument 0 became -1 above, which matches none of these numbers, so a missing
        // second message is reported here too.
        if (second != 2 && second != 11 && second != 3 && second != 12 && second != 5 && second != 15)
          ErrorExit(1, "PutIntoState() cannot find lower message number! Looking for [%lu].\n",
                    static_cast<unsigned long>(static_cast<uint32_t>(current.arguments[0])));
        view_.PostLower(SecondMessageText(texts_, current));
      }
      marks.okOffered = true;
      break;
    }
    case stID_LOG_ENTRY:
    case stID_LOST_CONTACT:
    case stID_PREPARE_BATTLE:
    case stID_CRUISE_OVER:
    case stID_CRUISE_LOST:
      PostEntry();
      marks.okOffered = true;
      break;
    case stID_SIGHTING:
      PostEntry();
      marks.choice = kChoiceSighting;
      break;
    case stID_CONTACT:
      PostEntry();
      marks.choice = kChoiceContact;
      break;
    case stID_NO_BATTLE:
    case stID_BATTLE: {
      char text[96];
      std::snprintf(text, sizeof text, "LogBook::PutIntoState() should not have gotten here! STATE is [%d].",
                    state.state);
      view_.Notice("Debug Msg", text);
      break;
    }
    case stID_IN_BATTLE:
      if (Status && Status->running) {
        view_.PostUpper("All hands to quarters!  The USS " + Player().name + " is currently engaged in battle!");
        marks.okOffered = true;
        state.battlePending = 1;
      } else {
        // Message 13 is built without arguments, so the entry before it is loaded before
        // ProcessBattleEnd() runs: with 9 entries, number 8.
        if (first == 13) ReadLogRecord(state.logCount - 1);  // the contact names the enemies
        ProcessBattleEnd();
      }
      break;
    default:
      break;
  }
}
