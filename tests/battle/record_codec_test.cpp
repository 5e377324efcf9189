// The stored layouts, pinned byte by byte.
#include <gtest/gtest.h>

#include <functional>

#include "battle/game_file_codec.h"
#include "battle/game_setup.h"
#include "battle/records.h"
#include "battle/ship_ref.h"
#include "battle/ship.h"

namespace {

std::vector<uint8_t> Encode(const SHIPCLASS& s) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  EncodeShipClass(s, out);
  return bytes;
}

// Only the offsets where a new ship differs from zero are set, so a moved field or changed default
// breaks the comparison.
TEST(RecordCodec, NewShipRecordHasTheNewRecordBytes) {
  std::vector<uint8_t> expected(153, 0);
  const std::pair<int, uint8_t> set[] = {{24, 255}, {25, 7},  {26, 1},  {39, 2},  {44, 255},
                                         {46, 1},   {48, 255}, {51, 255}, {141, 255}, {142, 20}};
  for (auto [offset, value] : set) expected[static_cast<size_t>(offset)] = value;
  // The same twelve bytes are stored twice in a row, at 117 to 128 and at 129 to 140. Each pair
  // 0xD0, 0x07 is 2000 with the low byte first.
  const uint8_t broadside[12] = {1, 1, 1, 255, 0, 0, 1, 0, 0xD0, 0x07, 0xD0, 0x07};
  for (int k = 0; k < 12; ++k) expected[static_cast<size_t>(117 + k)] = expected[static_cast<size_t>(129 + k)] = broadside[k];
  for (int k = 149; k < 153; ++k) expected[static_cast<size_t>(k)] = 0xFF;
  EXPECT_EQ(Encode(SHIPCLASS{}), expected);
}

// The values are chosen so that single bytes show width and order. The x of -2 gives 0xFE at 16
// and 0xFF at 19, a four-byte signed number, low byte first; stationShare 285 is 0x011D, stored as
// 29 then 1.
TEST(RecordCodec, ShipRecordFieldsSitAtTheirOffsetsAndPointerSlotsStayZero) {
  SHIPCLASS s;
  s.SetName("Owned");
  s.CreatePath();
  s.CreateAI();
  s.fouledWith = std::make_unique<bitVector>(4);
  s.position = {-2, 0x01020304};
  s.sailChangeDistance = 2.0f;
  s.classIndex = 9;
  s.original.crew = 0x1234;
  s.current.crew = 0x0102;
  s.current.hull = 17;
  s.current.carronadeTotal = 200;
  s.crewLossPct = -3;
  s.stationMen[3] = 0x0506;
  s.stationShare[0] = 285;
  s.speedChange = -4;
  s.sailChangeWait = 0.5f;
  s.lastCritical = 808;
  const std::vector<uint8_t> b = Encode(s);
  ASSERT_EQ(b.size(), 153u);
  const std::pair<int, uint8_t> at[] = {
      {16, 0xFE}, {19, 0xFF}, {20, 0x04}, {23, 0x01}, {31, 0x40}, {36, 9},    {58, 0x34}, {59, 0x12},
      {71, 0x02}, {72, 0x01}, {73, 17},   {83, 200},  {84, 0xFD}, {85, 0xFF}, {103, 0x06}, {104, 0x05},
      {105, 29},  {106, 1},   {144, 0xFC}, {148, 0x3F}, {149, 0x28}, {150, 0x03}};
  for (auto [offset, value] : at) EXPECT_EQ(b[static_cast<size_t>(offset)], value) << "offset " << offset;
  // The ship owns a name, a path, an AI and a fouling set by now, yet these four-byte slots must
  // stay zero: a memory address means nothing once stored. That is why the decoded ship below has
  // no name or path.
  for (int slot : {32, 40, 54, 113})
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b[static_cast<size_t>(slot + k)], 0) << "slot " << slot;

  SHIPCLASS back;
  ByteReader in(b);
  ASSERT_TRUE(DecodeShipClass(in, back));
  EXPECT_EQ(Encode(back), b);
  EXPECT_EQ(back.name, "");
  EXPECT_FALSE(back.path);
}

TEST(RecordCodec, SmallRecordsHaveTheirExactBytes) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  EncodeGameStatus(GAMESTATUS{}, out);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 1, 255, 0, 0, 1, 1, 5, 3, 4, 1, 0}));

  bytes.clear();
  // The y of 300 is 0x012C, stored as 0x2C, 1, 0, 0, and 1.5f is 0x3FC00000, stored from its low
  // byte.
  PathStone stone{7, CARRY_OVER, 4, 2, 8, {-1, 300}, 1.5f};
  EncodePathStone(stone, out);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 2, 4, 0, 2, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 0, 0, 0xC0, 0x3F}));

  bytes.clear();
  // Both sample slots are written, five bytes each after the count; the second is not set here and
  // shows its defaults, 255 and a zero float.
  MoveMemory memory;
  memory.samples = 2;
  memory.sample[0] = {3, 1.0f};
  EncodeMoveMemory(memory, out);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{2, 3, 0, 0, 0x80, 0x3F, 255, 0, 0, 0, 0}));

  bytes.clear();
  SHIPFILEFORMAT r;
  r.kind = 'C';
  r.rate = 5;
  r.hull = 0x0118;  // only the low byte counts, but all 16 bits are stored
  r.costOrSlot = 33;
  r.cannonStarboard = 16;
  r.carronadesPort = 8;
  // Five letters are copied without a terminator, so the text check at byte 31 relies on the byte
  // after them being zero.
  std::memcpy(r.quality, "Crack", 5);
  EncodeShipFileFormat(r, out);
  ASSERT_EQ(bytes.size(), 39u);
  EXPECT_EQ(bytes[0], 'C');
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[5], 0x18);
  EXPECT_EQ(bytes[6], 0x01);
  EXPECT_EQ(bytes[19], 33);
  EXPECT_EQ(bytes[23], 16);
  EXPECT_EQ(bytes[29], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[31])), "Crack");
}

