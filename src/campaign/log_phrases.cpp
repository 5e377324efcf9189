/*
 * Supplies the fixed wording that log entries refer to by number, and fills it into message texts.
 * Phrase() finds a phrase from a group and an offset, DailyEventMessage() turns an event into a
 * message number, and FormatS() puts the resulting strings into a message's placeholders.
 */
#include "campaign/log_phrases.h"

namespace {

// The groups are index ranges into this table, so adding or removing a phrase shifts the groups
// after it. Entries store offsets, so reordering a group changes what existing logs say. kTacks
// starts at 56, so its offset 1 is index 57, "starboard".
const char* const kPhrases[kPhraseCount] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
    "December",
    "Boston", "New York", "Norfolk",
    "Bermuda", "Azores", "Jamaica",
    "illness among crew", "food and water shortages", "faulty pumps",
    "north", "south", "east", "west",
    "Fresh", "Light",
    "northerly", "southerly", "easterly", "westerly",
    "calm", "moderate", "heavy",
    "port", "starboard",
    "bow", "beam",
    "may be", "probably is", "probably are",
    "It", "They",
    "her", "them",
    "merchantman", "group of merchantmen", "man o'war", "group of men o'war",
    "larboard", "starboard",
    "Nantucket Shoals", "Cape Breton", "the mouth of the St. Lawrence", "Prince Edward Island",
    "whaler", "privateer", "coaster", "schooner",
    "Nantucket", "Baltimore", "Philadelphia",
    "the Grand Banks", "Newfoundland", "Labrador", "Jamaica",
    ". . ", "sail away", "approach", "flee", "offer battle",
    "Sail Away", "Approach", "     Flee", "Offer Battle",
};

// The position is the event number, and EventCostsAMan() depends on it: events 15 and 34 are
// messages 24 and 45 here.
const int kEventMessages[kDailyEvents] = {17, 28, 39, 50, 61, 68, 69, 70, 71, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                          29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                          49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 62, 63, 64, 65, 66, 67};

}  // namespace

std::string Phrase(PhraseGroup group, int offset) {
  if (offset < 0 || offset >= group.size) return "?";
  return kPhrases[group.first + offset];
}

int DailyEventMessage(int event) { return event >= 0 && event < kDailyEvents ? kEventMessages[event] : -1; }

// One pass over the format; inserted arguments are not scanned again, so a "%s" inside one stays
// as text. "%d 5%% %s" with "Boston" gives "%d 5% Boston".
std::string FormatS(const std::string& format, const std::vector<std::string>& arguments) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (next < arguments.size()) out += arguments[next];
      ++next;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
