/*
 * Runs the cruise as a state machine driven by the page's inputs. OK, Accept and Decline set the
 * answer or the next state and call NextState, which does that state's work: it rolls the dice,
 * fills and saves the current log entry, posts its text to the view and usually offers OK or a
 * choice. The steps share that entry: an answer or a follow-up message rewrites the last one,
 * while a new event appends another. Battles are built from the ships named in the log, and the
 * player is ship 0 of ShipHdr.
 */
#include "campaign/cruise.h"

#include <algorithm>
#include <cctype>

#include "battle/globals.h"
#include "battle/hi_scores.h"
#include "campaign/calendar.h"
#include "campaign/cruise_odds.h"
#include "campaign/log_phrases.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/random.h"

namespace {

// Pronoun, certainty and what is sighted, for each sighting kind 1..8.
const int kSightingWords[8][3] = {{0, 0, 2}, {0, 1, 2}, {0, 0, 0}, {0, 1, 0},
                                  {1, 0, 3}, {1, 2, 3}, {1, 0, 1}, {1, 2, 1}};

// Game files keep ship names in capitals, the rosters as written.
bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts keep characters above 127 from reaching toupper as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Redraws that must end: a draw that keeps hitting the same value gives up after this many.
constexpr int kRedrawLimit = 256;

}  // namespace

// The texts hold a pointer to this object's own roster, so they see whatever is loaded into it
// later. The US roster is loaded only when a text asks for it.
Cruise::Cruise(LogView& view, std::function<std::string(int)> message) : view_(view) {
  texts_.message = std::move(message);
  texts_.british = &british;
  texts_.usRoster = [] { return LoadShipRoster(kRosterUs); };
}

SHIPCLASS& Cruise::Player() {
  if (!ShipHdr || ShipHdr->ships.empty()) ErrorExit(1, "The campaign has no ship to sail!\n");
  return ShipHdr->ships[0];
}

void Cruise::Offer() {
  marks.okOffered = true;
  view_.OfferOk();
}

void Cruise::FirstEntry() {
  // Day 152 of the leap year 1812 is 31 May: 31 + 29 + 31 + 30 + 31.
  date = CRUISE_DATE{0, 0, 152};
  state.saved = 0;
  state.answer = 2;
  state.sighting = 255;
  state.beatenCount = 0;
  beaten.clear();
  state.turn = 0;
  state.logCount = 0;
  state.pageShown = 0;
  state.battlePending = 255;
  highScorePosted_ = false;

  const SHIPCLASS& ship = Player();
  // The ship's condition is copied into the state as the snapshot from which later battle losses
  // are reckoned.
  state.ship.hull = static_cast<uint8_t>(ship.current.hull);
  for (int m = 0; m < 3; ++m) state.ship.rigging[m] = static_cast<uint8_t>(ship.current.rigging[m]);
  for (int s = 0; s < 2; ++s) {
    state.ship.cannon[s] = static_cast<uint8_t>(ship.current.cannon[s]);
    state.ship.carronades[s] = static_cast<uint8_t>(ship.current.carronades[s]);
  }
  state.ship.crew = ship.current.crew;

  state.homePort = static_cast<uint8_t>(RandomMod(3));
  const int roll = Die(100);
  // A ship of rate 5 meets this battle in 15 cruises of 100, one of rate 6 in 10, and a ship of
  // another rate never does.
  if ((ship.rate == 5 && roll <= 15) || (ship.rate == 6 && roll <= 10)) {
    // A British warship waits off the harbour.
    const int d10 = Die(10);
    state.state = stID_PREPARE_BATTLE;
    current.messageId = MessageId(16);
    // The argument is an index into the British roster, which BuildBattle later reads as the
    // enemy: a d10 of 1 gives 4, 2 gives 6, 3 to 6 give 10, and 7 to 10 give 5.
    Argument(1) = d10 == 1 ? 4 : d10 == 2 ? 6 : d10 <= 6 ? 10 : 5;
  } else {
    state.state = stID_AT_SEA;
    current.messageId = MessageId(8);
    Argument(1) = RandomMod(3);
  }
  current.argumentCount = 2;
  Argument(2) = state.homePort;
  // Slot 0 holds the id of the entry's second message, and -1 means that it has none yet. The
  // first message's own arguments start at slot 1.
  Argument(0) = -1;
  view_.PostUpper(FirstMessageText(texts_, current));
  SaveLog(0);
  view_.DrawUpper();
  Offer();
}

