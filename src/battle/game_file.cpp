/*
 * Loads, saves and lists the battle files, in which turn records follow a header whose first word
 * gives the offset of the newest. SaveTurn creates such a file or appends a record and then moves
 * that word; LoadTurn follows the word and replaces the running game once everything has been
 * decoded. SaveGame asks for a title, picks a free stem and lets SaveTurn write under it. Lists
 * read just the start of each file. GameSettings supplies stem and title, GameSetup the type that
 * decides extension and header layout.
 */
#include "battle/game_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "battle/battle_ui.h"
#include "battle/game_file_codec.h"
#include "battle/game_setup.h"
#include "battle/globals.h"
#include "platform/host_files.h"
#include "services/error.h"
#include "services/notice.h"
#include "services/random.h"

namespace game_file {
// A header word of email games: LoadTurn keeps it here and SaveTurn puts it into the header of a
// new file.
uint32_t EmailReserved = 0;
namespace {
// Both hooks may stay null; the code that uses them then skips the campaign copy and treats the
// builder as not running.
CampaignCopyFn campaignCopy = nullptr;
BuilderRunningFn builderRunning = nullptr;
}  // namespace
void SetCampaignCopy(CampaignCopyFn copy) { campaignCopy = copy; }
void SetBuilderRunning(BuilderRunningFn running) { builderRunning = running; }
}  // namespace game_file

