#pragma once
// What the cruise shows on the logbook page. The logbook screen draws it with its list boxes
// and buttons; tests record it; a cruise without a screen ignores it.
#include <string>

#include "campaign/cruise_records.h"

// The choice a page offers.
enum class Choice { kSighting, kContact };  // "Approach"/"Sail Away", "Offer Battle"/"Flee"

class LogView {
 public:
  virtual ~LogView() = default;
  virtual void ClearUpper() {}
  virtual void ClearLower() {}
  virtual bool LowerHasLines() const { return false; }
  // Word-wrapped into the list; the list is not cleared first.
  virtual void PostUpper(const std::string&) {}
  virtual void PostLower(const std::string&) {}
  virtual void DrawUpper() {}
  virtual void DrawLower() {}
  virtual void OfferOk() {}
  virtual void ShowChoice(Choice) {}
  // Blanks the strip of the page that holds the choice buttons.
  virtual void FillChoiceStrip() {}
  // Today's date of the cruise, and the date of a stored entry.
  virtual void DrawDate() {}
  virtual void DrawEntryDate(const CRUISE_DATE&) {}
  // Empties the two choice buttons' captions.
  virtual void ClearChoice() {}
  // A box with one button over the page.
  virtual void Notice(const char* title, const std::string& text) { (void)title, (void)text; }
  virtual void AddBeatenShipLine(const CONQUERED_SHIPS&) {}
  virtual void ShowFinalPage() {}
};
