#pragma once
// The predefined moves: short programs of 16-bit instructions that the computer helm runs to
// plan a ship's turn, read at start-up from "moves.def".
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr int DEFINED_MOVES = 54;

// Instruction words of the interpreter.
enum MoveOp : int16_t {
  OP_NOTHING = 0,
  OP_STEP = 1,         // one forward step unless the plan already ends in a forward leg
  OP_FORCE_ON = 2,     // keep running when the turn's seconds are used up
  OP_FORCE_OFF = 3,
  OP_HALF_WAY = 4,     // half the distance to the target
  OP_YARD = 5,         // one yard
  OP_QUARTER_WAY = 6,  // a quarter of the distance to the target
  OP_ALL_TIME = 7,     // straight on for the seconds left
  OP_STEPS = 8,        // a few of the ship's own steps
  OP_NOTHING_9 = 9,
  OP_CALL = 10,        // operand: move number
  OP_ANY_MOVE = 11,    // one of the allowed turns or tacks, at random
  OP_ANY_TURN = 12,    // one of the allowed turns, at random
  OP_REPEAT = 13,      // operand: count; marks the place to go back to
  OP_LOOP = 14,
  OP_SKIP = 15,        // operand: one word, ignored
  OP_TOWARD = 16,      // turn toward the target
  OP_WIND_PLUS_1 = 17, // 17..23: steer 1, 2, 3, 4, -3, -2, -1 points clockwise of the wind
  OP_WIND_MINUS_1 = 23,
  OP_STBD = 24,
  OP_PORT = 25,
  OP_ORDER = 26,       // operands: movement type, tack side
};

// The words of every filled slot; word 0 of a move is its instruction count n, words 1..n
// its instructions.
class MoveTable {
 public:
  void Clear();
  bool Filled(int move) const;
  // The words of a move (count first), or nullptr when the slot is empty or out of range.
  const std::vector<int16_t>* Words(int move) const;
  // Fills a slot from its instructions (the count word is added).
  void Set(int move, const std::vector<int16_t>& instructions);

 private:
  std::array<std::unique_ptr<std::vector<int16_t>>, DEFINED_MOVES> slots_;
};

extern std::unique_ptr<MoveTable> DefinedMoves;

// Reads the file into DefinedMoves; a missing or short file ends the program. Returns 1.
int LoadMovesDef(const char* fileName);
// Frees every move; freeing twice is harmless.
void FreeMovesDef();

// The moves of a file image; a short field or a move with a missing operand ends the program
// with the loader's messages. Returns false when it did (for tests whose fatal hook returns).
bool ReadMovesImage(MoveTable& table, const uint8_t* bytes, size_t size);

// The number of operand words that follow an instruction.
int OperandCount(int16_t op);

// The 8-byte text field of one word, as the file holds it.
inline constexpr size_t kMoveFieldBytes = 8;
// The largest moves file read: the shipped one holds a few kilobytes.
inline constexpr size_t kLargestMovesFile = 1024 * 1024;
