/*
 * Stores the campaign's high scores and passes tables between screens through numbered exchange
 * files. Saving encodes the entries into bytes and replaces the chosen file; loading reads the
 * bytes, decodes them and returns how many entries the caller can use. Decoding checks the whole
 * input before it touches the caller's table. An exchange file is used up by loading, even when
 * its contents are bad.
 */
#include "battle/hi_scores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "battle/byte_io.h"
#include "platform/host_files.h"
#include "services/error.h"
#include "services/notice.h"

namespace {

constexpr const char* kExchangePattern = "*.~hi";

std::string ExchangeName(int n) { return std::to_string(n) + ".~hi"; }

// The largest table is 1 + 255 * 36 = 9181 bytes: 2 for the score, 4 for the length and up to 30
// for the name. A read error looks like the end of the file here, so missing bytes are left for
// the decoder to find.
bool ReadAll(const std::string& name, std::vector<uint8_t>& bytes) {
  std::FILE* f = platform::OpenFile(name, "rb");
  if (!f) return false;
  uint8_t buffer[1024];
  size_t got;
  // A table holds at most 255 entries of 36 bytes; anything larger is not one of ours.
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < 65536)
    bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(f);
  return true;
}

// An exchange file is always taken away once looked at, so that a bad one cannot stop the
// campaign screen's merge from ever finishing.
void Discard(const std::string& name) {
  // The added ending takes a file that cannot be deleted out of reach of the search pattern.
  if (!platform::RemoveFile(name)) platform::RenameFile(name, name + ".bad");
}

}  // namespace

std::vector<uint8_t> EncodeHiScores(const HiScoreEntry* entries, int count) {
  // The count is stored in one byte, so it must fit 0 to 255.
  count = std::clamp(count, 0, 255);
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  out.U8(static_cast<uint8_t>(count));
  for (int i = 0; i < count; ++i) out.I16(entries[i].score);
  for (int i = 0; i < count; ++i) {
    // The length is bounded by the room, and the terminating zero is not stored.
    const size_t n = strnlen(entries[i].name, kHiScoreNameRoom);
    out.U32(static_cast<uint32_t>(n));
    out.Bytes(entries[i].name, n);
  }
  return bytes;
}

bool DecodeHiScores(const std::vector<uint8_t>& bytes, HiScoreEntry* table, int capacity, int& stored,
                    std::optional<long long>& badLength) {
  badLength.reset();
  stored = 0;
  ByteReader in(bytes);
  const int k = in.U8();
  if (!in.ok()) return false;
  // Entries are gathered here first, so that a failure half way leaves the caller's table
  // unchanged.
  std::vector<HiScoreEntry> read(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) read[static_cast<size_t>(i)].score = in.I16();
  for (int i = 0; i < k; ++i) {
    const uint32_t n = in.U32();
    if (!in.ok()) return false;
    // This must be tested before the bytes are copied. A length of exactly 30 still fits, because
    // the array has one more place for the terminator.
    if (n > kHiScoreNameRoom) {
      badLength = static_cast<int32_t>(n);
      return false;
    }
    char* name = read[static_cast<size_t>(i)].name;
    if (!in.Bytes(name, n)) return false;
    name[n] = '\0';
  }
  const int kept = std::min(k, capacity);
  for (int i = 0; i < kept; ++i) {
    table[i].score = read[static_cast<size_t>(i)].score;
    if (read[static_cast<size_t>(i)].name[0]) std::memcpy(table[i].name, read[static_cast<size_t>(i)].name, sizeof table[i].name);
  }
  // This may be more than was copied; LoadHiScores limits it to the capacity.
  stored = k;
  return true;
}

void SaveHiScores(const HiScoreEntry* entries, int count, int mode) {
  std::string name = kHiScoreFile;
  if (mode != 1) {
    // The first free number is taken: with "1.~hi" and "2.~hi" present the table goes to "3.~hi".
    int n = 1;
    while (platform::FileExists(ExchangeName(n))) ++n;
    name = ExchangeName(n);
  }
  const std::vector<uint8_t> bytes = EncodeHiScores(entries, count);
  if (!platform::ReplaceFile(name, bytes)) {
    ShowMessage("File Error", "Unable to create the Campaign High Score file \"%s\"!", name.c_str());
  }
}

int LoadHiScores(HiScoreEntry* table, int mode, int capacity) {
  std::string name = kHiScoreFile;
  if (mode == 2) {
    const std::vector<std::string> found = platform::FindFiles("", kExchangePattern);
    if (found.empty()) return 0;
    name = found.front();
  }
  if (!platform::FileExists(name)) return 0;
  std::vector<uint8_t> bytes;
  const bool opened = ReadAll(name, bytes);
  int stored = 0;
  std::optional<long long> badLength;
  const bool ok = opened && DecodeHiScores(bytes, table, std::max(capacity, 0), stored, badLength);
  // The file goes before the error exit below, or the same bad file would be found again on the
  // next run.
  if (mode == 2) Discard(name);
  if (badLength)
    ErrorExit(1, "* ERROR: LoadHiScores wants to read %ld bytes into a buffer %d long\n", static_cast<long>(*badLength),
              static_cast<int>(kHiScoreNameRoom));
  if (!ok) return 0;
  return std::min(stored, std::max(capacity, 0));
}
