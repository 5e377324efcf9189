/*
 * Steps a cruise's date and turns it into text. The date is held as a day of the year, a weekday
 * and a year counted from 1812; month and day are worked out from it when text is wanted.
 */
#include "campaign/calendar.h"

#include <cstdio>

#include "campaign/log_phrases.h"

namespace {
// Row 1 is for leap years; column 0 is a filler, so January is index 1.
const int kMonthLengths[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                  {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void AdvanceDate(CRUISE_DATE& date) {
  date.dayOfYear += 2;
  const int length = IsLeapYear(1812 + date.year) ? 366 : 365;
  // Day 365 of 1812, a leap year, becomes 367 and then day 1 of 1813.
  if (date.dayOfYear > length) {
    date.dayOfYear -= length;
    ++date.year;
  }
  date.weekday = static_cast<uint8_t>((date.weekday + 2) % 7);
}

void DayToMonth(int year, int dayOfYear, int& month, int& day) {
  const int* lengths = kMonthLengths[IsLeapYear(year) ? 1 : 0];
  month = 1;
  day = dayOfYear;
  // Day 152 of 1812 loses 31, 29, 31 and 30 and stops at 31 in month 5, May 31. A day past the
  // year's end stays in December.
  while (month < 12 && lengths[month] < day) {
    day -= lengths[month];
    ++month;
  }
}

std::string FormatDate(const CRUISE_DATE& date) {
  const int year = 1812 + date.year;
  int month = 1, day = 1;
  DayToMonth(year, date.dayOfYear, month, day);
  char text[64];
  std::snprintf(text, sizeof text, "%s,  %s %d, %d", Phrase(kWeekdays, date.weekday % 7).c_str(),
                Phrase(kMonths, month - 1).c_str(), day, year);
  return text;
}
