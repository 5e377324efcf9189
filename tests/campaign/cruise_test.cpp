#include <gtest/gtest.h>

#include <set>

#include "battle/battle_file.h"
#include "battle/game_file.h"
#include "battle/hi_scores.h"
#include "battle/sailing.h"
#include "campaign/calendar.h"
#include "campaign/cruise.h"
#include "campaign/cruise_odds.h"
#include "campaign/log_phrases.h"
#include "campaign_support.h"
#include "services/message.h"
#include "services/random.h"

namespace {

// Scripts the draws that give these die faces (a die of N faces is the draw modulo N, plus 1).
void Faces(std::vector<int32_t> faces) {
  for (int32_t& f : faces) f -= 1;
  random_for_test::Script(std::move(faces));
}

TEST(CruiseCalendar, TwoDaysAStepAcrossTheYears) {
  EXPECT_EQ(FormatDate(CRUISE_DATE{0, 0, 152}), "Sunday,  May 31, 1812");
  struct Case {
    CRUISE_DATE from;
    CRUISE_DATE to;
  };
  for (const Case& c : {Case{{0, 0, 152}, {2, 0, 154}}, Case{{5, 0, 366}, {0, 1, 2}}, Case{{6, 1, 364}, {1, 2, 1}},
                        Case{{1, 4, 365}, {3, 5, 1}}}) {
    CRUISE_DATE d = c.from;
    AdvanceDate(d);
    EXPECT_EQ(d.dayOfYear, c.to.dayOfYear) << c.from.dayOfYear;
    EXPECT_EQ(d.year, c.to.year) << c.from.dayOfYear;
    EXPECT_EQ(d.weekday, c.to.weekday) << c.from.dayOfYear;
  }
  EXPECT_EQ(FormatDate(CRUISE_DATE{3, 0, 60}), "Wednesday,  February 29, 1812");
  EXPECT_EQ(FormatDate(CRUISE_DATE{3, 1, 60}), "Wednesday,  March 1, 1813");
  EXPECT_EQ(FormatDate(CRUISE_DATE{3, 0, 366}), "Wednesday,  December 31, 1812");
}

TEST(CruiseOdds, EveryRollOverEveryFace) {
  // The cruise ends only after five steps, then on a 50, and ever more easily from turn 30.
  random_for_test::Script({});
  EXPECT_FALSE(CruiseEnds(5));
  EXPECT_EQ(random_for_test::DrawCount(), 0u);
  struct End {
    int turn, lowestFace;
  };
  for (const End& e : {End{6, 50}, End{29, 50}, End{30, 49}, End{52, 27}, End{53, 26}, End{90, 26}}) {
    Faces({e.lowestFace - 1, e.lowestFace});
    EXPECT_FALSE(CruiseEnds(e.turn)) << e.turn;
    EXPECT_TRUE(CruiseEnds(e.turn)) << e.turn;
  }

  const std::string encounters = "....................22211111333333333344444465577" "8";
  for (int face = 1; face <= 50; ++face) {
    Faces({face});
    const int kind = DailyEncounter();
    EXPECT_EQ(kind == kNoEncounter ? '.' : static_cast<char>('0' + kind), encounters[static_cast<size_t>(face - 1)]) << face;
  }

  // Outcomes by d20 for each sighting kind: F friend, N vessel, digits merchantmen, letters
  // A..D one to four warships.
  const std::string mapped[8] = {"FFNN11111AAAAAAAAAAA", "FFN1111AAAAAAAAAAAAA", "FNNN1111111111AAAAAA",
                                 "FNNN1111111111111AAA", "FN223344BBBBBBCCCCCD", "FN234BBBBBBBBCCCCCDD",
                                 "NN222333444555BBBCCD", "FF222333444555666BBC"};
  for (int kind = 1; kind <= 8; ++kind) {
    for (int face = 1; face <= 20; ++face) {
      Faces({face});
      const int outcome = ContactOdds(kind);
      const char got = outcome == 1 ? 'F' : outcome == 2 ? 'N' : outcome <= 8 ? static_cast<char>('0' + outcome - 2)
                                                                            : static_cast<char>('A' + outcome - 9);
      EXPECT_EQ(got, mapped[kind - 1][static_cast<size_t>(face - 1)]) << "kind " << kind << " face " << face;
    }
  }
  EXPECT_EQ(FatalText([] { ContactOdds(9); }), "Improper value [9] was passed to function ContactOdds() in Logbook!\n");

  // With rigging lost the stranger slips away more often: faces under 4, 7 and 10.
  SHIPCLASS ship;
  for (int lost : {0, 20, 40}) {
    ship.riggingLossPct[3] = static_cast<uint8_t>(lost);
    const int last = lost == 0 ? 3 : lost == 20 ? 6 : 9;
    Faces({last, last + 1, last, last + 1});
    EXPECT_EQ(ApproachOdds(ship), 1) << lost;
    EXPECT_EQ(ApproachOdds(ship), 2) << lost;
    EXPECT_EQ(SailAwayOdds(ship), 2) << lost;
    EXPECT_EQ(SailAwayOdds(ship), 1) << lost;
  }
}

TEST(CruiseOdds, OfferingBattleAndFleeing) {
  std::vector<READ_SHIPREF> british(34);
  british[0].data.rate = 6;  // smaller than the player's fifth rate
  british[0].data.sailRate = 2;
  british[1].data.rate = 4;
  british[1].data.sailRate = 3;
  SHIPCLASS player;
  player.rate = 5;
  player.sailRate = 2;
  LogRecord contact;
  contact.arguments[1] = 0;
  contact.arguments[2] = 1;

  Faces({4, 5});
  EXPECT_TRUE(BattleAccepted(british, contact, 1, player));   // a smaller ship of equal sail: d10 under 5
  EXPECT_FALSE(BattleAccepted(british, contact, 1, player));
  contact.arguments[1] = 1;
  random_for_test::Script({});
  EXPECT_TRUE(BattleAccepted(british, contact, 1, player));  // a larger ship always fights
  EXPECT_TRUE(BattleAccepted(british, contact, 2, player));  // and so do several
  contact.arguments[1] = 30;
  EXPECT_TRUE(BattleAccepted(british, contact, 1, player));  // and merchantmen
  EXPECT_TRUE(FleeSucceeds(british, contact, 1, player));    // who never catch us
  EXPECT_EQ(random_for_test::DrawCount(), 0u);

  // Fleeing: the slowest enemy's sail rate against ours, plus a d10, must reach 5.
  contact.arguments[1] = 1;
  contact.arguments[2] = 0;
  Faces({4, 5});  // lowest sail rate 2, ours 2
  EXPECT_FALSE(FleeSucceeds(british, contact, 2, player));
  EXPECT_TRUE(FleeSucceeds(british, contact, 2, player));
}

// What the logbook page would show, and the draws the cruise made.
struct RecordingView : LogView {
  void ClearUpper() override { upper.clear(); }
  void ClearLower() override { lower.clear(); }
  bool LowerHasLines() const override { return !lower.empty(); }
  void PostUpper(const std::string& t) override { upper += t; }
  void PostLower(const std::string& t) override { lower += t; }
  void OfferOk() override { ++oks; }
  void ShowChoice(Choice c) override { choices.push_back(c); }
  void AddBeatenShipLine(const CONQUERED_SHIPS& s) override { beatenLines.push_back(s.name); }
  void ShowFinalPage() override { ++finalPages; }
  std::string upper, lower;
  int oks = 0, finalPages = 0;
  std::vector<Choice> choices;
  std::vector<std::string> beatenLines;
};

struct CruiseFixture : ::testing::Test {
  CruiseFixture() : messages("CAMPAIGN"), cruise(view, [this](int n) { return messages.Get(n * 257L); }) {
    std::filesystem::copy_file(std::filesystem::path(TOLM_GAME_DIR) / "CAMPAIGN.msg", scratch.dir() / "CAMPAIGN.msg");
    messages.Open("CAMPAIGN");
    cruise.british = LoadShipRoster(kRosterBritish);
    Status = std::make_unique<GAMESTATUS>();
    ShipHdr = std::make_unique<SHIPCLASSHDR>(1);
    ShipHdr->side1Count = 1;
    const std::vector<READ_SHIPREF> us = LoadShipRoster(kRosterUs);
    AddRosterShip(us[0], 0);  // the rate of the first ship decides the harbour roll below
    ShipHdr->ships[0].position = Point{0, 0};
    std::strcpy(GameSettings->title, "Isaac Hull");
    SaveTurn();
  }
  CampaignScratch scratch;
  Message messages;
  RecordingView view;
  Cruise cruise;
};

TEST_F(CruiseFixture, ASightingApproachedLeadsToAFightThatIsTakenBack) {
  // Home port New York, no British ship off the harbour, bound for the Azores.
  random_for_test::Script({1, 99, 1});
  cruise.FirstEntry();
  EXPECT_EQ(cruise.state.state, stID_AT_SEA);
  EXPECT_NE(view.upper.find("New York"), std::string::npos) << view.upper;
  EXPECT_NE(view.upper.find("Azores"), std::string::npos) << view.upper;
  EXPECT_EQ(cruise.state.logCount, 1);

  // Two days on: no end (turn 1), a d50 of 46 is a group of men o'war: the sighting.
  Faces({46, 1, 2, 1, 2});
  cruise.Ok();
  EXPECT_EQ(cruise.state.state, stID_SIGHTING);
  EXPECT_EQ(cruise.state.turn, 1);
  EXPECT_EQ(FormatDate(cruise.date), "Tuesday,  June 2, 1812");
  EXPECT_NE(view.upper.find("They may be a group of men o'war"), std::string::npos) << view.upper;
  ASSERT_EQ(view.choices.size(), 1u);
  EXPECT_EQ(cruise.marks.choice, kChoiceSighting);

  // Approach (d20 of 10: contact), kind 5 on a d20 of 9: two warships; the second pick
  // repeats the first and is drawn again.
  Faces({10, 9, 67, 67, 71});
  cruise.Accept();
  EXPECT_EQ(cruise.state.state, stID_CONTACT);
  EXPECT_EQ(cruise.state.logCount, 3);
  EXPECT_EQ(cruise.current.argumentCount, 3);
  EXPECT_EQ(cruise.current.arguments[1], 0);
  EXPECT_EQ(cruise.current.arguments[2], 1);
  EXPECT_NE(view.upper.find(", and a "), std::string::npos) << view.upper;
  EXPECT_EQ(cruise.marks.choice, kChoiceContact);

  // Flee: a d10 of 1 does not get us clear; the enemy catches up and the battle is announced.
  Faces({1});
  cruise.Decline();
  EXPECT_EQ(cruise.state.state, stID_PREPARE_BATTLE);
  EXPECT_EQ(cruise.state.logCount, 4);
  EXPECT_NE(view.upper.find("Beat to quarters"), std::string::npos) << view.upper;

  // OK builds the battle from the contact and leaves for the battle screen.
  EXPECT_TRUE(cruise.Ok());
  EXPECT_EQ(cruise.state.state, stID_IN_BATTLE);
  EXPECT_EQ(MessageNumber(cruise.current.messageId), 13);  // the last entry again
  ASSERT_EQ(ShipHdr->count, 3);

  // The campaign file holds the battle: read it back as the battle screen would.
  ASSERT_EQ(LoadTurn(GameSettings->fileStem), 1);
  ASSERT_EQ(ShipHdr->count, 3);
  EXPECT_EQ(ShipHdr->ships[2].side, 2);

  // One British ship strikes, the other is hurt; the player lost 10 hull and 40 men.
  ShipHdr->ships[1].state = 4;
  ShipHdr->ships[2].hullLossPct = 12;
  ShipHdr->ships[0].current.hull = static_cast<int8_t>(ShipHdr->ships[0].current.hull - 10);
  ShipHdr->ships[0].current.crew = static_cast<int16_t>(ShipHdr->ships[0].current.crew - 40);
  const int hullBefore = ShipHdr->ships[0].current.hull;
  const int crewBefore = ShipHdr->ships[0].current.crew;
  cruise.ReadLogRecord(cruise.state.logCount - 1);  // the contact names the enemies
  cruise.ProcessBattleEnd();
  EXPECT_EQ(cruise.state.state, stID_AT_SEA);
  EXPECT_EQ(cruise.beaten.size(), 2u);
  EXPECT_EQ(view.beatenLines.size(), 2u);
  EXPECT_EQ(cruise.beaten[0].defeated, 1);
  EXPECT_EQ(ShipHdr->ships[0].current.hull, hullBefore + 7);
  EXPECT_EQ(ShipHdr->ships[0].current.crew, crewBefore + 26);
  EXPECT_GT(ShipHdr->ships[0].victoryPoints, 0);
  EXPECT_EQ(MessageNumber(cruise.current.messageId), 73);
  EXPECT_EQ(cruise.current.argumentCount, 1);  // the one that sails on
  EXPECT_EQ(cruise.state.logCount, 5);
  EXPECT_NE(view.upper.find("sails on unbeaten"), std::string::npos) << view.upper;
  EXPECT_EQ(view.upper.find("%s"), std::string::npos);
}

TEST_F(CruiseFixture, DailyEventsCostAManAndAFriendIsNeverOurselves) {
  random_for_test::Script({0, 99, 0});
  cruise.FirstEntry();
  // A quiet day: event 15 costs a man, even with nobody at a station.
  ShipHdr->ships[0].stationMen[0] = ShipHdr->ships[0].stationMen[1] = 0;
  ShipHdr->ships[0].stationMen[2] = ShipHdr->ships[0].stationMen[3] = 0;
  const int crew = ShipHdr->ships[0].current.crew;
  random_for_test::Script({0, 15, 0, 0, 0, 0});
  cruise.Ok();
  EXPECT_EQ(cruise.state.state, stID_LOG_ENTRY);
  EXPECT_EQ(ShipHdr->ships[0].current.crew, crew - 1);
  EXPECT_EQ(cruise.state.ship.crew, crew - 1);
  EXPECT_NE(view.upper.find("lost overboard"), std::string::npos) << view.upper;

  // A man o'war (d50 24) approached (d20 10) is a friend (d20 1); the draw of our own ship
  // (index 0) is made again.
  Faces({24, 1, 1, 1, 1});
  cruise.Ok();
  ASSERT_EQ(cruise.state.state, stID_SIGHTING);
  random_for_test::Script({9, 0, 2, 0, 0, 5});
  cruise.Accept();
  EXPECT_EQ(cruise.state.state, stID_AT_SEA);
  EXPECT_EQ(cruise.current.arguments[9], 5);
  EXPECT_NE(view.lower.find("USS"), std::string::npos) << view.lower;
}

TEST_F(CruiseFixture, TheEndOfACruisePostsItsScoreOnce) {
  HiScoreEntry table[kHiScoreEntries];
  // Home by the calendar with no points: no exchange file, then or when the book is closed.
  ShipHdr->ships[0].victoryPoints = 0;
  random_for_test::Script({0, 99, 0});
  cruise.FirstEntry();
  cruise.state.turn = 80;
  Faces({30, 1});
  cruise.Ok();
  EXPECT_EQ(cruise.state.state, stID_CRUISE_OVER);
  EXPECT_NE(view.upper.find("Boston"), std::string::npos) << view.upper;
  cruise.Ok();
  EXPECT_EQ(view.finalPages, 1);
  EXPECT_EQ(LoadHiScores(table, 2), 0);

  // With points the score goes as the cruise ends, once: closing the book adds nothing.
  random_for_test::Script({0, 99, 0});
  cruise.FirstEntry();
  ShipHdr->ships[0].victoryPoints = 42;
  cruise.state.turn = 80;
  Faces({30, 1});
  cruise.Ok();
  ASSERT_EQ(LoadHiScores(table, 2), 1);
  EXPECT_EQ(table[0].score, 42);
  EXPECT_STREQ(table[0].name, "Isaac Hull");
  cruise.Ok();
  cruise.Ok();
  EXPECT_EQ(LoadHiScores(table, 2), 0);

  // A finished cruise saved and opened again closes its book without scoring a second time.
  Cruise again(view, [](int) { return std::string(); });
  again.state.state = stID_CRUISE_LOST;
  again.Ok();
  EXPECT_EQ(view.finalPages, 4);
  EXPECT_EQ(LoadHiScores(table, 2), 0);

  // Lost in battle: the score goes with the battle's outcome.
  Cruise lost(view, [](int) { return std::string(); });
  ShipHdr->count = 2;
  ShipHdr->ships.resize(2);
  ShipHdr->ships[1].name = cruise.british[12].name;
  ShipHdr->ships[1].side = 2;
  ShipHdr->ships[1].state = 1;
  ShipHdr->ships[0].state = 4;
  lost.current.messageId = MessageId(0);
  lost.current.argumentCount = 2;
  lost.current.arguments[1] = 12;
  lost.ProcessBattleEnd();
  EXPECT_EQ(lost.state.state, stID_CRUISE_LOST);
  ASSERT_EQ(LoadHiScores(table, 2), 1);
  EXPECT_EQ(table[0].score, 42);
  lost.Ok();
  EXPECT_EQ(LoadHiScores(table, 2), 0);
}

TEST(CruiseAftermath, LossesAreMadeGoodByTwoThirds) {
  CampaignScratch scratch;
  RecordingView view;
  Cruise cruise(view, [](int) { return std::string(); });
  ShipHdr = std::make_unique<SHIPCLASSHDR>(1);
  SHIPCLASS& s = ShipHdr->ships[0];
  FitOut(s, 5, Point{}, NORTH, 1);
  s.current.hull = static_cast<int8_t>(s.original.hull - 10);
  s.current.rigging[1] = static_cast<int8_t>(s.current.rigging[1] - 1);
  s.current.riggingTotal = static_cast<int8_t>(s.current.riggingTotal - 1);
  s.current.crew = static_cast<int16_t>(s.original.crew - 10);
  cruise.state.ship.hull = static_cast<uint8_t>(s.original.hull);
  for (int m = 0; m < 3; ++m) cruise.state.ship.rigging[m] = static_cast<uint8_t>(s.original.rigging[m]);
  for (int k = 0; k < 2; ++k) {
    cruise.state.ship.cannon[k] = static_cast<uint8_t>(s.current.cannon[k]);
    cruise.state.ship.carronades[k] = static_cast<uint8_t>(s.current.carronades[k]);
  }
  cruise.state.ship.crew = static_cast<int16_t>(s.original.crew + 40);  // more than she can carry
  EXPECT_TRUE(cruise.RestoreBattleLosses());
  EXPECT_EQ(s.current.hull, s.original.hull - 3);
  EXPECT_EQ(s.current.rigging[1], s.original.rigging[1]);
  EXPECT_EQ(s.current.riggingTotal, s.original.riggingTotal);
  EXPECT_EQ(s.current.crew, s.original.crew);  // cut at the original crew
  EXPECT_EQ(cruise.state.ship.hull, s.current.hull);
  EXPECT_FALSE(cruise.RestoreBattleLosses());  // nothing lost since

  // Condition: 26 % sails on, 25 % ends the cruise.
  s.original = ShipStrength{};
  s.original.crew = 0;
  s.original.hull = 100;
  s.current = ShipStrength{};
  s.current.hull = 26;
  EXPECT_FALSE(cruise.ShipTooDamaged());
  s.current.hull = 25;
  EXPECT_TRUE(cruise.ShipTooDamaged());
}

TEST(CampaignMessages, EveryRecordHasItsPlaceholders) {
  Message file((std::string(TOLM_GAME_DIR) + "/CAMPAIGN").c_str());
  const std::map<int, int> placeholders = {{0, 2},  {1, 1}, {2, 3},  {3, 2},  {7, 2},  {8, 2},  {9, 2},
                                           {10, 1}, {11, 3}, {12, 2}, {16, 2}, {72, 5}, {73, 1}, {74, 1},
                                           {75, 8}, {77, 2}, {78, 2}};
  for (int n = 0; n < 80; ++n) {
    const std::string text = file.Get(n * 257L);
    EXPECT_FALSE(text.empty()) << n;
    int count = 0;
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++count;
    const auto expected = placeholders.find(n);
    EXPECT_EQ(count, expected == placeholders.end() ? 0 : expected->second) << n << ": " << text;
    for (char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << n;
  }
  // A flight that fails is told by two records joined as they stand: a blank must part them.
  const std::string fled = file.Get(13 * 257L), caught = file.Get(14 * 257L);
  ASSERT_FALSE(fled.empty() || caught.empty());
  EXPECT_TRUE(fled.back() == ' ' || caught.front() == ' ') << fled << caught;
  // The enemies' description ("a 38 Gun British ...", "a Leda class British ...") begins in
  // lower case: its place is inside a sentence, never at the start of one.
  for (int n : {0, 9, 73, 74, 77, 78}) {
    const std::string text = file.Get(n * 257L);
    const size_t at = text.find("%s");
    ASSERT_NE(at, std::string::npos) << n;
    const size_t before = text.find_last_not_of(' ', at == 0 ? 0 : at - 1);
    EXPECT_TRUE(at > 0 && before != std::string::npos && std::string(".!?").find(text[before]) == std::string::npos)
        << n << ": " << text;
  }
  // The British names are told apart by their first three letters after a battle.
  CampaignScratch scratch;
  std::set<std::string> starts;
  for (const READ_SHIPREF& e : LoadShipRoster(kRosterBritish)) {
    std::string start = e.name.substr(0, 3);
    for (char& c : start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(starts.insert(start).second) << e.name;
  }
}

}  // namespace

namespace {

TEST_F(CruiseFixture, ASmallShipMayMeetTheEnemyOffItsHarbour) {
  // A rate-5 ship on a d100 of 15: state 8 at once, the British ship by a d10 (3..6: entry 10).
  ShipHdr->ships[0].rate = 5;
  random_for_test::Script({2, 14, 4});
  cruise.FirstEntry();
  EXPECT_EQ(cruise.state.state, stID_PREPARE_BATTLE);
  EXPECT_EQ(MessageNumber(cruise.current.messageId), 16);
  EXPECT_EQ(cruise.current.arguments[1], 10);
  EXPECT_NE(view.upper.find("Norfolk"), std::string::npos) << view.upper;
  EXPECT_NE(view.upper.find(cruise.british[10].name), std::string::npos) << view.upper;
  EXPECT_TRUE(cruise.Ok());
  EXPECT_EQ(ShipHdr->count, 2);
  // The same roll for a fourth rate just sails.
  ShipHdr = std::make_unique<SHIPCLASSHDR>(1);
  AddRosterShip(LoadShipRoster(kRosterUs)[0], 0);
  ShipHdr->ships[0].rate = 4;
  random_for_test::Script({2, 14, 1});
  cruise.FirstEntry();
  EXPECT_EQ(cruise.state.state, stID_AT_SEA);
  EXPECT_EQ(MessageNumber(cruise.current.messageId), 8);
}

TEST_F(CruiseFixture, EachOutcomeOfABattleHasItsEntry) {
  struct Case {
    int struck;        // British ships out of play, of two
    bool playerLost;   // the player's ship out of play
    int hullLeft;      // of the player's hull (of 100, with nothing else counted)
    int message;
    uint8_t state;
    const char* pronoun;
  };
  for (const Case& c : {Case{2, false, 100, 78, stID_AT_SEA, "them"}, Case{1, true, 100, 6, stID_CRUISE_LOST, ""},
                        Case{1, false, 20, 79, stID_CRUISE_LOST, ""}, Case{0, false, 20, 76, stID_CRUISE_LOST, ""},
                        Case{0, false, 100, 74, stID_AT_SEA, ""}}) {
    ShipHdr = std::make_unique<SHIPCLASSHDR>(3);
    ShipHdr->side1Count = 1;
    SHIPCLASS& player = ShipHdr->ships[0];
    player.original = ShipStrength{};
    player.original.hull = 100;
    player.current = player.original;
    player.current.hull = static_cast<int8_t>(c.hullLeft);
    player.state = c.playerLost ? 4 : 1;
    cruise.state.ship = ShipSnapshot{};
    cruise.state.ship.hull = static_cast<uint8_t>(c.hullLeft);
    cruise.current = LogRecord{};
    cruise.current.messageId = MessageId(0);
    cruise.current.argumentCount = 3;
    cruise.current.arguments[1] = 12;
    cruise.current.arguments[2] = 14;
    cruise.current.arguments[3] = kAnswerOfferBattle;
    for (int k = 1; k <= 2; ++k) {
      SHIPCLASS& s = ShipHdr->ships[static_cast<size_t>(k)];
      s.name = cruise.british[static_cast<size_t>(k == 1 ? 12 : 14)].name;
      s.state = k <= c.struck ? 4 : 1;
      s.side = 2;
    }
    cruise.beaten.clear();
    cruise.marks = PageMarks{};
    cruise.ProcessBattleEnd();
    EXPECT_EQ(MessageNumber(cruise.current.messageId), c.message) << c.message;
    EXPECT_EQ(cruise.state.state, c.state) << c.message;
    // OK is offered either way: a cruise that is over closes its book with it.
    EXPECT_TRUE(cruise.marks.okOffered) << c.message;
    if (c.state == stID_CRUISE_LOST) {
      const int closed = view.finalPages;
      cruise.Ok();
      EXPECT_EQ(view.finalPages, closed + 1) << c.message;
    }
    EXPECT_EQ(static_cast<int>(cruise.beaten.size()), c.struck) << c.message;
    if (*c.pronoun) {
      EXPECT_NE(view.upper.find(c.pronoun), std::string::npos) << view.upper;
    }
    if (c.message == 74) {
      // Both sail on, each named by its roster entry.
      EXPECT_EQ(cruise.current.argumentCount, 2);
      EXPECT_EQ(cruise.current.arguments[1], 12);
      EXPECT_EQ(cruise.current.arguments[2], 14);
    }
  }
}

}  // namespace

namespace {

TEST_F(CruiseFixture, PagesShowStoredEntriesAndTheLivePage) {
  // A cruise left during a battle that still runs: sailed, a sighting approached, a contact
  // of one warship, battle offered and built.
  random_for_test::Script({0, 99, 0});
  cruise.FirstEntry();
  Faces({24, 1, 1, 1, 1});
  cruise.Ok();
  Faces({10, 10, 1});
  cruise.Accept();
  ASSERT_EQ(cruise.state.state, stID_CONTACT);
  Faces({1});
  cruise.Accept();
  ASSERT_EQ(cruise.state.state, stID_PREPARE_BATTLE);
  ASSERT_TRUE(cruise.Ok());
  const int last = cruise.state.logCount;
  Status->running = 1;

  // Opening on the last page: the battle under way.
  cruise.state.pageShown = last;
  cruise.ShowPage();
  EXPECT_NE(view.upper.find("All hands to quarters!  The USS"), std::string::npos) << view.upper;
  EXPECT_EQ(cruise.state.battlePending, 1);
  EXPECT_TRUE(cruise.marks.okOffered);

  // One page to the left: the sighting, with its answer and the contact's first message not
  // on it.
  cruise.state.pageShown = last - 1;
  cruise.ShowPage();
  EXPECT_NE(view.upper.find("sail is sighted"), std::string::npos) << view.upper;
  EXPECT_NE(view.upper.find("resolves to approach"), std::string::npos) << view.upper;
  EXPECT_TRUE(cruise.marks.pageLeft);
  EXPECT_EQ(cruise.marks.pageRight, kPageRight);
  EXPECT_FALSE(cruise.marks.okOffered);

  // The first page has nothing to its left.
  cruise.state.pageShown = 1;
  cruise.ShowPage();
  EXPECT_NE(view.upper.find("Weighed anchor"), std::string::npos) << view.upper;
  EXPECT_FALSE(cruise.marks.pageLeft);

  // Back at the end: the last entry as stored (the contact and the battle accepted), then the
  // battle page again.
  cruise.state.pageShown = last;
  cruise.ShowPage();
  EXPECT_NE(view.upper.find("The captain resolves to offer battle"), std::string::npos) << view.upper;
  EXPECT_NE(view.lower.find("accepts our challenge"), std::string::npos) << view.lower;
  EXPECT_EQ(cruise.state.battlePending, 0);
  cruise.ShowPage();
  EXPECT_NE(view.upper.find("All hands to quarters!"), std::string::npos) << view.upper;

  // Back from the battle screen (the header as it was saved before the battle), the battle
  // over: the live page takes its result into the cruise.
  cruise.state.battlePending = 255;
  Status->running = 0;
  ShipHdr->ships[1].state = 4;
  cruise.ShowPage();
  EXPECT_EQ(cruise.state.state, stID_AT_SEA);
  EXPECT_EQ(cruise.state.logCount, last + 1);
  EXPECT_NE(view.upper.find("Victory!"), std::string::npos) << view.upper;
  EXPECT_NE(view.upper.find(" her "), std::string::npos) << view.upper;
}

TEST_F(CruiseFixture, APageOfAStateThatCannotBeSavedSaysSo) {
  struct NoticeView : RecordingView {
    void Notice(const char* title, const std::string& text) override { notices.push_back(std::string(title) + ": " + text); }
    std::vector<std::string> notices;
  } noticing;
  Cruise c(noticing, [](int) { return std::string(); });
  c.state.state = stID_NO_BATTLE;
  c.PutIntoState();
  ASSERT_EQ(noticing.notices.size(), 1u);
  EXPECT_EQ(noticing.notices[0], "Debug Msg: LogBook::PutIntoState() should not have gotten here! STATE is [6].");
}

}  // namespace
