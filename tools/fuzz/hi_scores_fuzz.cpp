// A high-score table and an exchange file of any bytes, read into tables of several sizes:
// never more entries than asked for, every name terminated, the exchange file taken away.
#include <cstring>

#include "battle/hi_scores.h"
#include "fuzz_file.h"
#include "platform/host_files.h"

namespace {
void CheckTable(const HiScoreEntry* table, int read, int capacity) {
  if (read < 0 || read > capacity) std::abort();
  for (int i = 0; i < kHiScoreEntries; ++i)
    if (strnlen(table[i].name, sizeof table[i].name) == sizeof table[i].name) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  FuzzInputFile(kHiScoreFile, data, size);
  for (int capacity : {0, 3, kHiScoreEntries}) {
    HiScoreEntry table[kHiScoreEntries];
    int read = 0;
    EndsNormally([&] { read = LoadHiScores(table, 1, capacity); });
    CheckTable(table, read, capacity);
  }
  FuzzInputFile("1.~hi", data, size);
  HiScoreEntry table[kHiScoreEntries];
  int read = 0;
  EndsNormally([&] { read = LoadHiScores(table, 2); });
  CheckTable(table, read, kHiScoreEntries);
  if (platform::FileExists("1.~hi")) std::abort();
  platform::RemoveFile("1.~hi.bad");
  return 0;
}