void Cruise::NextState() {
  switch (state.state) {
    case stID_AT_SEA:
      SailTwoDays();
      break;
    case stID_SIGHTING:
      AnswerSighting();
      break;
    case stID_CONTACT:
      // Accept and Decline turn a contact into state 6 or 7 before they call NextState, so
      // arriving here with one still unanswered is an error.
      ErrorExit(1, "Turn=%d  \n\n", state.turn);
      break;
    case stID_NO_BATTLE:
      view_.ClearUpper();
      // The upper text is posted again because the entry now holds the player's answer. The second
      // message then depends on that answer: 5 when the offer of battle came to nothing, 15 when
      // the flight succeeded.
      view_.PostUpper(FirstMessageText(texts_, current));
      view_.DrawUpper();
      Argument(0) = static_cast<int32_t>(MessageId(state.answer == 1 ? 5 : 15));
      current.secondKind = 0;
      SaveLog(1);
      state.state = stID_AT_SEA;
      view_.PostLower(SecondMessageText(texts_, current));
      view_.DrawLower();
      Offer();
      break;
    case stID_BATTLE:
      // The state moves on before the texts are shown, so the next OK finds state 8 and builds the
      // battle.
      state.state = stID_PREPARE_BATTLE;
      view_.ClearUpper();
      if (state.answer == 1) {
        view_.PostUpper(FirstMessageText(texts_, current));
        Argument(0) = static_cast<int32_t>(MessageId(4));
        current.secondKind = 0;
        SaveLog(1);
        view_.PostLower(SecondMessageText(texts_, current));
        view_.DrawLower();
      } else {
        // The enemy caught up: an entry of its own, the contact stays on the page before.
        current.messageId = MessageId(13);
        current.argumentCount = 0;
        SaveLog(0);
        view_.PostUpper(CaughtText(texts_));
      }
      view_.DrawUpper();
      Offer();
      break;
    case stID_IN_BATTLE:
      BuildBattle();
      break;
    case stID_CRUISE_OVER:
    case stID_CRUISE_LOST:
      // The score went to the table when the cruise ended: a finished log saved and opened
      // again must not score the same cruise twice.
      view_.ShowFinalPage();
      break;
    default:
      break;  // 2, 5 and 8 are moved on by OK before they get here
  }
}

void Cruise::SailTwoDays() {
  if (view_.LowerHasLines()) view_.ClearLower();
  // The date moves first because SaveLog dates an entry with today's date. The turn is counted
  // before the end is rolled, so the first call tests turn 1.
  AdvanceDate(date);
  view_.DrawDate();
  ++state.turn;
  if (CruiseEnds(state.turn)) {
    const int reason = RandomMod(3);
    view_.ClearUpper();
    current.messageId = MessageId(7);
    current.argumentCount = 2;
    Argument(1) = state.homePort;
    Argument(2) = reason;
    Argument(0) = -1;
    SaveLog(0);
    view_.PostUpper(FirstMessageText(texts_, current));
    state.state = stID_CRUISE_OVER;
    PostHighScore();
    view_.DrawUpper();
    view_.FillChoiceStrip();
    Offer();
    return;
  }
  state.sighting = static_cast<uint8_t>(DailyEncounter());
  if (state.sighting == kNoEncounter) {
    const int event = RandomMod(kDailyEvents);
    const int breeze = RandomMod(2);
    const int wind = RandomMod(4);
    const int sea = RandomMod(3);
    const int tack = RandomMod(2);
    state.state = stID_LOG_ENTRY;
    view_.ClearUpper();
    current.messageId = MessageId(72);
    current.argumentCount = 5;
    Argument(1) = breeze;
    Argument(2) = wind;
    Argument(3) = sea;
    Argument(4) = tack;
    Argument(5) = event;
    Argument(0) = -1;
    SaveLog(0);
    view_.PostUpper(FirstMessageText(texts_, current));
    view_.DrawUpper();
    Offer();
    SHIPCLASS& ship = Player();
    if (EventCostsAMan(event) && ship.current.crew > 0) {
      --ship.current.crew;
      // The man comes from the first station in this order that still has one. With no guns crew
      // and six men at the sails, the sails fall to five. When all four are empty only the crew
      // total drops.
      for (int station : {0, 2, 3, 1}) {  // guns, sails, repairs, boarding party
        if (ship.stationMen[station] > 0) {
          --ship.stationMen[station];
          break;
        }
      }
      UpdateCrewPctg(ship);
      // The snapshot follows the loss, so a man lost at sea is not counted later as a battle loss.
      state.ship.crew = ship.current.crew;
    }
    return;
  }
  state.state = stID_SIGHTING;
  const int wind = RandomMod(4);
  const int sea = RandomMod(3);
  const int side = RandomMod(2);
  const int bearing = RandomMod(2);
  view_.ClearUpper();
  current.messageId = MessageId(75);
  current.argumentCount = 8;
  Argument(1) = wind;
  Argument(2) = sea;
  Argument(3) = side;
  Argument(4) = bearing;
  // Kinds run from 1 and rows from 0: kind 6 reads row 5 and puts 1, 2, 3 into slots 5, 6 and 7.
  for (int i = 0; i < 3; ++i) Argument(5 + i) = kSightingWords[state.sighting - 1][i];
  // The last counted slot is kept for the answer, which StoreAnswer fills in later.
  Argument(8) = kAnswerNone;
  Argument(0) = -1;
  SaveLog(0);
  view_.PostUpper(FirstMessageText(texts_, current));
  marks.choice = kChoiceSighting;
  view_.DrawUpper();
  view_.ShowChoice(Choice::kSighting);
}