// Each buffer is shorter than its record, for instance 10 bytes for a ship of 153 and 5 for a
// status of 13.
TEST(RecordCodec, ShortInputFailsEveryDecoder) {
  const std::vector<uint8_t> few(10, 0);
  SHIPCLASS s;
  GAMESTATUS g;
  PathStone p;
  MoveMemory m;
  SHIPFILEFORMAT f;
  ByteReader a(few), b(few.data(), 5), c(few), d(few.data(), 3), e(few);
  EXPECT_FALSE(DecodeShipClass(a, s));
  EXPECT_FALSE(DecodeGameStatus(b, g));
  EXPECT_FALSE(DecodePathStone(c, p));
  EXPECT_FALSE(DecodeMoveMemory(d, m));
  EXPECT_FALSE(DecodeShipFileFormat(e, f));
}

TEST(RecordCodec, ShipRefTextsCountTheirTerminatorAndAreBounded) {
  std::vector<uint8_t> bytes;
  ByteWriter out(bytes);
  EncodeShipRefText("Brig", out);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 0, 0, 0, 'B', 'r', 'i', 'g', 0}));
  std::string text;
  ByteReader in(bytes);
  ASSERT_TRUE(DecodeShipRefText(in, text));
  EXPECT_EQ(text, "Brig");

  // No terminator stored: the text still ends inside its bytes.
  const std::vector<uint8_t> unterminated = {3, 0, 0, 0, 'A', 'B', 'C'};
  ByteReader u(unterminated);
  ASSERT_TRUE(DecodeShipRefText(u, text));
  EXPECT_EQ(text, "ABC");
  // Seventy bytes follow the length, so 65 cannot fail for lack of data; the limit on the length
  // itself must refuse it. Zero is refused too, as even an empty text would count its terminator.
  for (uint32_t n : {0u, 65u, 0xFFFFFFFFu}) {
    std::vector<uint8_t> huge;
    ByteWriter(huge).U32(n);
    huge.resize(huge.size() + 70, 'x');
    ByteReader h(huge);
    EXPECT_FALSE(DecodeShipRefText(h, text)) << n;
  }
}

TEST(RecordCodec, GameFileHeadersByGameType) {
  GameFileHeader h;
  h.seed = 0x01020304;
  h.reserved = 9;
  h.title = "Ab";
  h.description = "C";
  // Title lengths count no terminator, unlike the ship reference texts. Only a scenario stores the
  // description, and only an email game stores the seed and reserved word, ahead of the title.
  struct Case {
    int8_t type;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {kGameScenario, {4, 0, 0, 0, 2, 0, 0, 0, 'A', 'b', 1, 0, 0, 0, 'C'}},
      {kGameSaved, {4, 0, 0, 0, 2, 0, 0, 0, 'A', 'b'}},
      {kGameEmail, {4, 0, 0, 0, 4, 3, 2, 1, 9, 0, 0, 0, 2, 0, 0, 0, 'A', 'b'}},
      {kGameCampaign, {4, 0, 0, 0, 2, 0, 0, 0, 'A', 'b'}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    EncodeGameFileHeader(h, c.type, out);
    EXPECT_EQ(bytes, c.bytes) << int{c.type};
    GameFileHeader back;
    ReadProblem problem;
    ByteReader in(bytes);
    ASSERT_TRUE(DecodeGameFileHeader(in, c.type, back, problem));
    EXPECT_EQ(back.title, "Ab");
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(RecordCodec, ShipRefFilesRoundTripAndDamagedOnesAreRefused) {
  ShipRefFile file;
  file.campaignCount = 1;
  ShipRefRecord r;
  r.data.kind = 'C';
  r.country = "British";
  r.className = "Brig";
  r.name = "Boxer";
  file.records = {r, r};
  const std::vector<uint8_t> bytes = EncodeShipRef(file);
  // Eight leading bytes, then 70 for each record: 39 fixed, 12 for the country (four of length,
  // seven letters, a terminator), 8 for the other two lengths, 5 for Brig and 6 for Boxer, 148 in
  // all.
  ASSERT_EQ(bytes.size(), 8 + 2 * (39 + 12 + 8 + 5 + 6));
  ShipRefFile back;
  std::string problem;
  ASSERT_TRUE(DecodeShipRef(bytes, back, problem));
  EXPECT_EQ(EncodeShipRef(back), bytes);

  // Each change is made to a fresh copy of the good bytes. Byte 3 is the top byte of the count and
  // turns 2 into 0x7F000002; byte 47 is the low byte of the first country's length.
  const std::vector<std::function<void(std::vector<uint8_t>&)>> damage = {
      [](auto& b) { b.resize(b.size() - 1); },
      [](auto& b) { b[3] = 0x7F; },                       // a huge record count
      [](auto& b) { b[4] = 3; },                          // more campaign records than records
      [](auto& b) { b[8 + 39] = 200; },                   // a country far longer than its room
  };
  for (size_t k = 0; k < damage.size(); ++k) {
    std::vector<uint8_t> bad = bytes;
    damage[k](bad);
    EXPECT_FALSE(DecodeShipRef(bad, back, problem)) << k;
  }
}

}  // namespace