namespace {

// Newest offset, the two extra words of an email header, title length and title. Other types lack
// the two words, so for them this reads a little more than needed.
constexpr size_t kListHeaderBytes = 4 + 4 + 4 + 4 + kListTitleRoom;
// Room for a header and a first turn record of the largest battle.
constexpr long kSummaryBytes = 256L * 1024;

// Without a setup the game counts as a scenario.
int8_t GameType() { return GameSetup ? GameSetup->gameType : kGameScenario; }

std::string GamePath(const std::string& stem, const char* extension) { return kGameDirectory + stem + extension; }

// What the notices call a file of this game type.
const char* FileKind(int8_t gameType) { return gameType == kGameCampaign ? "Campaign" : "Scenario"; }

void EnsureSettings() {
  if (!GameSettings)
    GameSettings.reset(MakeOr<GAMESETTINGS>("Error allocating memory for Game Settings in LoadTurn().\n"));
}

// The first `limit` bytes of a file (fewer when it is shorter); false when it cannot be read.
bool ReadFileStart(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
  std::FILE* f = platform::OpenFile(path, "rb");
  if (!f) return false;
  bytes.assign(limit, 0);
  // A file shorter than the limit is no failure: the buffer shrinks to what was read, and ferror
  // tells a real read error from the end of the file.
  bytes.resize(std::fread(bytes.data(), 1, limit, f));
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return !failed;
}

bool WriteAll(std::FILE* f, const std::vector<uint8_t>& bytes) {
  // The flush brings buffered write errors out here, while the caller can still undo the save.
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

// Clears the whole field first and copies at most room - 1 characters, so the text ends in a zero
// and nothing of a longer former title remains.
void CopyTitle(char* field, size_t room, const std::string& title) {
  std::memset(field, 0, room);
  std::memcpy(field, title.data(), std::min(title.size(), room - 1));
}

// Does not return. The length problems report the size found and the room there is; everything
// else names the problem to the player first.
[[noreturn]] void Damaged(const std::string& path, const std::string& fileName, const ReadProblem& problem) {
  switch (problem.kind) {
    case ReadProblem::kTitleTooLong:
      ErrorExit(1, "* ERROR: LoadTurn wants to read %ld bytes into a buffer %d long.\n",
                static_cast<long>(problem.length), static_cast<int>(kStoredTitleRoom));
      break;
    case ReadProblem::kDescriptionTooLong:
      ErrorExit(1, "* ERROR: LoadTurn wants to read %ld bytes into a buffer %d long\n",
                static_cast<long>(problem.length), static_cast<int>(kStoredDescriptionRoom));
      break;
    case ReadProblem::kNameTooLong:
      ErrorExit(1, "* ERROR: LoadTurn wants to read %ld bytes into a buffer %d long\n",
                static_cast<long>(problem.length), static_cast<int>(kStoredNameRoom));
      break;
    default:
      ShowMessage("File Error", "The %s file \"%s\" is damaged (%s).  Aborting game.", FileKind(GameType()),
                  fileName.c_str(), problem.what.c_str());
      ErrorExit(1, "Damaged game file %s: %s.\n", path.c_str(), problem.what.c_str());
  }
  std::_Exit(1);  // a test hook that returns must not go on with half-read data
}

}  // namespace

bool UniqueFileName(char* stem) {
  const char* ext = (GameSettings && GameSetup) ? GameTypeExtension(GameSetup->gameType) : ".scn";
  return FindFreeStem(stem, ext);
}

// Decodes into local objects and gives 1 when they have replaced the running game. An unreadable
// or damaged file ends the program; the 0 is reached only if ErrorExit returns.
int LoadTurn(const char* stem) {
  EnsureSettings();
  const int8_t gameType = GameType();
  const char* ext = GameTypeExtension(gameType);
  const std::string fileName = std::string(stem) + ext;
  const std::string path = GamePath(stem, ext);
  std::vector<uint8_t> bytes;
  if (platform::ReadHostFile(platform::HostPath(path), bytes, kLargestBattleFile) != platform::ReadResult::kOk) {
    ShowMessage("File Error", "Unable to open the %s file \"%s\"!  Aborting game.", FileKind(gameType), path.c_str());
    ErrorExit(1, "Unable to open file %s for reading.\n", path.c_str());
    return 0;
  }
  ByteReader in(bytes);
  GameFileHeader header;
  ReadProblem problem;
  if (!DecodeGameFileHeader(in, gameType, header, problem)) Damaged(path, fileName, problem);
  const size_t headerEnd = in.pos();
  // The newest record cannot start inside the header, and Seek refuses an offset past the end. An
  // offset equal to the file size passes here and leaves the record decoder nothing to read.
  if (header.newest < headerEnd || !in.Seek(header.newest)) {
    problem = ReadProblem{ReadProblem::kBadValue, 0, "newest record offset " + std::to_string(header.newest)};
    Damaged(path, fileName, problem);
  }
  std::unique_ptr<GAMESTATUS> status;
  std::unique_ptr<SHIPCLASSHDR> table;
  if (!DecodeTurnRecord(in, gameType, status, table, problem)) Damaged(path, fileName, problem);

  // Everything read is sound: only now does anything of the running game change.
  if (gameType == kGameEmail) {
    // Email games take up the seed stored in the file, so the random numbers after loading start
    // from it; other types leave the generator alone.
    RandomSeed = static_cast<int32_t>(header.seed);
    SeedRandom(RandomSeed);
    game_file::EmailReserved = header.reserved;
  }
  CopyTitle(GameSettings->title, sizeof GameSettings->title, header.title);
  // Has to happen before the table is moved into ShipHdr below. For other types the description
  // stays as the record decoder left it.
  if (gameType == kGameScenario) table->description = header.description.substr(0, kDescriptionRoom);
  Status = std::move(status);
  ShipHdr = std::move(table);
  return 1;
}

void SaveTurn() {
  EnsureSettings();
  if (!Status || !ShipHdr) ErrorExit(1, "Trying to save a turn without Status/ShipHdr!\n");
  // A record must hold every ship its status counts, or the file could never be read again.
  const int counted = Status->side1Ships + Status->side2Ships;
  if (Status->side1Ships < 0 || Status->side2Ships < 0 || static_cast<size_t>(counted) > ShipHdr->ships.size())
    ErrorExit(1, "Trying to save %d ships from a table of %d!\n", counted, static_cast<int>(ShipHdr->ships.size()));
  const int8_t gameType = GameType();
  const char* ext = GameTypeExtension(gameType);
  const std::string fileName = std::string(GameSettings->fileStem) + ext;
  const std::string path = GamePath(GameSettings->fileStem, ext);

  std::vector<uint8_t> record;
  ByteWriter recordOut(record);
  // Encoded in memory before any file is opened, so the file work below deals with a finished
  // record.
  EncodeTurnRecord(*Status, *ShipHdr, recordOut);

  // The existence of the file decides between creating it with a header and appending to it.
  if (!platform::FileExists(path)) {
    GameFileHeader header;
    header.seed = static_cast<uint32_t>(RandomSeed);
    header.reserved = game_file::EmailReserved;
    header.title = std::string(GameSettings->title, strnlen(GameSettings->title, sizeof GameSettings->title));
    header.description = ShipHdr->description.substr(0, kDescriptionRoom);
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    EncodeGameFileHeader(header, gameType, out);
    // The header's length is known only after encoding, so its first word is filled in afterwards
    // with the offset of the record that follows. A header of 300 bytes, hex 12C, gets the bytes
    // 2C 01 00 00.
    const uint32_t offset = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(offset >> (8 * i));
    bytes.insert(bytes.end(), record.begin(), record.end());
    // The whole file is written beside its name first, so a failed save leaves no half file.
    const std::string temporary = path + "~";
    std::FILE* f = platform::OpenFile(temporary, "wb");
    bool ok = f && WriteAll(f, bytes) && platform::SyncFile(f);
    // fclose stands first so that it runs even after a failed write, and its own failure counts
    // too. The rename waits until the file is written, synced and closed.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) ok = platform::RenameFile(temporary, path);
    if (!ok) {
      platform::RemoveFile(temporary);
      ShowMessage("File Error",
                  "Unable to create the %s file \"%s\"!  Make sure the subdirectory \"%s\" exists.  Aborting game.",
                  FileKind(gameType), fileName.c_str(), kGameDirectory);
      ErrorExit(1, "Unable to create file %s.\n", path.c_str());
    }
    return;
  }

  std::FILE* f = platform::OpenFile(path, "r+b");
  if (!f) {
    ShowMessage("File Error", "Unable to open the %s file \"%s\"!  Aborting game.", FileKind(gameType), fileName.c_str());
    ErrorExit(1, "Unable to open file %s for updating.\n", path.c_str());
    return;
  }
  // The record goes in whole before the header points at it: a save that fails half way
  // is cut back to the file as it was, which still reads its previous record. Unbuffered,
  // so that nothing of a failed write is left to reach the file later.
  std::setvbuf(f, nullptr, _IONBF, 0);
  // The old offset is kept so that it can be put back if the header update fails.
  uint8_t oldWord[4] = {0, 0, 0, 0};
  bool ok = std::fread(oldWord, 1, sizeof oldWord, f) == sizeof oldWord && std::fseek(f, 0, SEEK_END) == 0;
  // The record goes where the file now ends. With 5000 bytes and a record of 1200, the header word
  // becomes 5000 and the file 6200 bytes long; a failure cuts it back to 5000.
  const long end = ok ? std::ftell(f) : -1;
  // Synced before the header word is touched, so that the word does not reach the disk ahead of
  // the record it points to.
  ok = ok && end >= 0 && WriteAll(f, record) && platform::SyncFile(f);
  if (ok) {
    std::vector<uint8_t> word;
    ByteWriter(word).U32(static_cast<uint32_t>(end));
    ok = std::fseek(f, 0, SEEK_SET) == 0 && WriteAll(f, word) && platform::SyncFile(f);
    // ok stays false here, so the truncation and the error below still follow after the old offset
    // is back.
    if (!ok && std::fseek(f, 0, SEEK_SET) == 0) std::fwrite(oldWord, 1, sizeof oldWord, f);
  }
  // A negative end means that reading the word or finding the end failed, before anything was
  // written, so there is nothing to cut off.
  if (!ok && end >= 0) platform::TruncateOpenFile(f, end);
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    ShowMessage("File Error", "Unable to write to the %s file \"%s\"!  Aborting game.", FileKind(gameType),
                fileName.c_str());
    ErrorExit(1, "Unable to write to file %s.\n", path.c_str());
  }
}

