/*
 * Writes the battle's records to a byte stream field by field and reads them back. Each Encode
 * function has a Decode partner that takes the same fields in the same order and widths. The
 * stream carries no field tags, so a field added, dropped or moved on one side must change on the
 * other too, and shifts everything after it in data already stored. Larger records are built from
 * the smaller codecs: a ship class holds two strengths and two broadsides, a reference record its
 * fixed data and three texts. The bool decoders fill the object in place, so a false result can
 * leave it partly overwritten.
 */
#include "battle/records.h"

#include <algorithm>
#include <cstring>

#include "battle/ship.h"

namespace {

// The totals are stored beside their parts and are not worked out again on reading. The gun totals
// are unsigned where the parts are signed: parts of 100 and 100 leave room for 200, which a signed
// byte could not hold.
void EncodeStrength(const ShipStrength& s, ByteWriter& out) {
  out.I16(s.crew);
  out.I8(s.hull);
  for (int8_t r : s.rigging) out.I8(r);
  out.I8(s.riggingTotal);
  out.I8(s.cannon[0]);
  out.I8(s.cannon[1]);
  out.U8(s.cannonTotal);
  out.I8(s.carronades[0]);
  out.I8(s.carronades[1]);
  out.U8(s.carronadeTotal);
}

// Returns nothing, as DecodeBroadside does: a failed read shows in the ok() test that ends
// DecodeShipClass.
void DecodeStrength(ByteReader& in, ShipStrength& s) {
  s.crew = in.I16();
  s.hull = in.I8();
  for (int8_t& r : s.rigging) r = in.I8();
  s.riggingTotal = in.I8();
  s.cannon[0] = in.I8();
  s.cannon[1] = in.I8();
  s.cannonTotal = in.U8();
  s.carronades[0] = in.I8();
  s.carronades[1] = in.I8();
  s.carronadeTotal = in.U8();
}

// Takes 12 bytes: eight single bytes and two 16-bit ranges. All of them are written signed, so
// negative values survive the round trip.
void EncodeBroadside(const BroadsideOrder& b, ByteWriter& out) {
  out.I8(b.shotType);
  out.I8(b.active);
  out.I8(b.loaded);
  out.I8(b.target);
  out.I8(b.aim);
  out.I8(b.reloadTurns);
  out.I8(b.newLoad);
  out.I8(b.loadedShot);
  out.I16(b.range);
  out.I16(b.maxRange);
}

void DecodeBroadside(ByteReader& in, BroadsideOrder& b) {
  b.shotType = in.I8();
  b.active = in.I8();
  b.loaded = in.I8();
  b.target = in.I8();
  b.aim = in.I8();
  b.reloadTurns = in.I8();
  b.newLoad = in.I8();
  b.loadedShot = in.I8();
  b.range = in.I16();
  b.maxRange = in.I16();
}

// Bytes a pointer takes up in a record. It is fixed at 4 and not sizeof(void*), so the layout
// stays the same in a 64-bit build.
constexpr size_t kPointerSlot = 4;

}  // namespace

// The writes must add up to kShipClassBytes. Arrays are written in full without a count, so a
// change to an array's length in the struct changes the size of the record.
void EncodeShipClass(const SHIPCLASS& s, ByteWriter& out) {
  out.U8(s.type);
  out.U8(s.nation);
  out.I16(s.rate);
  out.I16(s.sailRate);
  out.I16(s.victoryPoints);
  out.U8(s.crewQuality);
  out.I32(s.guns);
  out.U8(s.sailSetting);
  out.U8(s.boardMarks);
  out.U8(s.orders);
  out.I32(s.position.x);
  out.I32(s.position.y);
  out.U8(s.heading);
  out.U8(s.spare);
  out.U8(s.redraw);
  out.I8(s.speedAdjust);
  out.F32(s.sailChangeDistance);
  out.Zeros(kPointerSlot);  // path
  out.U8(s.classIndex);
  out.U8(s.lastTurnSide);
  out.U8(s.lastMoveType);
  out.U8(s.helmFlag);
  out.Zeros(kPointerSlot);  // name
  out.I8(s.side);
  out.U8(s.aiControl);
  out.I16(s.state);
  out.I8(s.selectedBroadside);
  out.U8(s.loadsLeft);
  out.U8(s.grapplePending);
  out.I8(s.grappleTarget);
  out.U8(s.grappleFailures);
  out.U8(s.fouledThisTurn);
  out.Zeros(kPointerSlot);  // fouled-with set
  EncodeStrength(s.original, out);
  EncodeStrength(s.current, out);
  out.I16(s.crewLossPct);
  out.U8(s.hullLossPct);
  for (uint8_t v : s.riggingLossPct) out.U8(v);
  for (uint8_t v : s.cannonLossPct) out.U8(v);
  for (uint8_t v : s.carronadeLossPct) out.U8(v);
  for (int16_t v : s.stationMen) out.I16(v);
  for (int16_t v : s.stationShare) out.I16(v);
  out.Zeros(kPointerSlot);  // computer record
  EncodeBroadside(s.port, out);
  EncodeBroadside(s.starboard, out);
  out.I8(s.sailOrder);
  out.U8(s.sailOrderCrewPct);
  out.U8(s.sailOrderTurns);
  out.I8(s.speedChange);
  out.F32(s.sailChangeWait);
  out.I32(s.lastCritical);
}

