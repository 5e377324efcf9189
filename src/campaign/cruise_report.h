#pragma once
// The printable report of a cruise: the captain and his ship, its vitals, the British ships
// beaten, and every log entry under its date, as a text file under "LOGS\" named by the player.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Cruise;

// The questions of the report's name dialogue; the logbook asks them in message boxes.
class ReportDialogue {
 public:
  virtual ~ReportDialogue() = default;
  // The name typed (up to 8 characters), or nothing when the player cancels.
  virtual std::optional<std::string> AskName();
  // Whether to overwrite an existing report: 1 Yes, 0 No, 255 Cancel.
  virtual int AskOverwrite();
  // A name the game cannot use as a file name.
  virtual void RefuseName(const std::string& name);
};

inline constexpr const char* kLogsDirectory = "LOGS\\";

// Up to 8 letters, digits, '_' or '-', and not a device name: a report lands only in LOGS/.
bool ValidReportName(const std::string& name);
// The name dialogue: the accepted name, or nothing when cancelled.
std::optional<std::string> SaveAsciiLog(ReportDialogue& dialogue);
// The report's bytes; the current entry is the last one again afterwards.
std::vector<uint8_t> CruiseReport(Cruise& cruise);
// Asks for the name and writes the report (a new file made whole, then put in place).
void WriteCruiseReport(Cruise& cruise, ReportDialogue& dialogue);