uint16_t CountFiles(const char* extension) {
  const size_t n = platform::FindFiles(kGameDirectory, std::string("*") + extension).size();
  // Capped, because a larger count would wrap round in 16 bits.
  return static_cast<uint16_t>(std::min<size_t>(n, 65535));
}

// Without sides it fills in the title, empties the description and leaves the nations as they
// were. With sides it decodes the whole header and the first turn record. Any problem gives false
// rather than ending the program, so a damaged file does not stop a list.
bool ReadGameFileSummary(const std::string& fileName, int8_t gameType, bool withSides, GameFileSummary& summary) {
  // The header and the first turn record lie within the file's first bytes: a list never
  // reads the turns saved after them.
  std::vector<uint8_t> bytes;
  if (!ReadFileStart(kGameDirectory + fileName, bytes,
                     withSides ? static_cast<size_t>(kSummaryBytes) : kListHeaderBytes))
    return false;
  ByteReader in(bytes);
  GameFileHeader header;
  ReadProblem problem;
  if (!withSides) {
    // Only the header's words and the title: the description may be cut off here.
    header.newest = in.U32();
    if (gameType == kGameEmail) {
      in.U32();
      in.U32();
    }
    const uint32_t n = in.U32();
    if (!in.ok() || n > kListTitleRoom) return false;
    summary.title.assign(n, '\0');
    if (n && !in.Bytes(summary.title.data(), n)) return false;
    summary.description.clear();
    return true;
  }
  if (!DecodeGameFileHeader(in, gameType, header, problem) || header.title.size() > kListTitleRoom) return false;
  std::unique_ptr<GAMESTATUS> status;
  std::unique_ptr<SHIPCLASSHDR> table;
  // Reads on from the end of the header, where SaveTurn puts the first record, and does not follow
  // the newest offset as LoadTurn does. An empty table is refused because ships[0] is read next.
  if (!DecodeTurnRecord(in, gameType, status, table, problem) || table->ships.empty()) return false;
  summary.title = std::move(header.title);
  summary.description = std::move(header.description);
  summary.nation1 = table->ships[0].nation;
  // Side 1 fills the front of the table, so its count is the index of the first ship of side 2:
  // with 3 ships on side 1 that is ships[3]. If there is none, the nation is kNoNation.
  const size_t second = table->side1Count;
  summary.nation2 = second < table->ships.size() ? table->ships[second].nation : kNoNation;
  return true;
}

