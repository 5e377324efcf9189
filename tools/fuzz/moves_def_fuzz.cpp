// A moves.def of any bytes: refused, or every move read holds its count and the operands of
// its last instruction.
#include "fuzz_file.h"
#include "opponent/moves_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CatchFatalEnds();
  const std::string name = FuzzInputFile("moves.def", data, size);
  if (!EndsNormally([&] { LoadMovesDef(name.c_str()); })) {
    FreeMovesDef();
    return 0;
  }
  for (int move = 0; move < DEFINED_MOVES; ++move) {
    const std::vector<int16_t>* words = DefinedMoves->Words(move);
    if (!words) continue;
    if (words->empty() || (*words)[0] < 0 || static_cast<size_t>((*words)[0]) + 1 != words->size()) std::abort();
    for (size_t i = 1; i < words->size(); i += 1 + static_cast<size_t>(OperandCount((*words)[i])))
      if (i + static_cast<size_t>(OperandCount((*words)[i])) >= words->size()) std::abort();
  }
  FreeMovesDef();
  return 0;
}