// Reads run on to the end whatever happens, and the one ok() test answers for all of them. Values
// are not range-checked here, which is why ShipSpeed tests the rate, sail rate and sail setting
// before it indexes its tables.
bool DecodeShipClass(ByteReader& in, SHIPCLASS& s) {
  s.type = in.U8();
  s.nation = in.U8();
  s.rate = in.I16();
  s.sailRate = in.I16();
  s.victoryPoints = in.I16();
  s.crewQuality = in.U8();
  s.guns = in.I32();
  s.sailSetting = in.U8();
  s.boardMarks = in.U8();
  s.orders = in.U8();
  s.position.x = in.I32();
  s.position.y = in.I32();
  s.heading = in.U8();
  s.spare = in.U8();
  s.redraw = in.U8();
  s.speedAdjust = in.I8();
  s.sailChangeDistance = in.F32();
  // Each skip must match a Zeros call of the encoder in place and size; one left out would shift
  // every later field by 4 bytes.
  in.Skip(kPointerSlot);
  s.classIndex = in.U8();
  s.lastTurnSide = in.U8();
  s.lastMoveType = in.U8();
  s.helmFlag = in.U8();
  in.Skip(kPointerSlot);
  s.side = in.I8();
  s.aiControl = in.U8();
  s.state = in.I16();
  s.selectedBroadside = in.I8();
  s.loadsLeft = in.U8();
  s.grapplePending = in.U8();
  s.grappleTarget = in.I8();
  s.grappleFailures = in.U8();
  s.fouledThisTurn = in.U8();
  in.Skip(kPointerSlot);
  DecodeStrength(in, s.original);
  DecodeStrength(in, s.current);
  s.crewLossPct = in.I16();
  s.hullLossPct = in.U8();
  for (uint8_t& v : s.riggingLossPct) v = in.U8();
  for (uint8_t& v : s.cannonLossPct) v = in.U8();
  for (uint8_t& v : s.carronadeLossPct) v = in.U8();
  for (int16_t& v : s.stationMen) v = in.I16();
  for (int16_t& v : s.stationShare) v = in.I16();
  in.Skip(kPointerSlot);
  DecodeBroadside(in, s.port);
  DecodeBroadside(in, s.starboard);
  s.sailOrder = in.I8();
  s.sailOrderCrewPct = in.U8();
  s.sailOrderTurns = in.U8();
  s.speedChange = in.I8();
  s.sailChangeWait = in.F32();
  s.lastCritical = in.I32();
  return in.ok();
}

// Eleven single bytes and the 16-bit turn make up the 13 of kGameStatusBytes.
void EncodeGameStatus(const GAMESTATUS& g, ByteWriter& out) {
  out.I8(g.currentShip);
  out.I8(g.side);
  out.I8(g.opponent);
  out.U8(g.running);
  out.I8(g.side1Ships);
  out.I8(g.side2Ships);
  out.I8(g.emailToggle);
  out.U8(g.helmMethod);
  out.I8(g.windThreshold);
  out.I8(g.windStrength);
  out.U8(g.windDirection);
  out.I16(g.turn);
}

bool DecodeGameStatus(ByteReader& in, GAMESTATUS& g) {
  g.currentShip = in.I8();
  g.side = in.I8();
  g.opponent = in.I8();
  g.running = in.U8();
  g.side1Ships = in.I8();
  g.side2Ships = in.I8();
  g.emailToggle = in.I8();
  g.helmMethod = in.U8();
  g.windThreshold = in.I8();
  g.windStrength = in.I8();
  g.windDirection = in.U8();
  g.turn = in.I16();
  return in.ok();
}

// The move type takes 16 bits, as the manoeuvre codes are int16_t; UNBACK_SAIL, 128, would not fit
// a signed byte.
void EncodePathStone(const PathStone& p, ByteWriter& out) {
  out.U8(p.knots);
  out.U8(p.legState);
  out.I16(p.moveType);
  out.U8(p.lastTurnSide);
  out.U8(p.heading);
  out.I32(p.position.x);
  out.I32(p.position.y);
  out.F32(p.distanceToNext);
}

