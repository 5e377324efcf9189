/*
 * Turns the palette copy held in theSystem into what the 256 display colours show, and writes
 * numbered screenshots. SetPalette only replaces the copy, so a fade or a dimming has to follow
 * before its colours are seen. BlackPalette and FlashPalette load the display directly and leave
 * the copy alone, so a later fade works from the copy and not from what they loaded.
 */
#include "services/palettes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/palette.h"
#include "platform/pcx.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palette_tables.h"

namespace {

constexpr int kDimDenominator = 30;
constexpr int kDimLowest = 20;

uint8_t screenshotCounter = 0;

const uint8_t* CurrentCopy() {
  static const uint8_t black[platform::kPaletteBytes] = {};
  return theSystem ? theSystem->palette : black;
}

// Keeps a range inside the 256 colours.
bool ClampRange(int& first, int& count) {
  first = std::clamp(first, 0, platform::kPaletteColours);
  // Cuts a range that runs past the last colour: first 250 with count 10 becomes count 6, and
  // first 256 leaves 0, which makes the callers return without a load.
  count = std::clamp(count, 0, platform::kPaletteColours - first);
  return count > 0;
}

void LoadScaled(int first, int count, int level, int denominator) {
  uint8_t values[platform::kPaletteBytes];
  const uint8_t* from = CurrentCopy() + first * 3;
  // Multiplies before dividing, so a value of 63 at level 20 of 30 gives 42; dividing first would
  // give 0.
  for (int i = 0; i < count * 3; ++i) values[i] = static_cast<uint8_t>(from[i] * level / denominator);
  platform::SetDacs(first, count, values);
}

}  // namespace

void SetPalette(int number) {
  const int table = PaletteTable(number);
  if (table < 0) DebugMsg(1, "Invalid Palette specified!");
  if (table < 0 || !theSystem) return;
  std::memcpy(theSystem->palette, BuiltInTable(table), platform::kPaletteBytes);
}

int FadePalette(int fadeIn, int first, int count, int steps) {
  if (!ClampRange(first, count)) return 0;
  const int8_t signedSteps = static_cast<int8_t>(steps);
  if (signedSteps <= 0) {
    LoadScaled(first, count, fadeIn ? 1 : 0, 1);
    return 0;
  }
  if (fadeIn) {
    for (int level = 1; level <= signedSteps; ++level) LoadScaled(first, count, level, signedSteps);
  } else {
    // Starts one level below full, as the full colours are taken to be showing already: 4 steps
    // load levels 3, 2, 1, 0.
    for (int level = signedSteps - 1; level >= 0; --level) LoadScaled(first, count, level, signedSteps);
  }
  return 0;
}

void DimPalette(int restore, int first, int count) {
  if (!ClampRange(first, count)) return;
  if (restore) {
    for (int level = kDimLowest; level <= kDimDenominator; ++level) LoadScaled(first, count, level, kDimDenominator);
  } else {
    for (int level = kDimDenominator - 1; level >= kDimLowest; --level) {
      LoadScaled(first, count, level, kDimDenominator);
    }
  }
}

void BlackPalette() {
  const uint8_t black[platform::kPaletteBytes] = {};
  platform::SetDacs(0, platform::kPaletteColours, black);
}

void FlashPalette() {
  platform::SetDacs(0, platform::kPaletteColours, BuiltInTable(kFlashTable));
  platform::SetDacs(0, platform::kPaletteColours, BuiltInTable(kBattleTable));
}

const char* NextScreenShotName() {
  // Each call overwrites this one buffer, so a name that must last is copied, as ScreenShot does.
  static char name[16];
  std::snprintf(name, sizeof name, screenshotCounter < 10 ? "TOLM__0%d.PCX" : "TOLM__%d.PCX", screenshotCounter);
  return name;
}

void ScreenShot() {
  const std::string name = NextScreenShotName();
  platform::SavePcx(name, platform::Rect{0, platform::kScreenWidth - 1, 0, platform::kScreenHeight - 1});
  screenshotCounter = screenshotCounter == 99 ? 0 : static_cast<uint8_t>(screenshotCounter + 1);
}

namespace screenshot_for_test {
void ResetCounter() { screenshotCounter = 0; }
}  // namespace screenshot_for_test
