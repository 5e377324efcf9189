/*
 * Keeps the colour registers and a log of the loads made into them. SetDacs clips and masks the
 * values, updates the registers, appends the log entry and then notifies the backend, which by
 * then finds both up to date.
 */
#include "platform/palette.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/display.h"
#include "platform/palette_state.h"

namespace platform {
namespace {

constexpr size_t kMaxLoadsKept = 4096;

std::array<uint8_t, kPaletteBytes>& Dacs() {
  static std::array<uint8_t, kPaletteBytes> dacs{};
  return dacs;
}

std::vector<DacLoad>& Loads() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static std::vector<DacLoad>& loads = *new std::vector<DacLoad>;
  return loads;
}

}  // namespace

void SetDacs(int first, int count, const uint8_t* values) {
  if (first < 0 || first >= kPaletteColours || count <= 0 || !values) return;
  // Loading 10 colours from 250 is cut to 6, filling 250..255.
  count = std::min(count, kPaletteColours - first);
  DacLoad load{first, count, std::vector<uint8_t>(values, values + count * 3)};
  // Masking the record's own copy keeps log and registers alike and leaves the caller's bytes
  // untouched.
  for (uint8_t& v : load.values) v &= 63;
  std::memcpy(Dacs().data() + first * 3, load.values.data(), load.values.size());
  auto& loads = Loads();
  // Dropping 2048 entries at once spares a shift of the whole log on each later load.
  if (loads.size() >= kMaxLoadsKept) loads.erase(loads.begin(), loads.begin() + kMaxLoadsKept / 2);
  loads.push_back(std::move(load));
  Backend().PaletteLoaded();
}

void ReadDacs(int first, int count, uint8_t* values) {
  if (first < 0 || first >= kPaletteColours || count <= 0 || !values) return;
  count = std::min(count, kPaletteColours - first);
  std::memcpy(values, Dacs().data() + first * 3, static_cast<size_t>(count) * 3);
}

const uint8_t* DisplayPalette() { return Dacs().data(); }
const std::vector<DacLoad>& DacLoads() { return Loads(); }
void ClearDacLoads() { Loads().clear(); }

void ResetPaletteForTest() {
  Dacs().fill(0);
  Loads().clear();
}

}  // namespace platform