std::vector<FileListEntry> FileList(int count, const char* extension) {
  std::vector<std::string> names = platform::FindFiles(kGameDirectory, std::string("*") + extension);
  if (count < 0) count = 0;
  if (names.size() > static_cast<size_t>(count)) names.resize(static_cast<size_t>(count));
  // Only the email layout differs in the words before the title, so one other type serves for all
  // remaining extensions.
  const int8_t gameType = std::strcmp(extension, ".pbe") == 0 ? kGameEmail : kGameSaved;
  std::vector<FileListEntry> list(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    FileListEntry& entry = list[i];
    std::snprintf(entry.fileName, sizeof entry.fileName, "%s", names[i].c_str());
    GameFileSummary summary;
    if (ReadGameFileSummary(names[i], gameType, false, summary)) {
      // The length is bounded because ReadGameFileSummary refuses titles longer than
      // kListTitleRoom.
      std::memcpy(entry.title, summary.title.data(), summary.title.size());
      continue;
    }
    // The entry stays in the list with an empty title, and TitleExists passes over it.
    entry.readable = false;
    std::memset(entry.title, 0, sizeof entry.title);
  }
  return list;
}

int16_t TitleExists(const std::vector<FileListEntry>& list, const char* title, int count) {
  const bool campaign = GameType() == kGameCampaign;
  const int n = std::min<int>(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) {
    const FileListEntry& e = list[static_cast<size_t>(i)];
    if (!e.readable) continue;
    // A campaign's own file is no clash, so it can be saved again under the same Captain's name.
    if (campaign && GameSettings && std::strncmp(e.fileName, GameSettings->fileStem, 8) == 0) continue;
    // strncmp looks at kListTitleRoom characters at most; the length test keeps a longer title
    // from matching on its beginning alone.
    if (std::strncmp(e.title, title, kListTitleRoom) == 0 && std::strlen(title) <= kListTitleRoom) return static_cast<int16_t>(i);
  }
  return -1;
}

