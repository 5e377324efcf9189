#pragma once
// The ship reference data "ship.ref": the scenario builder's classes and the campaign's
// rosters. Layout: the record count, the campaign record count, then the records.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/records.h"

inline constexpr const char* kShipRefFile = "ship.ref";
inline constexpr uint32_t kShipRefMaxRecords = 1000;

struct ShipRefFile {
  uint32_t campaignCount = 0;
  std::vector<ShipRefRecord> records;
};

std::vector<uint8_t> EncodeShipRef(const ShipRefFile& file);
// False with `problem` set when the bytes fall short, a count is out of range or a text is
// longer than its room.
bool DecodeShipRef(const std::vector<uint8_t>& bytes, ShipRefFile& file, std::string& problem);
bool ReadShipRef(const std::string& dosName, ShipRefFile& file, std::string& problem);

// The problem with a record's values ("" when every value fits the fields a ship is made
// of): rate 1..7, sail rate 1..4, hull, masts and gun sides 1..127 (a gun side may be 0),
// the mast sum and the cannon and carronade totals within their bytes, victory points
// 0..255, crew at least 1, a known quality word and country, names that fit.
std::string CheckShipRefRecord(const ShipRefRecord& record);

struct ShipStrength;
struct SHIPCLASS;
// The undamaged strength of a ship of a record: crew, and the low bytes of its hull, masts,
// cannon and carronades, with their totals.
ShipStrength StrengthOfRecord(const SHIPFILEFORMAT& record);
// A new ship's crew stations: nine men in ten at the guns, the rest at the sails.
void ManStationsForBattle(SHIPCLASS& ship);

// Ship type from a class text, as the builder reads it (B, F, SO, SC, other S); -1 when the
// text leaves the type unchanged.
int BuilderShipType(const std::string& classText);
// Ship type from a class text, as the campaign reads it (adds C, I, P, TE, TR, W, X).
int CampaignShipType(const std::string& classText);
