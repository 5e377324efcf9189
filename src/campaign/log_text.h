#pragma once
// The text of a log entry, built each time it is shown from the campaign's message file, the
// phrase table and the ship rosters. Every index read from the log is checked: a damaged log
// shows "?" rather than reading past a table.
#include <functional>
#include <string>
#include <vector>

#include "campaign/cruise_records.h"
#include "campaign/roster.h"

// Messages of the campaign's message file by number (its record at number x 257).
inline constexpr uint32_t kCampaignSlot = 257;
inline constexpr uint32_t MessageId(int number) { return static_cast<uint32_t>(number) * kCampaignSlot; }
inline constexpr int MessageNumber(uint32_t id) { return static_cast<int>(id / kCampaignSlot); }

struct LogTexts {
  std::function<std::string(int number)> message;          // the message file's text
  const std::vector<READ_SHIPREF>* british = nullptr;     // the British roster
  std::function<std::vector<READ_SHIPREF>()> usRoster;    // read when a page names a US ship
};

// "a 38 Gun British Frigate of the Shannon class, and a ..." of the first k enemies.
std::string DescribeEnemyGuns(const LogTexts& texts, const LogRecord& entry, int k);
// "a Shannon class British Frigate, and a ..." of the first k enemies.
std::string DescribeEnemyClass(const LogTexts& texts, const LogRecord& entry, int k);

// The first message's text of an entry for the upper list; "" for a message that has none.
std::string FirstMessageText(const LogTexts& texts, const LogRecord& entry);
// The second message's text (by argument 0) for the lower list; "" when there is none.
std::string SecondMessageText(const LogTexts& texts, const LogRecord& entry);
// A message's own text, and the fled-then-caught text of messages 13 and 14 joined.
std::string PlainMessage(const LogTexts& texts, int number);
std::string CaughtText(const LogTexts& texts);