void Cruise::AnswerSighting() {
  const bool approached = state.answer == 1;
  view_.ClearUpper();
  view_.PostUpper(FirstMessageText(texts_, current));
  // A result of 1 means the ships did not meet, whether the player approached or sailed away; only
  // the message differs. The second message keeps its arguments from slot 9 on, clear of the eight
  // that belong to the sighting.
  if (approachResult == 1) {
    view_.DrawUpper();
    const int tack = RandomMod(2);
    state.state = stID_LOST_CONTACT;
    view_.ClearLower();
    Argument(0) = static_cast<int32_t>(MessageId(approached ? 1 : 10));
    current.secondKind = 1;
    Argument(9) = tack;
    SaveLog(1);
    view_.PostLower(SecondMessageText(texts_, current));
    view_.DrawLower();
    Offer();
    return;
  }
  Contact(ContactOdds(state.sighting), approached);
}

// Turns the rolled outcome into a meeting. A friend or a neutral vessel only adds a second message
// to the sighting's entry and returns the cruise to sea, while British ships get a new entry and
// wait for a choice.
void Cruise::Contact(int outcome, bool approached) {
  if (outcome == kContactFriend) {
    state.state = stID_AT_SEA;
    const std::vector<READ_SHIPREF> us = LoadShipRoster(kRosterUs);
    const int place = RandomMod(4);
    int index = RandomMod(kUsRosterSize);
    // The friend must not be the player's own ship, so the index is redrawn while the names match,
    // up to the redraw limit.
    for (int tries = 0; SameName(us[static_cast<size_t>(index)].name, Player().name) && tries < kRedrawLimit; ++tries)
      index = RandomMod(kUsRosterSize);
    view_.ClearLower();
    Argument(0) = static_cast<int32_t>(MessageId(approached ? 3 : 12));
    current.secondKind = 2;
    Argument(9) = index;
    Argument(10) = place;
    SaveLog(1);
    view_.PostLower(SecondMessageText(texts_, current));
  } else if (outcome == kContactVessel) {
    state.state = stID_AT_SEA;
    const int vessel = RandomMod(4);
    const int town = RandomMod(3);
    const int goal = RandomMod(4);
    view_.ClearLower();
    Argument(0) = static_cast<int32_t>(MessageId(approached ? 2 : 11));
    Argument(9) = vessel;
    Argument(10) = town;
    Argument(11) = goal;
    SaveLog(1);
    view_.PostLower(SecondMessageText(texts_, current));
  } else {
    std::vector<int> picks;
    // The outcome carries the number of ships: up to 8 it is outcome - 2 merchantmen, above that
    // outcome - 8 warships. So 6 gives four merchantmen and 10 gives two warships. The same
    // merchantman may be picked twice.
    if (outcome <= 8) {
      for (int i = 0; i < outcome - 2; ++i) picks.push_back(PickMerchantman());
    } else {
      // Warships of one contact are all different ships.
      for (int i = 0; i < outcome - 8; ++i) {
        int pick = DetermineEnemyWarShips();
        for (int tries = 0; std::count(picks.begin(), picks.end(), pick) && tries < kRedrawLimit; ++tries)
          pick = DetermineEnemyWarShips();
        picks.push_back(pick);
      }
    }
    const int n = static_cast<int>(picks.size());
    state.state = stID_CONTACT;
    current.messageId = MessageId(approached ? 0 : 9);
    // The ships fill slots 1 to n and the answer takes slot n + 1. Two warships give a count of 3,
    // and callers subtract 1 to get back to the number of ships.
    current.argumentCount = static_cast<uint8_t>(n + 1);
    for (int i = 1; i <= n; ++i) Argument(i) = picks[static_cast<size_t>(i - 1)];
    Argument(n + 1) = kAnswerNone;
    SaveLog(0);
    view_.ClearUpper();
    view_.ClearLower();
    view_.PostUpper(FirstMessageText(texts_, current));
    view_.DrawUpper();
    marks.choice = kChoiceContact;
    view_.ShowChoice(Choice::kContact);
    // Leaving here skips the OK offered below, so the player has to fight or flee.
    return;
  }
  view_.DrawUpper();
  view_.DrawLower();
  Offer();
}

