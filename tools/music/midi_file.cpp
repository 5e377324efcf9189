/*
 * Turns a parsed song into the bytes of a MIDI file. EncodeMidi collects the events of each track
 * with absolute times in ticks; Track sorts them, turns the times into gaps between events and
 * wraps the result in a chunk with its length. All tracks close at one end time, worked out before
 * the first is built.
 */
#include "midi_file.h"

#include <algorithm>
#include <tuple>

namespace songc {
namespace {

// Numbers in the file stand high byte first: 6 is written as 00 00 00 06.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
// A variable-length quantity: seven bits a byte, the high bit set on all but the last.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  // Five groups of seven bits hold any 32-bit value. The groups are found lowest first and written
  // in reverse: 300 gives 2C, then 02, and is written 82 2C.
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n-- > 0) out.push_back(static_cast<uint8_t>(bytes[n] | (n ? 0x80 : 0)));
}

struct Event {
  uint32_t time;
  int order;  // at one time: note-offs before note-ons, so a repeated note sounds again
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Track(std::vector<Event> events, uint32_t end) {
  // The sort is stable so that events equal in time and order stay as they were added, such as the
  // program before the volume.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return std::tie(a.time, a.order) < std::tie(b.time, b.order); });
  std::vector<uint8_t> body;
  uint32_t now = 0;
  for (const Event& e : events) {
    PutVarLen(body, e.time - now);
    now = e.time;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // max keeps the gap from wrapping below zero if an event lies after end.
  PutVarLen(body, std::max(end, now) - now);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  Put32(chunk, static_cast<uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> Text(uint8_t type, const std::string& text) {
  std::vector<uint8_t> bytes = {0xFF, type};
  PutVarLen(bytes, static_cast<uint32_t>(text.size()));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

}  // namespace

std::vector<uint8_t> EncodeMidi(const Song& song) {
  // The last beat is left to ring out before the end of the song.
  uint32_t end = song.length + kTicksPerQuarter;
  for (const Voice& v : song.voices) {
    for (const Note& n : v.notes) end = std::max(end, n.start + n.length);
  }
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  Put32(out, 6);
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(song.voices.size() + 1));
  Put16(out, kTicksPerQuarter);

  // Tempo 120 gives 500000 microseconds a quarter. Tempo 20, the lowest a source may set, gives
  // 3000000, which still fits the three bytes.
  const uint32_t microsPerQuarter = 60000000u / static_cast<uint32_t>(song.tempo);
  // The lower number of the metre is stored as a power of two: 8 becomes 3.
  int denominatorPower = 0;
  while ((1 << denominatorPower) < song.meterBottom) ++denominatorPower;
  std::vector<Event> first = {
      {0, 0, Text(0x03, song.title)},
      {0, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16), static_cast<uint8_t>(microsPerQuarter >> 8),
              static_cast<uint8_t>(microsPerQuarter)}},
      {0, 0, {0xFF, 0x58, 0x04, static_cast<uint8_t>(song.meterTop), static_cast<uint8_t>(denominatorPower), 24, 8}},
  };
  const std::vector<uint8_t> header = Track(first, end);
  out.insert(out.end(), header.begin(), header.end());

  for (const Voice& v : song.voices) {
    const uint8_t ch = static_cast<uint8_t>(v.channel);
    std::vector<Event> events = {
        {0, 0, Text(0x03, v.name)},
        {0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(v.program)}},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(v.volume)}},
        {0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(v.pan)}},
    };
    for (const Note& n : v.notes) {
      events.push_back({n.start, 2, {static_cast<uint8_t>(0x90 | ch), n.pitch, n.velocity}});
      events.push_back({n.start + n.length, 1, {static_cast<uint8_t>(0x80 | ch), n.pitch, 0}});
    }
    const std::vector<uint8_t> track = Track(events, end);
    out.insert(out.end(), track.begin(), track.end());
  }
  return out;
}

}  // namespace songc
