#pragma once
// The cruise as the logbook holds it: today's date, the state block, the beaten British ships,
// the entry being written or shown, and the British roster. The campaign's three files are
// named by the current stem of the preferences: "SCENARIO\" + stem + ".cpn", ".hdr", ".log".
#include <string>
#include <vector>

#include "campaign/cruise_records.h"
#include "campaign/roster.h"

class CruiseData {
 public:
  // Writes the header file of the current stem, replacing any old one.
  void SaveHdr();
  // Reads the header file of the current stem into the date and the state; with flag 1 the
  // beaten ships too. 1 when the file does not exist (nothing changes), 0 when it was read.
  // Afterwards the page shown is the last entry.
  int LoadHdr(int flag);
  // Writes the current entry into the log file, dated today: mode 0 appends it, mode 1
  // rewrites the last entry.
  void SaveLog(int mode);
  // Reads entry n (1..count; -1 the first, -2 the last) into the current entry: 1 when the
  // file does not exist, -1 when there is no such entry (the entry stays), 0 when read.
  int ReadLogRecord(int n);
  // Makes a working copy of the loaded campaign under a new stem.
  void SaveCampaignAs();

  CRUISE_DATE date;
  CRUISE_STATE state;
  std::vector<CONQUERED_SHIPS> beaten;
  LogRecord current;
  std::vector<READ_SHIPREF> british;  // the roster, 28 warships then 6 merchantmen
};

// The file of the current stem with this extension, as a DOS name.
std::string CampaignPath(const char* extension);
// Copies the log file of another stem whole to the current stem's.
void CopyCampaignLog(const std::string& otherStem);
// Deletes the ".cpn", ".hdr" and ".log" files of the current stem, those that exist.
void DeleteBaseFiles();

namespace campaign {
// Lets a campaign's save dialogue copy the working header and log to the saved copy.
void InstallFileHooks();
}  // namespace campaign
