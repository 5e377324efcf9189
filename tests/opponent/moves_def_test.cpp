/*
 * Checks the reader of the moves file, which is a run of 8-byte hexadecimal fields: the number of
 * moves, then for each move its word count and its words. Most tests build such an image in memory
 * and look at the resulting table or at the fatal text that a bad image causes. The last one goes
 * through real files and the global table, covering the checks made before anything is read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/random.h"

#include "opponent_fixture.h"

namespace {

// Passes the image straight to the parser with its exact length, so a test can cut it off at any
// byte.
bool Read(MoveTable& table, const std::string& image) {
  return ReadMovesImage(table, reinterpret_cast<const uint8_t*>(image.data()), image.size());
}

TEST(MovesFile, ReadsCountsAndWordsAsHexadecimalFieldsKeptAsSigned16Bits) {
  MoveTable table;
  // Two moves: one word 0x1B, then the words FFFF (-1) and 7.
  ASSERT_TRUE(Read(table, Fields({2, 1, 0x1B, 2, 0xFFFF, 7})));
  ASSERT_TRUE(table.Filled(0));
  ASSERT_TRUE(table.Filled(1));
  EXPECT_FALSE(table.Filled(2));
  // Element 0 holds the word count, so a move's own words begin at index 1.
  EXPECT_EQ(*table.Words(0), (std::vector<int16_t>{1, 0x1B}));
  EXPECT_EQ(*table.Words(1), (std::vector<int16_t>{2, -1, 7}));
}

TEST(MovesFile, FieldTextIsReadLikeABase16Conversion) {
  MoveTable table;
  // Leading blanks, a sign, lower case and junk after the digits within the field.
  const std::string image = std::string("1\n      ") + "  2     " + " -2\r\n   " + "b2xyz   ";
  ASSERT_EQ(image.size(), 32u);
  ASSERT_TRUE(Read(table, image));
  EXPECT_EQ(*table.Words(0), (std::vector<int16_t>{2, -2, 0xB2}));
}

TEST(MovesFile, AboveFiftyFourMovesOnlyTheFirstFiftyFourAreRead) {
  std::vector<int> words{60};
  for (int m = 0; m < 54; ++m) words.insert(words.end(), {1, 100 + m});
  // Taken as a word count this would run far past the end, and the loose "12" added below is no
  // whole field, so reading on would end in an error.
  words.push_back(0x7777);  // a short 55th move: never read
  MoveTable table;
  ASSERT_TRUE(Read(table, Fields(words) + "12"));
  EXPECT_EQ((*table.Words(53))[1], 153);
}

TEST(MovesFile, ShortAndMalformedFilesEndTheProgramWithTheirMessages) {
  // In the images the first field is the number of moves and the second the word count of move 0.
  // Fields({1, 2, 0, 10}) is thus one move with the words 0 and 10, whose closing CALL has no
  // operand. The messages count moves from 0, but instructions and fields from 1.
  struct Case {
    const char* what;
    std::string image;
    const char* message;
  } cases[] = {
      {"empty", "", "* ERROR - Error reading Moves.Def!\n"},
      {"short count field", "0001", "* ERROR - Error reading Moves.Def!\n"},
      {"missing move count", Fields({2, 1, 0}), "* ERROR - Error reading Moves.Def!\n"},
      {"short instruction field", Fields({2, 1, 0, 2, 5}) + "0005", "* ERROR - Error reading Moves.Def on line 1!\n"},
      {"CALL without its move", Fields({1, 2, 0, 10}),
       "*** ERROR *** No Movement Order index # given for predefined move 0 (instr 2)!\n"},
      {"REPEAT without its count", Fields({1, 1, 13}), "*** ERROR *** No repeat count given for predefined move 0! (instr 1)\n"},
      {"SKIP without its word", Fields({1, 1, 15}), "*** ERROR *** No Special Proc # given for predefined move 0 (instr 1)!\n"},
      {"ORDER without both operands", Fields({1, 1, 26}), "*** ERROR *** No Move Type given for predefined move 0! (instr 1)\n"},
      {"ORDER without a side", Fields({1, 2, 26, 8}),
       "*** ERROR *** No Turn Direction given for predefined move 0! (instr 1)\n"},
      // A field that holds no number is damage, not a zero.
      {"blank move count", std::string("       \n") + Fields({1, 5}), "* ERROR - Field 1 of Moves.Def is not a hexadecimal number!\n"},
      {"letters in a count", Fields({1}) + "zz     \n" + Fields({5}),
       "* ERROR - Field 2 of Moves.Def is not a hexadecimal number!\n"},
      {"a lone sign in an instruction", Fields({1, 2, 7}) + "   -   \n",
       "* ERROR - Field 4 of Moves.Def is not a hexadecimal number!\n"},
  };
  for (const Case& c : cases) {
    MoveTable table;
    // An image that loads after all yields an empty text, which fails the comparison and names the
    // case.
    EXPECT_EQ(FatalTextOf([&] { Read(table, c.image); }), c.message) << c.what;
  }
}

TEST(MovesFile, OperandWordsAreNotTakenForInstructions) {
  // 10 26 calls move 26: the 26 is an operand, not an ORDER lacking its own.
  MoveTable table;
  EXPECT_TRUE(Read(table, Fields({1, 2, 10, 26})));
}

TEST(MovesFile, DamagedImagesEitherLoadOrEndTheProgramCleanly) {
  // Valid fields with counts and operands that run past the end, or garbage in between.
  SeedRandom(5);
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> words;
    const int n = RandomMod(40);
    // About a third of the words are below 30, so that believable counts and instructions turn up
    // among the arbitrary 16-bit values.
    for (int i = 0; i < n; ++i) words.push_back(RandomMod(3) == 0 ? RandomMod(30) : RandomMod(65536));
    std::string image = Fields(words);
    // The new length is always shorter than the old and often falls inside a field. An empty image
    // is left out because there is no length to draw from.
    if (!image.empty() && RandomMod(2)) image.resize(static_cast<size_t>(RandomMod(static_cast<int32_t>(image.size()))));
    MoveTable table;
    // Loading and a fatal end are both accepted, so the text is not looked at.
    FatalTextOf([&] { Read(table, image); });
    for (int m = 0; m < DEFINED_MOVES; ++m) {
      if (const std::vector<int16_t>* w = table.Words(m)) {
        // Holds for moves stored before a fatal end too. A negative count is kept but brings no
        // words, so its vector has just one element.
        ASSERT_EQ(w->size(), static_cast<size_t>((*w)[0] < 0 ? 0 : (*w)[0]) + 1);
      }
    }
  }
}

TEST(MovesFile, LoadingAMissingFileEndsTheProgramAndFreeingTwiceIsHarmless) {
  EXPECT_EQ(FatalTextOf([] { LoadMovesDef("no-such-moves.def"); }), "* ERROR - MOVES.DEF file not found!\n");
  {
    // The inner block closes the stream, so the file is complete on disk before it is loaded.
    std::ofstream out("test-moves.def", std::ios::binary);
    out << Fields({1, 1, 7});
  }
  EXPECT_EQ(LoadMovesDef("test-moves.def"), 1);
  // What is no file, or far too large to be one, is refused before it is read.
  {
    std::ofstream out("huge-moves.def", std::ios::binary);
    out << Fields({1, 1, 7});
    // One byte written at this offset makes the file a single byte larger than the limit. Its
    // opening fields are valid, so only the size can be the reason for refusal.
    out.seekp(kLargestMovesFile);
    out.put('\n');
  }
  EXPECT_EQ(FatalTextOf([] { LoadMovesDef("huge-moves.def"); }), "* ERROR - MOVES.DEF is too large!\n");
  // This opens like a file but never ends, so reading it to the end would not return.
  EXPECT_EQ(FatalTextOf([] { LoadMovesDef("/dev/zero"); }), "* ERROR - MOVES.DEF is not a file!\n");
  // A good file still loads after the refusals.
  EXPECT_EQ(LoadMovesDef("test-moves.def"), 1);
  ASSERT_TRUE(DefinedMoves->Filled(0));
  FreeMovesDef();
  FreeMovesDef();
  // Freeing empties the moves but leaves the table object itself in place, so it can still be
  // asked.
  EXPECT_FALSE(DefinedMoves->Filled(0));
  // These tests have no fixture to clear the global table, so it is released here.
  DefinedMoves.reset();
}

}  // namespace
