/*
 * Turns the records of a cruise into bytes and back. Nothing in the bytes names a field, so the
 * encoder and decoder of a record must go through the same fields in the same order and widths.
 * The small decoders read straight through and report the reader's ok() once at the end. The
 * header functions combine the date, state and beaten ship codecs and add the names, while a log
 * record is coded on its own and shares only the date.
 */
#include "campaign/cruise_records.h"

#include <algorithm>
#include <cstring>

// 1 + 1 + 4 bytes make the 6 of kCruiseDateBytes.
void EncodeCruiseDate(const CRUISE_DATE& date, ByteWriter& out) {
  out.U8(date.weekday);
  out.U8(date.year);
  out.I32(date.dayOfYear);
}

bool DecodeCruiseDate(ByteReader& in, CRUISE_DATE& date) {
  date.weekday = in.U8();
  date.year = in.U8();
  date.dayOfYear = in.I32();
  return in.ok();
}

// Six single bytes, four 32-bit numbers, eight bytes of hull, masts and guns and a 16-bit crew: 6
// + 16 + 8 + 2 = 32, which is kCruiseStateBytes. A field added here must also change that constant
// and the decoder.
void EncodeCruiseState(const CRUISE_STATE& s, ByteWriter& out) {
  out.U8(s.state);
  out.U8(s.answer);
  out.U8(s.sighting);
  out.U8(s.homePort);
  out.U8(s.saved);
  out.U8(s.battlePending);
  out.I32(s.beatenCount);
  out.I32(s.turn);
  out.I32(s.logCount);
  out.I32(s.pageShown);
  out.U8(s.ship.hull);
  for (uint8_t v : s.ship.rigging) out.U8(v);
  for (uint8_t v : s.ship.cannon) out.U8(v);
  for (uint8_t v : s.ship.carronades) out.U8(v);
  out.I16(s.ship.crew);
}

bool DecodeCruiseState(ByteReader& in, CRUISE_STATE& s) {
  s.state = in.U8();
  s.answer = in.U8();
  s.sighting = in.U8();
  s.homePort = in.U8();
  s.saved = in.U8();
  s.battlePending = in.U8();
  s.beatenCount = in.I32();
  s.turn = in.I32();
  s.logCount = in.I32();
  s.pageShown = in.I32();
  s.ship.hull = in.U8();
  for (uint8_t& v : s.ship.rigging) v = in.U8();
  for (uint8_t& v : s.ship.cannon) v = in.U8();
  for (uint8_t& v : s.ship.carronades) v = in.U8();
  s.ship.crew = in.I16();
  return in.ok();
}

// 6 for the date, 4 for the id, 12 * 4 for the arguments and 2 single bytes make 60. All twelve
// arguments are written whatever `argumentCount` says, so each record has the same length.
void EncodeLogRecord(const LogRecord& r, ByteWriter& out) {
  EncodeCruiseDate(r.date, out);
  out.U32(r.messageId);
  for (int32_t a : r.arguments) out.I32(a);
  out.U8(r.argumentCount);
  out.U8(r.secondKind);
}

bool DecodeLogRecord(ByteReader& in, LogRecord& r) {
  DecodeCruiseDate(in, r.date);
  r.messageId = in.U32();
  for (int32_t& a : r.arguments) a = in.I32();
  r.argumentCount = in.U8();
  r.secondKind = in.U8();
  return in.ok();
}

void EncodeConqueredShip(const CONQUERED_SHIPS& ship, ByteWriter& out) {
  out.U32(0);
  out.U8(ship.type);
  out.U8(ship.defeated);
  out.I16(ship.guns);
}

bool DecodeConqueredShip(ByteReader& in, CONQUERED_SHIPS& ship) {
  in.U32();
  ship.type = in.U8();
  ship.defeated = in.U8();
  ship.guns = in.I16();
  return in.ok();
}

std::vector<uint8_t> EncodeCruiseHeader(const CruiseHeader& header) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  EncodeCruiseDate(header.date, out);
  // The count is taken from the list itself on a copy, so a stale `beatenCount` in the caller's
  // state cannot disagree with the entries that follow.
  CRUISE_STATE state = header.state;
  state.beatenCount = static_cast<int32_t>(header.beaten.size());
  EncodeCruiseState(state, out);
  for (const CONQUERED_SHIPS& ship : header.beaten) EncodeConqueredShip(ship, out);
  for (const CONQUERED_SHIPS& ship : header.beaten) {
    // A name of 60 bytes is stored as its first 48; a longer one would be refused by
    // DecodeCruiseHeader().
    const size_t length = std::min(ship.name.size(), kBeatenNameRoom);
    out.U32(static_cast<uint32_t>(length));
    out.Bytes(ship.name.data(), length);
  }
  return bytes;
}

bool DecodeCruiseHeader(const std::vector<uint8_t>& bytes, CruiseHeader& header, std::string& problem,
                        uint32_t* nameTooLong) {
  if (nameTooLong) *nameTooLong = 0;
  ByteReader in(bytes);
  // Everything is read into a local header and moved out at the very end, so on failure the
  // caller's `header` keeps its old contents.
  CruiseHeader read;
  if (!DecodeCruiseDate(in, read.date) || !DecodeCruiseState(in, read.state)) {
    problem = "the header is cut short";
    return false;
  }
  // Each beaten ship takes at least its entry and a name length: a count beyond what the
  // file can hold is damage, not a reason to allocate.
  const int32_t count = read.state.beatenCount;
  // With 30 bytes left, 30 / (8 + 4) allows 2 ships, and a count of 3 is refused.
  if (count < 0 || static_cast<size_t>(count) > in.remaining() / (kConqueredShipBytes + 4)) {
    problem = "the count of beaten ships does not fit the file";
    return false;
  }
  read.beaten.resize(static_cast<size_t>(count));
  for (CONQUERED_SHIPS& ship : read.beaten) DecodeConqueredShip(in, ship);
  for (CONQUERED_SHIPS& ship : read.beaten) {
    const uint32_t length = in.U32();
    if (length > kBeatenNameRoom) {
      if (nameTooLong) *nameTooLong = length;
      problem = "a beaten ship's name is longer than its room";
      return false;
    }
    // Checked before the string is built, since the text is read directly from `bytes` and not
    // through the reader. The failure ends the loop and is reported below as cut short.
    if (length > in.remaining()) in.Fail();
    if (!in.ok()) break;
    const size_t start = in.pos();
    const char* text = reinterpret_cast<const char*>(bytes.data() + start);
    ship.name.assign(text, strnlen(text, length));  // a stored zero ends the name
    // Moves on by the stored length, not the name's: with length 10 and a zero at position 4, the
    // name has 4 characters but the next length starts 10 bytes on.
    in.Seek(start + length);
  }
  if (!in.ok()) {
    problem = "the beaten ships are cut short";
    return false;
  }
  if (in.remaining() != 0) {
    problem = "bytes follow the last beaten ship";
    return false;
  }
  header = std::move(read);
  return true;
}
