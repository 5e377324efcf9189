#include "opponent/moves_def.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host_files.h"
#include "services/error.h"

std::unique_ptr<MoveTable> DefinedMoves;

void MoveTable::Clear() {
  for (auto& slot : slots_) slot.reset();
}

bool MoveTable::Filled(int move) const { return Words(move) != nullptr; }

const std::vector<int16_t>* MoveTable::Words(int move) const {
  if (move < 0 || move >= DEFINED_MOVES) return nullptr;
  return slots_[static_cast<size_t>(move)].get();
}

void MoveTable::Set(int move, const std::vector<int16_t>& instructions) {
  if (move < 0 || move >= DEFINED_MOVES) return;
  auto words = std::make_unique<std::vector<int16_t>>();
  words->reserve(instructions.size() + 1);
  words->push_back(static_cast<int16_t>(instructions.size()));
  words->insert(words->end(), instructions.begin(), instructions.end());
  slots_[static_cast<size_t>(move)] = std::move(words);
}

int OperandCount(int16_t op) {
  switch (op) {
    case OP_CALL:
    case OP_REPEAT:
    case OP_SKIP:
      return 1;
    case OP_ORDER:
      return 2;
    default:
      return 0;
  }
}

namespace {

// Reads fields of 8 bytes as hexadecimal text, each kept as a signed 16-bit word.
class FieldReader {
 public:
  FieldReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // False at the end of the data, and for a field without a hexadecimal digit at its start
  // (damage, not a zero: the fatal message says which field).
  bool Next(int16_t& word) {
    if (size_ - offset_ < kMoveFieldBytes) return false;
    char text[kMoveFieldBytes + 1];
    std::memcpy(text, bytes_ + offset_, kMoveFieldBytes);
    text[kMoveFieldBytes] = '\0';
    offset_ += kMoveFieldBytes;
    ++fields_;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 16);
    if (end == text) {
      damaged_ = true;
      return false;
    }
    word = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFF));
    return true;
  }

  bool damaged() const { return damaged_; }
  size_t fields() const { return fields_; }

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t offset_ = 0;
  size_t fields_ = 0;
  bool damaged_ = false;
};

// The fatal end of a read that stopped: a damaged field, or the data ran out (in the
// instructions of `move`, or before them when it is -1).
bool ReadFailed(const FieldReader& reader, int move) {
  if (reader.damaged())
    ErrorExit(1, "* ERROR - Field %zu of Moves.Def is not a hexadecimal number!\n", reader.fields());
  else if (move < 0)
    ErrorExit(1, "* ERROR - Error reading Moves.Def!\n");
  else
    ErrorExit(1, "* ERROR - Error reading Moves.Def on line %d!\n", move);
  return false;
}

// A move whose last instruction lacks its operands would make the interpreter read past it;
// such a file is refused when it is read, with the message the interpreter would give.
bool CheckOperands(int move, const std::vector<int16_t>& words) {
  const int n = words[0];
  for (int i = 1; i <= n; ++i) {
    const int16_t op = words[static_cast<size_t>(i)];
    const int needed = OperandCount(op);
    if (i + needed <= n) {
      i += needed;
      continue;
    }
    switch (op) {
      case OP_CALL:
        ErrorExit(1, "*** ERROR *** No Movement Order index # given for predefined move %d (instr %d)!\n", move, i);
        break;
      case OP_REPEAT:
        ErrorExit(1, "*** ERROR *** No repeat count given for predefined move %d! (instr %d)\n", move, i);
        break;
      case OP_SKIP:
        ErrorExit(1, "*** ERROR *** No Special Proc # given for predefined move %d (instr %d)!\n", move, i);
        break;
      default:
        if (i == n)
          ErrorExit(1, "*** ERROR *** No Move Type given for predefined move %d! (instr %d)\n", move, i);
        else
          ErrorExit(1, "*** ERROR *** No Turn Direction given for predefined move %d! (instr %d)\n", move, i);
        break;
    }
    return false;
  }
  return true;
}

}  // namespace

bool ReadMovesImage(MoveTable& table, const uint8_t* bytes, size_t size) {
  table.Clear();
  FieldReader reader(bytes, size);
  int16_t moves = 0;
  if (!reader.Next(moves)) return ReadFailed(reader, -1);
  if (moves > DEFINED_MOVES) moves = DEFINED_MOVES;
  for (int move = 0; move < moves; ++move) {
    int16_t count = 0;
    if (!reader.Next(count)) return ReadFailed(reader, -1);
    // A negative count cannot be allocated; such a move holds no instructions.
    std::vector<int16_t> instructions(count > 0 ? static_cast<size_t>(count) : 0);
    for (int16_t& word : instructions)
      if (!reader.Next(word)) return ReadFailed(reader, move);
    table.Set(move, instructions);
    if (!CheckOperands(move, *table.Words(move))) return false;
  }
  return true;
}

int LoadMovesDef(const char* fileName) {
  if (!DefinedMoves) DefinedMoves = std::make_unique<MoveTable>();
  DefinedMoves->Clear();
  // Nothing ever writes the moves, so the file is opened for reading only.
  std::vector<uint8_t> bytes;
  const platform::ReadResult read = platform::ReadHostFile(platform::HostPath(fileName), bytes, kLargestMovesFile);
  if (read == platform::ReadResult::kCannotOpen) {
    ErrorExit(1, "* ERROR - MOVES.DEF file not found!\n");
    return 0;
  }
  if (read != platform::ReadResult::kOk) {
    ErrorExit(1, "* ERROR - MOVES.DEF %s!\n", platform::ReadResultText(read));
    return 0;
  }
  return ReadMovesImage(*DefinedMoves, bytes.data(), bytes.size()) ? 1 : 0;
}

void FreeMovesDef() {
  if (DefinedMoves) DefinedMoves->Clear();
}
