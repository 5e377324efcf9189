// A ship.ref of any bytes: the reader refuses it or gives records whose checks, class texts
// and encoding all work within bounds.
#include "battle/ship_ref.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  const std::string name = FuzzInputFile(kShipRefFile, data, size);
  ShipRefFile file;
  std::string problem;
  if (!ReadShipRef(name, file, problem)) {
    if (problem.empty()) std::abort();
    return 0;
  }
  if (file.records.size() > kShipRefMaxRecords || file.campaignCount > file.records.size()) std::abort();
  for (const ShipRefRecord& record : file.records) {
    CheckShipRefRecord(record);
    BuilderShipType(record.className);
    CampaignShipType(record.className);
  }
  // What was read must write out as a file that reads back the same.
  const std::vector<uint8_t> again = EncodeShipRef(file);
  ShipRefFile reread;
  if (!DecodeShipRef(again, reread, problem) || EncodeShipRef(reread) != again) std::abort();
  return 0;
}
