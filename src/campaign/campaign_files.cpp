// The campaign's header and log files, and the working copy that play changes while the saved
// copy stays as it was saved.
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "battle/game_file.h"
#include "battle/game_setup.h"
#include "campaign/cruise_data.h"
#include "platform/host_files.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/notice.h"

namespace {

constexpr const char* kHeaderExtension = ".hdr";
constexpr const char* kLogExtension = ".log";
constexpr const char* kCampaignExtension = ".cpn";
// The log starts with two 32-bit words, the last entry's offset and the count of entries; the
// first entry follows directly.
constexpr uint32_t kLogHeaderBytes = 8;
// A cruise writes a few entries every two days; ten years of them stay far below this.
constexpr long kLargestCampaignFile = 16L * 1024 * 1024;

void EnsureSettings() {
  if (!GameSettings)
    GameSettings.reset(MakeOr<GAMESETTINGS>("Error allocating memory for Game Settings in the campaign.\n"));
}

// The length is bounded by the field, so a stem that fills it without a closing zero is still read
// correctly.
std::string CurrentStem() {
  EnsureSettings();
  return std::string(GameSettings->fileStem, strnlen(GameSettings->fileStem, sizeof GameSettings->fileStem));
}

void SetStem(const std::string& stem) {
  EnsureSettings();
  // Clearing the whole field first keeps the tail of a longer former stem from staying behind a
  // shorter new one.
  std::memset(GameSettings->fileStem, 0, sizeof GameSettings->fileStem);
  std::memcpy(GameSettings->fileStem, stem.data(), std::min(stem.size(), sizeof GameSettings->fileStem - 1));
}

// What follows the directory, for the notices.
std::string FileNameOf(const std::string& path) { return path.substr(std::strlen(kGameDirectory)); }

// Callers count on this not returning: CheckedShape goes on to read header words and compare
// offsets straight after its checks.
[[noreturn]] void DamagedLog(const std::string& path, const char* what) {
  ShowMessage("File Error", "The Campaign message storage file \"%s\" is damaged (%s).  Aborting game.",
              FileNameOf(path).c_str(), what);
  ErrorExit(1, "Damaged campaign log %s: %s.\n", path.c_str(), what);
  std::_Exit(1);  // a test hook that returns must not go on with half-read data
}

// The lowest byte comes first whatever the host's own byte order: bytes 4, 1, 0, 0 give 4 + 256 =
// 260.
uint32_t ReadWord(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void PutWord(std::vector<uint8_t>& bytes, uint32_t v) {
  ByteWriter out(bytes);
  out.U32(v);
}

// The log's two header words, checked against the file: the count must match the entries the
// file holds and the last entry's offset must be where the count puts it (4 in a new file).
struct LogShape {
  uint32_t lastOffset = 4;
  uint32_t count = 0;
};

// With two entries of R bytes the file must be 8 + 2R long and the last offset 8 + R. The sums are
// done in 64 bits, so a wildly wrong count cannot wrap round to a size that happens to match.
LogShape CheckedShape(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kLogHeaderBytes) DamagedLog(path, "its header is cut short");
  LogShape shape{ReadWord(bytes.data()), ReadWord(bytes.data() + 4)};
  const uint64_t expectedSize = kLogHeaderBytes + uint64_t{shape.count} * kLogRecordBytes;
  if (bytes.size() != expectedSize) DamagedLog(path, "its length does not match its count of entries");
  const uint64_t expectedLast = shape.count == 0 ? 4 : expectedSize - kLogRecordBytes;
  if (shape.lastOffset != expectedLast) DamagedLog(path, "its last entry is not where it should be");
  return shape;
}

bool WriteAt(std::FILE* f, long offset, const std::vector<uint8_t>& bytes) {
  return std::fseek(f, offset, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// fflush hands the stdio buffer to the system and fsync asks the system to put it on the disk; one
// without the other does not fix the order of writes that SaveLog needs.
bool FlushToDisk(std::FILE* f) { return std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0; }

// Runs with the new stem already in GameSettings and gives it a header and log taken from the old
// stem. LoadHdr builds its path from the global stem, so the old stem is put in place for the load
// and the new one is put back before anything is written.
void SetCampaignFiles(const char* oldStem) {
  const std::string newStem = CurrentStem();
  CruiseData copy;
  SetStem(oldStem);
  // Flag 1 brings the beaten list along too; otherwise SaveHdr would write the new header with an
  // empty list.
  const int missing = copy.LoadHdr(1);
  SetStem(newStem);
  if (missing) ErrorExit(1, "File %s.HDR not found to load in SetCampFiles()!\n", oldStem);
  copy.state.saved = 1;
  copy.SaveHdr();
  CopyCampaignLog(oldStem);
}

}  // namespace

// The stem is read afresh at each call, so a SetStem redirects every later path built here.
std::string CampaignPath(const char* extension) { return kGameDirectory + CurrentStem() + extension; }

// Writes date, state and beaten list under the current stem. They are encoded in memory first and
// handed to ReplaceFile whole.
void CruiseData::SaveHdr() {
  const std::string path = CampaignPath(kHeaderExtension);
  CruiseHeader header{date, state, beaten};
  if (!platform::ReplaceFile(path, EncodeCruiseHeader(header))) {
    ShowMessage("File Error", "Unable to create the Campaign Header file \"%s\"!  Aborting game.",
                FileNameOf(path).c_str());
    ErrorExit(1, "Unable to create header file %s.\n", path.c_str());
  }
  state.beatenCount = static_cast<int32_t>(beaten.size());
}

// Returns 1 when there is no header file, with the members untouched, and 0 when it is loaded; a
// damaged file ends the game. Any flag other than 1 keeps the beaten list already in memory.
int CruiseData::LoadHdr(int flag) {
  const std::string path = CampaignPath(kHeaderExtension);
  if (!platform::FileExists(path)) return 1;
  std::vector<uint8_t> bytes;
  CruiseHeader header;
  std::string problem;
  uint32_t nameTooLong = 0;
  if (!platform::ReadWholeFile(path, bytes, kLargestCampaignFile) ||
      !DecodeCruiseHeader(bytes, header, problem, &nameTooLong)) {
    if (nameTooLong)
      ErrorExit(1, "* ERROR: LoadHdr wants to read %ld bytes into a buffer %d long\n", static_cast<long>(nameTooLong),
                static_cast<int>(kBeatenNameRoom));
    // A failed read leaves no reason in problem, as the decoder was not reached, so the notice
    // gets a general one.
    if (problem.empty()) problem = "it cannot be read";
    ShowMessage("File Error", "The Campaign Header file \"%s\" is damaged (%s).  Aborting game.",
                FileNameOf(path).c_str(), problem.c_str());
    ErrorExit(1, "Damaged campaign header %s: %s.\n", path.c_str(), problem.c_str());
    std::_Exit(1);
  }
  date = header.date;
  state = header.state;
  if (flag == 1) beaten = std::move(header.beaten);
  // A loaded cruise opens at its newest page: with 12 entries, page 12.
  state.pageShown = state.logCount;
  return 0;
}

// Mode 0 appends the current entry and mode 1 writes it over the last one. The log is created if
// it is not there, and an existing one is checked before anything is written to it.
void CruiseData::SaveLog(int mode) {
  if (mode != 0 && mode != 1) ErrorExit(1, "Improper value received [%d] in SaveLog()!\n", mode);
  const std::string path = CampaignPath(kLogExtension);
  LogShape shape;
  if (platform::FileExists(path)) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes, kLargestCampaignFile)) {
      ShowMessage("File Error", "Unable to open the Campaign message storage file \"%s\"!  Aborting game.",
                  FileNameOf(path).c_str());
      ErrorExit(1, "Unable to open file %s for updating.\n", path.c_str());
    }
    shape = CheckedShape(path, bytes);
  } else {
    // A new log is its header alone, last offset 4 and count 0, which is what CheckedShape expects
    // of an empty one.
    std::FILE* made = platform::OpenFile(path, "wb");
    std::vector<uint8_t> header;
    PutWord(header, shape.lastOffset);
    PutWord(header, shape.count);
    const bool written = made && std::fwrite(header.data(), 1, header.size(), made) == header.size();
    if (made) std::fclose(made);
    if (!written) {
      ShowMessage("File Error",
                  "Unable to create the Campaign message storage file \"%s\"!  Make sure the subdirectory \"%s\" "
                  "exists.  Aborting game.",
                  FileNameOf(path).c_str(), kGameDirectory);
      ErrorExit(1, "Unable to create file %s.\n", path.c_str());
    }
  }
  // Rewriting the last entry of a log that has none would write over its header.
  if (mode == 1 && shape.count == 0) ErrorExit(1, "SaveLog() was asked to rewrite the entry of an empty log!\n");

  // The entry is stamped with the cruise's date on both paths, so a rewritten entry takes the date
  // of the rewrite.
  current.date = date;
  std::vector<uint8_t> entry;
  ByteWriter out(entry);
  EncodeLogRecord(current, out);
  // Mode r+b keeps the contents and lets parts be overwritten in place; wb would empty the log.
  std::FILE* f = platform::OpenFile(path, "r+b");
  if (!f) {
    ShowMessage("File Error", "Unable to open the Campaign message storage file \"%s\"!  Aborting game.",
                FileNameOf(path).c_str());
    ErrorExit(1, "Unable to open file %s for updating.\n", path.c_str());
    return;
  }
  bool ok;
  if (mode == 1) {
    // Entries have one fixed size, so a rewritten last entry fits its old place and the header
    // words stay true.
    ok = WriteAt(f, static_cast<long>(shape.lastOffset), entry);
  } else {
    // The entry goes in first and the header words after it, so that a write cut short
    // leaves a log whose header still describes the entries before it.
    const uint32_t offset = kLogHeaderBytes + shape.count * static_cast<uint32_t>(kLogRecordBytes);
    std::vector<uint8_t> words;
    PutWord(words, offset);
    PutWord(words, shape.count + 1);
    // The flush in the middle puts the entry on disk before the header counts it. With two entries
    // of R bytes the new one goes to 8 + 2R, and the words become 8 + 2R and 3.
    ok = WriteAt(f, static_cast<long>(offset), entry) && FlushToDisk(f) && WriteAt(f, 0, words);
    if (ok) {
      state.logCount = static_cast<int32_t>(shape.count + 1);
      state.pageShown = state.logCount;
    }
  }
  // The calls stand to the left of ok so that they run even after an earlier failure; the file is
  // closed in every case.
  ok = FlushToDisk(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    ShowMessage("File Error", "Unable to write the Campaign message storage file \"%s\"!  Aborting game.",
                FileNameOf(path).c_str());
    ErrorExit(1, "Unable to write file %s.\n", path.c_str());
  }
}