bool DecodePathStone(ByteReader& in, PathStone& p) {
  p.knots = in.U8();
  p.legState = in.U8();
  p.moveType = in.I16();
  p.lastTurnSide = in.U8();
  p.heading = in.U8();
  p.position.x = in.I32();
  p.position.y = in.I32();
  p.distanceToNext = in.F32();
  return in.ok();
}

// Every sample slot is written, whatever `samples` says, so the record keeps its fixed length: 1 +
// 2 * 5 = 11 bytes.
void EncodeMoveMemory(const MoveMemory& m, ByteWriter& out) {
  out.U8(m.samples);
  for (const MoveMemory::Sample& s : m.sample) {
    out.U8(s.target);
    out.F32(s.distance);
  }
}

bool DecodeMoveMemory(ByteReader& in, MoveMemory& m) {
  m.samples = in.U8();
  for (MoveMemory::Sample& s : m.sample) {
    s.target = in.U8();
    s.distance = in.F32();
  }
  return in.ok();
}

// One character, fifteen 16-bit values and eight bytes of text: 1 + 30 + 8 = 39.
void EncodeShipFileFormat(const SHIPFILEFORMAT& r, ByteWriter& out) {
  out.U8(static_cast<uint8_t>(r.kind));
  out.I16(r.rate);
  out.I16(r.sailRate);
  out.I16(r.hull);
  for (int16_t v : r.rigging) out.I16(v);
  out.I16(r.unused);
  out.I16(r.guns);
  out.I16(r.victoryPoints);
  out.I16(r.costOrSlot);
  out.I16(r.crew);
  out.I16(r.cannonStarboard);
  out.I16(r.cannonPort);
  out.I16(r.carronadesStarboard);
  out.I16(r.carronadesPort);
  out.Bytes(r.quality, sizeof r.quality);
}

bool DecodeShipFileFormat(ByteReader& in, SHIPFILEFORMAT& r) {
  r.kind = static_cast<char>(in.U8());
  r.rate = in.I16();
  r.sailRate = in.I16();
  r.hull = in.I16();
  for (int16_t& v : r.rigging) v = in.I16();
  r.unused = in.I16();
  r.guns = in.I16();
  r.victoryPoints = in.I16();
  r.costOrSlot = in.I16();
  r.crew = in.I16();
  r.cannonStarboard = in.I16();
  r.cannonPort = in.I16();
  r.carronadesStarboard = in.I16();
  r.carronadesPort = in.I16();
  // All eight bytes are taken as they stand, so a word that fills them has no terminating zero and
  // must be read with a bound.
  in.Bytes(r.quality, sizeof r.quality);
  return in.ok();
}

// A text of 5 characters is stored as the length 6, its five bytes and a zero, 10 bytes in all.
// The longest text that DecodeShipRefText accepts back has 63 characters.
void EncodeShipRefText(const std::string& text, ByteWriter& out) {
  out.U32(static_cast<uint32_t>(text.size() + 1));
  out.Bytes(text.data(), text.size());
  out.U8(0);
}

bool DecodeShipRefText(ByteReader& in, std::string& text) {
  const uint32_t n = in.U32();
  // The length must pass before it is used, because that many bytes go into the fixed buffer
  // below.
  if (!in.ok() || n == 0 || n > kShipRefTextRoom) {
    in.Fail();
    return false;
  }
  char buffer[kShipRefTextRoom];
  if (!in.Bytes(buffer, n)) return false;
  // strnlen stops at n, so bytes without a zero are taken whole; bytes after an early zero have
  // been read from the stream but are dropped.
  text.assign(buffer, strnlen(buffer, n));
  return true;
}

void EncodeShipRefRecord(const ShipRefRecord& r, ByteWriter& out) {
  EncodeShipFileFormat(r.data, out);
  EncodeShipRefText(r.country, out);
  EncodeShipRefText(r.className, out);
  EncodeShipRefText(r.name, out);
}

// The && chain follows the stored order and stops at the first failure, leaving the later texts
// with their former values.
bool DecodeShipRefRecord(ByteReader& in, ShipRefRecord& r) {
  return DecodeShipFileFormat(in, r.data) && DecodeShipRefText(in, r.country) &&
         DecodeShipRefText(in, r.className) && DecodeShipRefText(in, r.name);
}

void EncodeCountedText(const std::string& text, ByteWriter& out) {
  out.U32(static_cast<uint32_t>(text.size()));
  out.Bytes(text.data(), text.size());
}

bool DecodeCountedText(ByteReader& in, std::string& text, size_t room) {
  const uint32_t n = in.U32();
  // Tested before the resize, so a damaged length cannot ask for more memory than `room`; the text
  // is still untouched at this point.
  if (!in.ok() || n > room) {
    in.Fail();
    return false;
  }
  text.resize(n);
  if (!in.Bytes(text.data(), n)) return false;
  return true;
}
