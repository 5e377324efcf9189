/*
 * Turns the header and the turn records of a game file into bytes and back. The format carries no
 * field tags, so each encoder and its decoder must handle the same fields in the same order, and a
 * change to one needs the same change in the other. The decoders stop at the first short read or
 * bad value, describe it in a ReadProblem and return false. A turn record is built in local
 * objects that reach the caller only once all of it has passed.
 */
#include "battle/game_file_codec.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "battle/game_setup.h"
#include "battle/records.h"
#include "battle/sailing.h"

namespace {

// The result is false in every case, so a decoder can record the problem and leave in one return
// statement.
bool Fail(ReadProblem& problem, ReadProblem::Kind kind, std::string what, long long length = 0) {
  problem.kind = kind;
  problem.what = std::move(what);
  problem.length = length;
  return false;
}

// A counted string whose length is checked against `room` before anything is read.
bool ReadText(ByteReader& in, std::string& text, size_t room, ReadProblem& problem, ReadProblem::Kind tooLong,
              const char* what) {
  // A stored length of FFFFFFFF compares as 4294967295, over any room used here, and is reported
  // as -1.
  const uint32_t n = in.U32();
  if (!in.ok()) return Fail(problem, ReadProblem::kShort, what);
  // The length is reported as the signed number it was stored as.
  if (n > room) return Fail(problem, tooLong, what, static_cast<int32_t>(n));
  // The resize has to follow the room check, or a damaged length could ask for gigabytes.
  text.resize(n);
  if (!in.Bytes(text.data(), n)) return Fail(problem, ReadProblem::kShort, what);
  return true;
}

std::string UpperCase(std::string text) {
  // toupper is undefined for negative values other than EOF, so a char above 127 must pass through
  // unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// -1 stands for no ship; with 5 ships the accepted values are -1 to 4.
bool ShipIndexOk(int8_t index, int shipCount) { return index == -1 || (index >= 0 && index < shipCount); }

bool IsPlainMove(int16_t type) {
  return type == NO_MOVE || type == FORWARD || type == PORT_TURN || type == STBD_TURN || type == BACK_SAIL ||
         type == UNBACK_SAIL;
}

}  // namespace

void EncodeGameFileHeader(const GameFileHeader& h, int8_t gameType, ByteWriter& out) {
  out.U32(h.newest);
  // The two extra words exist in e-mail files alone, so the decoder must be given the game type
  // the file was written with.
  if (gameType == kGameEmail) {
    out.U32(h.seed);
    out.U32(h.reserved);
  }
  EncodeCountedText(h.title, out);
  if (gameType == kGameScenario) EncodeCountedText(h.description, out);
}

bool DecodeGameFileHeader(ByteReader& in, int8_t gameType, GameFileHeader& h, ReadProblem& problem) {
  h.newest = in.U32();
  if (gameType == kGameEmail) {
    h.seed = in.U32();
    h.reserved = in.U32();
  }
  if (!in.ok()) return Fail(problem, ReadProblem::kShort, "header");
  if (!ReadText(in, h.title, kStoredTitleRoom, problem, ReadProblem::kTitleTooLong, "title")) return false;
  // Cleared for every type, so a header object used before does not keep an old scenario's
  // description.
  h.description.clear();
  if (gameType == kGameScenario &&
      !ReadText(in, h.description, kStoredDescriptionRoom, problem, ReadProblem::kDescriptionTooLong, "description"))
    return false;
  return true;
}

void EncodeTurnRecord(const GAMESTATUS& status, const SHIPCLASSHDR& table, ByteWriter& out) {
  EncodeGameStatus(status, out);
  // A negative sum is raised to 0 before the cast; as a size_t it would be huge, and min would
  // then choose the whole table.
  const size_t n = std::min<size_t>(static_cast<size_t>(std::max(0, status.side1Ships + status.side2Ships)),
                                    table.ships.size());
  // All ship records come first and the parts of varying length follow in a second pass, because
  // the decoder reads the whole table before the first name.
  for (size_t i = 0; i < n; ++i) EncodeShipClass(table.ships[i], out);
  for (size_t i = 0; i < n; ++i) {
    const SHIPCLASS& ship = table.ships[i];
    // Cut to the same limit the decoder enforces, so a long name is shortened here instead of
    // making the file unreadable.
    EncodeCountedText(UpperCase(ship.name.substr(0, kStoredNameRoom)), out);
    const Path* path = ship.path.get();
    const int16_t count = path ? std::clamp<int16_t>(path->count, 0, Path::kCapacity) : 0;
    out.I16(count);
    // Stones past the count are stored as zeros, whatever the array still holds there.
    for (int k = 0; k < Path::kCapacity; ++k) {
      if (k < count && static_cast<size_t>(k) < path->stones.size())
        EncodePathStone(path->stones[static_cast<size_t>(k)], out);
      else
        out.Zeros(kPathStoneBytes);
    }
    if (ship.fouledWith) {
      out.U32(ship.fouledWith->count());
      for (uint32_t k = 0; k < ship.fouledWith->byteCount(); ++k) out.U8(ship.fouledWith->GetByte(k));
    } else {
      out.U32(0);
    }
    // The length word doubles as a flag: 0 means no memory follows, and a non-zero one makes the
    // decoder create the AI.
    if (ship.aiControl && ship.ai) {
      out.U32(kMoveMemoryBytes);
      EncodeMoveMemory(ship.ai->moveMemory, out);
    } else {
      out.U32(0);
    }
  }
}

bool OnTheSea(const Point& p) {
  return p.x >= -kSeaLimit && p.x <= kSeaLimit && p.y >= -kSeaLimit && p.y <= kSeaLimit;
}

// Returns the first value out of range as field name and number, so a ship at x 1000001 gives
// "position x 1000001".
std::string CheckShipValues(const SHIPCLASS& s, int shipCount) {
  char text[96];
  auto bad = [&](const char* field, long value) {
    std::snprintf(text, sizeof text, "%s %ld", field, value);
    return std::string(text);
  };
  if (s.type > 11) return bad("ship type", s.type);
  if (s.nation > 3) return bad("nation", s.nation);
  if (s.rate < 1 || s.rate > 7) return bad("rate", s.rate);
  if (s.sailRate < 1 || s.sailRate > 4) return bad("sail rate", s.sailRate);
  if (s.crewQuality < 1 || s.crewQuality > 5) return bad("crew quality", s.crewQuality);
  if (s.sailSetting != 0 && s.sailSetting != 1 && s.sailSetting != 2 && s.sailSetting != 4)
    return bad("sail setting", s.sailSetting);
  if (!IsCompassBit(s.heading)) return bad("heading", s.heading);
  if (s.side != 1 && s.side != 2) return bad("side", s.side);
  // Each axis is tested with the other set to 0, so that the message names the right one.
  if (!OnTheSea({s.position.x, 0})) return bad("position x", s.position.x);
  if (!OnTheSea({0, s.position.y})) return bad("position y", s.position.y);
  if (!ShipIndexOk(s.grappleTarget, shipCount)) return bad("grapple target", s.grappleTarget);
  if (!ShipIndexOk(s.port.target, shipCount)) return bad("port broadside target", s.port.target);
  if (!ShipIndexOk(s.starboard.target, shipCount)) return bad("starboard broadside target", s.starboard.target);
  return "";
}

bool DecodeTurnRecord(ByteReader& in, int8_t gameType, std::unique_ptr<GAMESTATUS>& statusOut,
                      std::unique_ptr<SHIPCLASSHDR>& tableOut, ReadProblem& problem) {
  auto status = std::make_unique<GAMESTATUS>();
  if (!DecodeGameStatus(in, *status)) return Fail(problem, ReadProblem::kShort, "status");
  const int side1 = status->side1Ships, side2 = status->side2Ships;
  const int minSide2 = gameType == kGameCampaign ? 0 : 1;
  // Each side is checked as well as the sum, since a negative count could hide in it: 30 and -5
  // add up to only 25.
  if (side1 < 1 || side2 < minSide2 || side1 + side2 > kMaxShips)
    return Fail(problem, ReadProblem::kBadValue, "ship counts " + std::to_string(side1) + "/" + std::to_string(side2));
  const int n = side1 + side2;
  if (status->side != 1 && status->side != 2)
    return Fail(problem, ReadProblem::kBadValue, "side giving orders " + std::to_string(status->side));
  if (status->currentShip < -1 || status->currentShip >= n)
    return Fail(problem, ReadProblem::kBadValue, "current ship " + std::to_string(status->currentShip));
  if (status->windStrength < 0 || status->windStrength > 7)
    return Fail(problem, ReadProblem::kBadValue, "wind strength " + std::to_string(status->windStrength));
  if (!IsCompassBit(status->windDirection))
    return Fail(problem, ReadProblem::kBadValue, "wind direction " + std::to_string(status->windDirection));

  auto table = std::make_unique<SHIPCLASSHDR>(n);
  table->side1Count = static_cast<uint8_t>(side1);
  if (!table->ReadShips(in)) return Fail(problem, ReadProblem::kShort, "ship records");
  for (int i = 0; i < n; ++i) {
    // Targets are indexes into this same table and may point to a later ship, so they are checked
    // against the full count n.
    const std::string check = CheckShipValues(table->ships[static_cast<size_t>(i)], n);
    if (!check.empty()) return Fail(problem, ReadProblem::kBadValue, "ship " + std::to_string(i) + " " + check);
  }
  for (int i = 0; i < n; ++i) {
    SHIPCLASS& ship = table->ships[static_cast<size_t>(i)];
    ship.redraw = static_cast<uint8_t>(ship.redraw + 1);
    std::string name;
    if (!ReadText(in, name, kStoredNameRoom, problem, ReadProblem::kNameTooLong, "ship name")) return false;
    ship.SetName(name);
    ship.path.reset();
    ship.CreatePath();
    const int16_t stones = in.I16();
    if (!in.ok()) return Fail(problem, ReadProblem::kShort, "path");
    if (stones < 0 || stones > Path::kCapacity)
      return Fail(problem, ReadProblem::kBadValue, "stone count " + std::to_string(stones));
    ship.path->count = stones;
    // Every slot is read, used or not, because the fouled-with set begins only after the last one.
    for (int k = 0; k < Path::kCapacity; ++k) {
      PathStone& stone = ship.path->stones[static_cast<size_t>(k)];
      if (!DecodePathStone(in, stone)) return Fail(problem, ReadProblem::kShort, "path");
      if (k < stones && (!IsPlainMove(stone.moveType) || !IsCompassBit(stone.heading) || !OnTheSea(stone.position)))
        return Fail(problem, ReadProblem::kBadValue, "path stone " + std::to_string(k));
      // Slots past the count are not checked, so whatever the file held there is replaced by a
      // default stone.
      if (k >= stones) stone = PathStone{};
    }
    const uint32_t bits = in.U32();
    if (!in.ok()) return Fail(problem, ReadProblem::kShort, "fouled-with set");
    if (bits != 0) {
      // The set needs one bit per ship; checking this first also bounds the allocation below.
      if (bits != static_cast<uint32_t>(n))
        return Fail(problem, ReadProblem::kBadValue, "fouled-with set of " + std::to_string(bits));
      auto set = std::make_unique<bitVector>(bits);
      for (uint32_t k = 0; k < set->byteCount(); ++k) set->SetByte(k, in.U8());
      if (!in.ok()) return Fail(problem, ReadProblem::kShort, "fouled-with set");
      ship.fouledWith = std::move(set);
    }
    const uint32_t memory = in.U32();
    if (!in.ok()) return Fail(problem, ReadProblem::kShort, "movement memory");
    if (memory != 0 && memory != kMoveMemoryBytes)
      return Fail(problem, ReadProblem::kBadValue, "movement memory of " + std::to_string(memory));
    // The memory lives inside the AI object, which must therefore exist before decoding into it.
    if (memory) {
      ship.CreateAI();
      if (!DecodeMoveMemory(in, ship.ai->moveMemory)) return Fail(problem, ReadProblem::kShort, "movement memory");
    }
  }
  // Nothing can fail from here on, so status and table change hands together; after any earlier
  // return the caller still has its old pair.
  statusOut = std::move(status);
  tableOut = std::move(table);
  return true;
}
