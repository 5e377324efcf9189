/*
 * Turns a stored log record back into the sentences shown on a page or in the report. The message
 * id gives a number, and that number decides which arguments are read and whether each is a phrase
 * offset, a roster index or a daily event. The strings found are then filled into the message text
 * obtained through LogTexts. A missing roster or an argument out of range gives a "?" in the
 * sentence, so a damaged entry can still be displayed.
 */
#include "campaign/log_text.h"

#include <cstdio>

#include "campaign/log_phrases.h"

namespace {

// Positions can come from a record's stored count, so they are checked here. The -1 for a bad
// position is outside every phrase group and roster, and so ends up as "?".
int Argument(const LogRecord& e, int i) { return i >= 0 && i < kLogArguments ? e.arguments[static_cast<size_t>(i)] : -1; }

const READ_SHIPREF* Ship(const std::vector<READ_SHIPREF>* roster, int index) {
  if (!roster || index < 0 || index >= static_cast<int>(roster->size())) return nullptr;
  return &(*roster)[static_cast<size_t>(index)];
}

// One enemy after another, joined as a list: "x", "x, and y", "x, y, and z".
std::string DescribeEnemies(const LogTexts& texts, const LogRecord& entry, int k,
                            const std::function<std::string(const READ_SHIPREF&)>& part) {
  // The enemies are arguments 1 to k. The second bound stops a damaged count at the end of the
  // array, after 11 enemies; a k of 0 or less gives an empty text.
  std::string out;
  for (int i = 1; i <= k && i < kLogArguments; ++i) {
    const READ_SHIPREF* ship = Ship(texts.british, Argument(entry, i));
    if (i > 1) out += i == k ? ", and " : ", ";
    out += ship ? part(*ship) : "a ? of the ? class";
  }
  return out;
}

std::string Message(const LogTexts& texts, int number) { return texts.message ? texts.message(number) : ""; }

std::string Format(const LogTexts& texts, int number, const std::vector<std::string>& arguments) {
  return FormatS(Message(texts, number), arguments);
}

std::string UsShipName(const LogTexts& texts, int index) {
  if (!texts.usRoster) return "?";
  // The roster is held in a local because `ship` points into it; the name is copied into the
  // result before it goes away.
  const std::vector<READ_SHIPREF> us = texts.usRoster();
  const READ_SHIPREF* ship = Ship(&us, index);
  return ship ? ship->name : "?";
}

}  // namespace

// `className` is printed as the kind of ship and `name` as its class, here and in
// DescribeEnemyClass().
std::string DescribeEnemyGuns(const LogTexts& texts, const LogRecord& entry, int k) {
  return DescribeEnemies(texts, entry, k, [](const READ_SHIPREF& s) {
    return "a " + std::to_string(s.data.guns) + " Gun British " + s.className + " of the " + s.name + " class";
  });
}

std::string DescribeEnemyClass(const LogTexts& texts, const LogRecord& entry, int k) {
  return DescribeEnemies(texts, entry, k, [](const READ_SHIPREF& s) { return "a " + s.name + " class British " + s.className; });
}

std::string PlainMessage(const LogTexts& texts, int number) { return Message(texts, number); }

// Two messages run together with nothing between them, so any space has to be in the texts
// themselves.
std::string CaughtText(const LogTexts& texts) { return Message(texts, 13) + Message(texts, 14); }

// Each case lists its strings in the order of the message's placeholders, which need not be the
// order of the stored arguments. An unknown number gives an empty text.
std::string FirstMessageText(const LogTexts& texts, const LogRecord& e) {
  const int count = e.argumentCount;
  const int n = MessageNumber(e.messageId);
  switch (n) {
    case 0:
    case 9:
      // The last argument is the answer and those before it are enemies: with a count of 3,
      // arguments 1 and 2 are ships and 3 is the answer.
      return Format(texts, n, {DescribeEnemyGuns(texts, e, count - 1), Phrase(kAnswers, Argument(e, count))});
    case 7:
      return Format(texts, n, {Phrase(kHomePorts, Argument(e, 1)), Phrase(kReasons, Argument(e, 2))});
    case 8:
      // The port is stored second but named first in the sentence; message 16 does the same.
      return Format(texts, n, {Phrase(kHomePorts, Argument(e, 2)), Phrase(kDestinations, Argument(e, 1))});
    case 13:
      return CaughtText(texts);
    case 16: {
      const READ_SHIPREF* ship = Ship(texts.british, Argument(e, 1));
      return Format(texts, n, {Phrase(kHomePorts, Argument(e, 2)), ship ? ship->name : "?"});
    }
    case 72:
      // The fifth string is itself a whole message, chosen by the daily event in argument 5. An
      // event outside the table has message number -1 and shows as "?".
      return Format(texts, n,
                    {Phrase(kBreezes, Argument(e, 1)), Phrase(kWindDirections, Argument(e, 2)),
                     Phrase(kSeas, Argument(e, 3)), Phrase(kTacks, Argument(e, 4)),
                     DailyEventMessage(Argument(e, 5)) >= 0 ? Message(texts, DailyEventMessage(Argument(e, 5))) : "?"});
    case 73:
    case 74:
      // No answer or pronoun follows here, so the full count is enemies; messages 77 and 78 end
      // with a pronoun and use one less.
      return Format(texts, n, {DescribeEnemyClass(texts, e, count)});
    case 75:
      return Format(texts, n,
                    {Phrase(kWinds, Argument(e, 1)), Phrase(kSeas, Argument(e, 2)), Phrase(kSides, Argument(e, 3)),
                     Phrase(kBearings, Argument(e, 4)), Phrase(kPronouns, Argument(e, 5)),
                     Phrase(kCertainty, Argument(e, 6)), Phrase(kSighted, Argument(e, 7)),
                     Phrase(kAnswers, Argument(e, 8))});
    case 77:
    case 78:
      return Format(texts, n,
                    {DescribeEnemyClass(texts, e, count - 1), Phrase(kObjectPronouns, Argument(e, count))});
    case 6:
    case 76:
    case 79:
      return Message(texts, n);
    default:
      return "";
  }
}

// Its arguments start at 9, clear of the first message's longest fixed list, the eight of message
// 75. A negative argument 0 gives an empty text, which PostEntry() takes to mean there is nothing
// for the lower area.
std::string SecondMessageText(const LogTexts& texts, const LogRecord& e) {
  const int id = Argument(e, 0);
  if (id < 0) return "";
  const int n = MessageNumber(static_cast<uint32_t>(id));
  switch (n) {
    case 1:
    case 10:
      return Format(texts, n, {Phrase(kTacks, Argument(e, 9))});
    case 2:
    case 11:
      return Format(texts, n,
                    {Phrase(kVessels, Argument(e, 9)), Phrase(kHomeTowns, Argument(e, 10)),
                     Phrase(kVoyageGoals, Argument(e, 11))});
    case 3:
    case 12:
      return Format(texts, n, {UsShipName(texts, Argument(e, 9)), Phrase(kPlaces, Argument(e, 10))});
    case 4:
    case 5:
    case 15:
      return Message(texts, n);
    default:
      return "";
  }
}
