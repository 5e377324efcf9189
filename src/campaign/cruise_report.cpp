/*
 * Builds the text report of a cruise and saves it under the name the player gives.
 * WriteCruiseReport() first settles the name through SaveAsciiLog(), which keeps asking the
 * dialogue until it gets a usable name or a cancel. CruiseReport() then composes the whole text in
 * memory, passing each piece through the text parser, and only the finished bytes go to the file.
 * The log is walked through the cruise's own `current` entry, so the last entry has to be loaded
 * again afterwards.
 */
#include "campaign/cruise_report.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "battle/globals.h"
#include "campaign/calendar.h"
#include "campaign/cruise.h"
#include "platform/host_files.h"
#include "services/globals.h"
#include "services/notice.h"
#include "toolkit/msgbox.h"
#include "toolkit/text_parser.h"

namespace {

// Limits both the entry box and ValidReportName(), so the two agree.
constexpr int kReportNameRoom = 8;
const char kBar = '\xBA';   // the title box's double line
const char kRule = '\xC4';  // the rules' single line

std::string Printf(const char* format, int a, int b) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// A memory file the text parser writes into.
class ReportBuffer {
 public:
  ReportBuffer() : file_(open_memstream(&data_, &size_)) {}
  // Closed before freeing, because the stream still uses the buffer until then. Memory from
  // open_memstream() belongs to the caller and is released with free().
  ~ReportBuffer() {
    if (file_) std::fclose(file_);
    std::free(data_);
  }
  // A copy would close the same stream and free the same buffer a second time.
  ReportBuffer(const ReportBuffer&) = delete;
  ReportBuffer& operator=(const ReportBuffer&) = delete;

  void Write(const std::string& text, bool blankLineFirst = false) {
    Parse2File(file_, text.c_str()).Parse(blankLineFirst);
  }
  std::vector<uint8_t> Bytes() {
    // `data_` and `size_` are only up to date after a flush or close.
    std::fflush(file_);
    return std::vector<uint8_t>(data_, data_ + size_);
  }