// Loads one entry into current: n counts from 1, -1 asks for the first and -2 for the last.
// Returns 0 when loaded, 1 when there is no log and -1 when there is no such entry. The current
// entry changes only on success.
int CruiseData::ReadLogRecord(int n) {
  const std::string path = CampaignPath(kLogExtension);
  if (!platform::FileExists(path)) return 1;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(path, bytes, kLargestCampaignFile)) DamagedLog(path, "it cannot be read");
  const LogShape shape = CheckedShape(path, bytes);
  uint32_t index;  // from 1
  if (n == -2) {
    if (shape.count == 0) return -1;
    index = shape.count;
  } else if (n == -1) {
    if (shape.count == 0) return -1;
    index = 1;
  } else if (n >= 1 && static_cast<uint32_t>(n) <= shape.count) {
    index = static_cast<uint32_t>(n);
  } else {
    return -1;
  }
  ByteReader in(bytes);
  // Entry 3 starts after the header and two whole entries, at 8 + 2R for entries of R bytes.
  in.Seek(kLogHeaderBytes + (index - 1) * kLogRecordBytes);
  LogRecord read;
  if (!DecodeLogRecord(in, read)) DamagedLog(path, "an entry is cut short");
  current = read;
  return 0;
}

// Moves play to a working copy under a fresh stem. The old stem must be noted before SetStem, as
// the log is copied from it afterwards; the turn and header are written from memory instead.
void CruiseData::SaveCampaignAs() {
  const std::string oldStem = CurrentStem();
  char stem[9] = {};
  if (!UniqueFileName(stem)) {
    ShowMessage("File Error", "There is no free file name left for the campaign's working copy.  Aborting game.");
    ErrorExit(1, "No free file name for a working copy of %s.\n", oldStem.c_str());
  }
  SetStem(stem);
  SaveTurn();
  SaveHdr();
  CopyCampaignLog(oldStem);
}

