#pragma once
// The fixed phrases a log entry's arguments point into, group by group, and the daily events.
#include <string>
#include <vector>

// Each group: its first index in the phrase table and its size.
struct PhraseGroup {
  int first;
  int size;
};
inline constexpr PhraseGroup kWeekdays{0, 7};
inline constexpr PhraseGroup kMonths{7, 12};
inline constexpr PhraseGroup kHomePorts{19, 3};
inline constexpr PhraseGroup kDestinations{22, 3};
inline constexpr PhraseGroup kReasons{25, 3};
inline constexpr PhraseGroup kWindDirections{28, 4};
inline constexpr PhraseGroup kBreezes{32, 2};
inline constexpr PhraseGroup kWinds{34, 4};
inline constexpr PhraseGroup kSeas{38, 3};
inline constexpr PhraseGroup kSides{41, 2};
inline constexpr PhraseGroup kBearings{43, 2};
inline constexpr PhraseGroup kCertainty{45, 3};
inline constexpr PhraseGroup kPronouns{48, 2};
inline constexpr PhraseGroup kObjectPronouns{50, 2};
inline constexpr PhraseGroup kSighted{52, 4};
inline constexpr PhraseGroup kTacks{56, 2};
inline constexpr PhraseGroup kPlaces{58, 4};
inline constexpr PhraseGroup kVessels{62, 4};
inline constexpr PhraseGroup kHomeTowns{66, 3};
inline constexpr PhraseGroup kVoyageGoals{69, 4};
inline constexpr PhraseGroup kAnswers{73, 5};
inline constexpr PhraseGroup kChoiceCaptions{78, 4};
inline constexpr int kPhraseCount = 82;

// Answers, as offsets into their group.
inline constexpr int kAnswerNone = 0;
inline constexpr int kAnswerSailAway = 1;
inline constexpr int kAnswerApproach = 2;
inline constexpr int kAnswerFlee = 3;
inline constexpr int kAnswerOfferBattle = 4;

// The phrase at `offset` in its group; "?" for an offset outside it (a damaged log).
std::string Phrase(PhraseGroup group, int offset);

// The message number of daily event 0..54; -1 outside.
inline constexpr int kDailyEvents = 55;
int DailyEventMessage(int event);
// The events that cost the ship one man.
inline bool EventCostsAMan(int event) { return event == 15 || event == 34; }

// Fills each "%s" of `format` with the next argument ("" when they run out); "%%" gives "%",
// any other '%' stays as it is. Text from a message file is never used as a printf format.
std::string FormatS(const std::string& format, const std::vector<std::string>& arguments);