 private:
  // Declared before `file_` because members are initialised in this order: the other way round,
  // these initialisers would overwrite what open_memstream() had stored.
  char* data_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

// Centres the line in 75 columns with tabs counted as 4 columns. Names of 10 and 12 letters make
// 46 characters with the line end: (75 - 46) / 2 = 14, and 14 / 4 gives 3 tabs. A line over 75
// characters would give a negative count, which the clamp turns into 0.
std::string CaptainLine(const std::string& captain, const std::string& ship) {
  const std::string line = "Captain " + captain + " of the U.S.S. " + ship + "\n";
  const int tabs = ((75 - static_cast<int>(line.size())) / 2) / 4;
  return std::string(static_cast<size_t>(std::clamp(tabs, 0, 5)), '\t') + line;
}

// Writes the entries in order, with a date line wherever the weekday differs from that of the
// entry before. Entries with the same weekday in a row share one date line.
void WriteLogEntries(Cruise& cruise, ReportBuffer& out) {
  // -1 is no weekday, so the first entry gets its date line.
  int lastWeekday = -1;
  for (int n = 1; n <= cruise.state.logCount; ++n) {
    // An entry that cannot be read ends the list; the report keeps those before it.
    if (cruise.ReadLogRecord(n) != 0) break;
    const LogRecord& entry = cruise.current;
    const std::string first = FirstMessageText(cruise.Texts(), entry);
    if (entry.date.weekday != lastWeekday) {
      out.Write(FormatDate(entry.date), true);
      out.Write(first);
      lastWeekday = entry.date.weekday;
    } else {
      out.Write(first, true);
    }
    if (entry.arguments[0] != -1) out.Write(SecondMessageText(cruise.Texts(), entry), true);
  }
  // The loop has overwritten `cruise.current`; this makes it the last entry again, which the
  // logbook's live page works from.
  cruise.ReadLogRecord(-2);
}

}  // namespace

// An empty name confirmed with OK is still returned as a name; ValidReportName() is what turns it
// down.
std::optional<std::string> ReportDialogue::AskName() {
  std::string name;
  MsgBox box(0);
  const uint8_t answer = box.ShowMsg("Save Log",
                                     "To produce a printable report of this Cruise, enter a file name for the "
                                     "Logbook contents.  The report will be found in the sub-directory \"LOGS\\\".",
                                     kBoxEntryOkCancel, &name, kReportNameRoom);
  if (answer != kAnswerYes) return std::nullopt;
  return name;
}

int ReportDialogue::AskOverwrite() {
  MsgBox box(0);
  return box.ShowMsg("Save Log", "This file already exists!  Do you want to overwrite it?", kBoxYesNoCancel, nullptr, 0);
}

void ReportDialogue::RefuseName(const std::string& name) {
  // The typed name goes in as an argument, not as part of the format, so a '%' in it is harmless
  // to the message.
  ShowMessage("Save Log", "\"%s\" cannot be a file name: use up to 8 letters, digits, '_' or '-'.", name.c_str());
}

// Dots, colons and slashes all fail the character test, so the name cannot carry an extension or a
// path out of the logs directory.
bool ValidReportName(const std::string& name) {
  if (name.empty() || name.size() > static_cast<size_t>(kReportNameRoom)) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  // Device names count in either case, so "con" is refused like "CON".
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"})
    if (upper == device) return false;
  // "COM1" and "lpt2" are refused, while "COM", "COMB" and "COM10" pass.
  if ((upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) && upper.size() == 4 && std::isdigit(upper[3]))
    return false;
  return true;
}

// A refused name or a No to overwriting starts again with the name question; a cancel in either
// box ends with no name.
std::optional<std::string> SaveAsciiLog(ReportDialogue& dialogue) {
  for (;;) {
    const std::optional<std::string> name = dialogue.AskName();
    if (!name) return std::nullopt;
    if (!ValidReportName(*name)) {
      dialogue.RefuseName(*name);
      continue;
    }
    if (!platform::FileExists(kLogsDirectory + *name)) return name;
    const int answer = dialogue.AskOverwrite();
    if (answer == kAnswerYes) return name;  // replaced only once the new report is written
    if (answer != kAnswerNo) return std::nullopt;
  }
}

// Needs `ShipHdr` to be loaded, since the player's ship is read from its entry 0. The vitals pair
// what is left now with what the ship had originally.
std::vector<uint8_t> CruiseReport(Cruise& cruise) {
  ReportBuffer out;
  const std::string blankBox = std::string("\t\t\t\t") + kBar + std::string(29, ' ') + kBar;
  out.Write(blankBox);
  out.Write(std::string("\t\t\t\t") + kBar + "   KESTRAVELMORVANDISHUPTA   " + kBar);
  out.Write(blankBox);
  const std::string rule(74, kRule);
  out.Write(rule);
  const SHIPCLASS& ship = ShipHdr->ships[0];
  // The title may fill its array without a closing zero, so the length is bounded by the array's
  // size. Without settings the captain's name is empty.
  const std::string captain =
      GameSettings ? std::string(GameSettings->title, strnlen(GameSettings->title, sizeof GameSettings->title)) : "";
  out.Write(CaptainLine(captain, ship.name));
  out.Write(rule);
  out.Write("\t\t\t\t\t " + FormatDate(cruise.date) + "\n");
  out.Write("\t\t\t\t\t\t" + std::to_string(ship.victoryPoints) + " Victory Points\n\n\n");
  out.Write("Ship Vitals\n");
  out.Write("-----------\n");
  out.Write(Printf("%d of %d Crew members.\n", ship.current.crew, ship.original.crew));
  out.Write(Printf("%d of %d Hull units.\n", ship.current.hull, ship.original.hull));
  out.Write(Printf("%d of %d Fore Mast units.\n", ship.current.rigging[0], ship.original.rigging[0]));
  out.Write(Printf("%d of %d Main Mast units.\n", ship.current.rigging[1], ship.original.rigging[1]));
  out.Write(Printf("%d of %d Mizzen Mast units.\n", ship.current.rigging[2], ship.original.rigging[2]));
  out.Write(Printf("%d of %d Port Cannon.\n", ship.current.cannon[0], ship.original.cannon[0]));
  out.Write(Printf("%d of %d Port Carronades.\n", ship.current.carronades[0], ship.original.carronades[0]));
  out.Write(Printf("%d of %d Starboard Cannon.\n", ship.current.cannon[1], ship.original.cannon[1]));
  out.Write(Printf("%d of %d Starboard Carronades.\n", ship.current.carronades[1], ship.original.carronades[1]));
  // Called once per heading and goes through the whole list each time. Only a `defeated` of
  // exactly 1 counts as defeated; any other value puts the ship among the damaged, so each ship is
  // listed once.
  const auto beatenLines = [&](bool defeated, const char* mark) {
    for (const CONQUERED_SHIPS& s : cruise.beaten)
      if ((s.defeated == 1) == defeated)
        out.Write(std::string(mark) + std::to_string(s.guns) + " Gun British " + ShipTypeName(s.type) + " of the " +
                  s.name + " class\n");
  };
  out.Write("\n\nBritish Ships Defeated  (Full Victory Points)\n");
  out.Write("----------------------\n");
  beatenLines(true, "");
  out.Write("\n\nBritish Ships Damaged  (Partial Victory Points)\n");
  out.Write("---------------------\n");
  beatenLines(false, "*");
  out.Write("\n\nLog Entries\n");
  out.Write("-----------");
  WriteLogEntries(cruise, out);
  return out.Bytes();
}

void WriteCruiseReport(Cruise& cruise, ReportDialogue& dialogue) {
  // The name comes first, so a cancel leaves before the report is built or a file is touched.
  const std::optional<std::string> name = SaveAsciiLog(dialogue);
  if (!name) return;
  if (!platform::ReplaceFile(kLogsDirectory + *name, CruiseReport(cruise)))
    ShowMessage("File Error", "Unable to open the file \"%s\"!", name->c_str());
}