// Copies the log of another stem to the current one, replacing any log there. The source is read
// whole before the target is touched, so a failed read leaves the target as it was.
void CopyCampaignLog(const std::string& otherStem) {
  const std::string source = kGameDirectory + otherStem + kLogExtension;
  const std::string target = CampaignPath(kLogExtension);
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(source, bytes, kLargestCampaignFile)) {
    ShowMessage("File Error", "Unable to open the file \"%s\"!  Aborting game.", source.c_str());
    ErrorExit(1, "Unable to open file %s for reading.\n", source.c_str());
  }
  if (!platform::ReplaceFile(target, bytes)) {
    ShowMessage("File Error", "Unable to open the file \"%s\"!  Aborting game.", target.c_str());
    ErrorExit(1, "Unable to create file %s.\n", target.c_str());
  }
}

void DeleteBaseFiles() {
  // Without this test CampaignPath would make new settings, and the paths would be built from
  // their stem instead of the campaign's.
  if (!GameSettings) ErrorExit(1, "Game Settings not around in DeleteBaseFiles()!\n");
  for (const char* extension : {kCampaignExtension, kHeaderExtension, kLogExtension}) {
    const std::string path = CampaignPath(extension);
    if (platform::FileExists(path)) platform::RemoveFile(path);
  }
}

namespace campaign {
// SetCampaignFiles has no name outside this source file, so the game file code gets it as a hook;
// this has to run before a campaign is copied through that hook.
void InstallFileHooks() { game_file::SetCampaignCopy(SetCampaignFiles); }
}  // namespace campaign