void SetCampFiles(const char* oldStem) {
  if (game_file::campaignCopy) game_file::campaignCopy(oldStem);
}

// Gives 1 when saved and 255 when the player cancels or no free stem is found; in those cases
// nothing has been written or removed.
uint8_t SaveGame() {
  EnsureSettings();
  const int8_t gameType = GameType();
  if (gameType < kGameScenario || gameType > kGameCampaign)
    ErrorExit(1, "Invalid GameType [%d] used in SaveGame()!\n", gameType);
  const bool campaign = gameType == kGameCampaign;
  const char* ext = GameTypeExtension(gameType);
  std::string title;
  // While the builder runs the entry starts empty; otherwise it proposes the present title, cut to
  // the room of the entry field.
  if (!(game_file::builderRunning && game_file::builderRunning()))
    title.assign(GameSettings->title, strnlen(GameSettings->title, kTitleEntryRoom));

  const int n = CountFiles(ext);
  const std::vector<FileListEntry> list = n ? FileList(n, ext) : std::vector<FileListEntry>{};
  const char* boxTitle = campaign ? "Save Campaign" : "Save Game";
  const char* prompt = campaign ? "Enter the Captain's name for this campaign:" : "Enter the name of the Scenario for this game:";
  int clash = -1;
  // Ends with a title that is free, or with clash naming the file to replace after a Yes. No asks
  // again with the typed title as the proposal; Cancel leaves. The silent hooks cancel at once, so
  // without a screen nothing is saved.
  for (;;) {
    if (!Ui().AskText(boxTitle, prompt, title, kTitleEntryRoom)) return 255;
    if (title.size() > static_cast<size_t>(kTitleEntryRoom)) title.resize(kTitleEntryRoom);
    clash = list.empty() ? -1 : TitleExists(list, title.c_str(), n);
    if (clash == -1) break;
    const int answer = Ui().AskYesNoCancel(
        boxTitle, campaign ? "This Captain already exists!  Do you want to overwrite this file?"
                           : "This Scenario already exists!  Do you want to overwrite this file?");
    if (answer == 1) break;
    if (answer != 0) return 255;
  }

  char newStem[9];
  // Even an overwrite gets a new stem, so the old file stays whole while the new one is written.
  if (!FindFreeStem(newStem, ext)) {
    ShowMessage("File Error", "Unable to find a unique file name to save new game!");
    return 255;
  }
  char keptStem[sizeof GameSettings->fileStem];
  char keptTitle[sizeof GameSettings->title];
  std::memcpy(keptStem, GameSettings->fileStem, sizeof keptStem);
  std::memcpy(keptTitle, GameSettings->title, sizeof keptTitle);
  CopyTitle(GameSettings->title, sizeof GameSettings->title, title);
  std::memcpy(GameSettings->fileStem, newStem, sizeof newStem);
  // The stem is free, so SaveTurn takes its path for a new file, which then holds just the present
  // turn.
  SaveTurn();
  if (campaign) {
    // Called while GameSettings still names the new file, with the old stem as argument, so the
    // stem must be restored afterwards. A campaign then goes on under its former stem and title,
    // whereas other games continue in the new file.
    SetCampFiles(keptStem);
    std::memcpy(GameSettings->fileStem, keptStem, sizeof keptStem);
    std::memcpy(GameSettings->title, keptTitle, sizeof keptTitle);
  }
  // The overwritten file goes only once the new one is safely written.
  if (clash >= 0) {
    const FileListEntry& old = list[static_cast<size_t>(clash)];
    platform::RemoveFile(kGameDirectory + std::string(old.fileName));
    if (campaign) {
      // The first 8 characters of the name are taken as the stem, to reach the two files that go
      // with a campaign.
      const std::string base = kGameDirectory + std::string(old.fileName, strnlen(old.fileName, 8));
      platform::RemoveFile(base + ".hdr");
      platform::RemoveFile(base + ".log");
    }
  }
  return 1;
}