// Writes the answer into the entry's last counted slot, slot 8 for a sighting, and rewrites the
// entry in the log. It has to run before NextState, which posts the text from the entry.
void Cruise::StoreAnswer(int phrase) {
  Argument(std::min<int>(current.argumentCount, kLogArguments - 1)) = phrase;
  SaveLog(1);
}

void Cruise::Accept() {
  if (state.state != stID_SIGHTING && state.state != stID_CONTACT) return;
  state.answer = 1;
  marks.choice = 0;
  if (state.state == stID_SIGHTING) {
    StoreAnswer(kAnswerApproach);
    // Only the roll is made here; AnswerSighting reads it when NextState runs in the unchanged
    // sighting state.
    approachResult = static_cast<uint8_t>(ApproachOdds(Player()));
  } else {
    StoreAnswer(kAnswerOfferBattle);
    const bool battle = BattleAccepted(british, current, current.argumentCount - 1, Player());
    state.state = battle ? stID_BATTLE : stID_NO_BATTLE;
  }
  NextState();
}

void Cruise::Decline() {
  if (state.state != stID_SIGHTING && state.state != stID_CONTACT) return;
  state.answer = 2;
  marks.choice = 0;
  if (state.state == stID_SIGHTING) {
    StoreAnswer(kAnswerSailAway);
    approachResult = static_cast<uint8_t>(SailAwayOdds(Player()));
  } else {
    StoreAnswer(kAnswerFlee);
    const bool escaped = FleeSucceeds(british, current, current.argumentCount - 1, Player());
    // The results run opposite to those in Accept: here success means no battle, and a failed
    // flight leads to one.
    state.state = escaped ? stID_NO_BATTLE : stID_BATTLE;
  }
  NextState();
}

bool Cruise::Ok() {
  // A battle needs at least one ship besides the player's, and a pending mark that is not 0;
  // FirstEntry sets that mark to 255.
  const auto battleStarts = [&] { return ShipHdr && ShipHdr->count > 1 && state.battlePending != 0; };
  switch (state.state) {
    case stID_AT_SEA:
      NextState();
      return false;
    case stID_LOG_ENTRY:
    case stID_LOST_CONTACT:
      // One press both closes the page and sails the next two days.
      state.state = stID_AT_SEA;
      NextState();
      return false;
    case stID_PREPARE_BATTLE:
      // The state is set first because NextState builds the battle only in state 9. The header is
      // saved afterwards, so it records the battle as under way; another OK in that state does not
      // add the enemies again.
      state.state = stID_IN_BATTLE;
      NextState();
      SaveHdr();
      return battleStarts();
    case stID_IN_BATTLE:
      return battleStarts();
    case stID_CRUISE_OVER:
    case stID_CRUISE_LOST:
      NextState();
      return false;
    default:
      return false;
  }
}

void Cruise::BuildBattle() {
  std::vector<int> picks;
  // The opening battle has to be recognised before the answer is looked at: a new cruise starts
  // with answer 2 and has no contact entry before its last one.
  if (MessageNumber(current.messageId) == 16) {
    picks.push_back(Argument(1));
  } else {
    // After a flight the enemies are named by the contact, the entry before the last.
    if (state.answer == 2) ReadLogRecord(state.logCount - 1);
    // The last argument is the answer, not a ship, so it is left out.
    const int n = std::clamp<int>(current.argumentCount - 1, 0, 6);
    for (int i = 1; i <= n; ++i) picks.push_back(Argument(i));
  }
  AddEnemyShips(british, picks);
  // Makes the last entry current again, since the contact may have been read over it.
  if (MessageNumber(current.messageId) != 16) ReadLogRecord(-2);
}

void Cruise::PostHighScore() {
  if (highScorePosted_) return;
  // The mark is set before the score is checked, so a cruise that ends without points is settled
  // too and leaves no exchange file.
  highScorePosted_ = true;
  const SHIPCLASS& ship = Player();
  if (ship.victoryPoints == 0) return;
  HiScoreEntry entry;
  entry.score = ship.victoryPoints;
  if (GameSettings) {
    const size_t length = strnlen(GameSettings->title, sizeof GameSettings->title);
    std::copy_n(GameSettings->title, std::min(length, kHiScoreNameRoom), entry.name);
  }
  SaveHiScores(&entry, 1, 2);
}
