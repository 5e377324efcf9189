#pragma once
// The cruise's calendar: two days a step from Sunday, 31 May 1812.
#include <string>

#include "campaign/cruise_records.h"

bool IsLeapYear(int year);
// The date two days on; the year turns after its last day.
void AdvanceDate(CRUISE_DATE& date);
// The month 1..12 and its day for a day of the year.
void DayToMonth(int year, int dayOfYear, int& month, int& day);
// "Sunday,  May 31, 1812".
std::string FormatDate(const CRUISE_DATE& date);
