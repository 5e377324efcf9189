// tolm-movesdef SOURCE OUTPUT: turns the readable list of predefined moves into "moves.def",
// a count of moves and then, for each move, its instruction count and its instructions, every
// number a field of 8 bytes: four upper-case hexadecimal digits, three blanks and a line feed.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "opponent/moves_def.h"
#include "platform/host_files.h"

namespace {

// The names are case-sensitive, and different names may share a value: PORT_TURN and PORT_SIDE are
// both 2. WIND+n is 16 + n and WIND-n is 24 - n, so WIND-3 (21) follows WIND+4 (20).
const std::map<std::string, int> kWords = {
    {"NOTHING", OP_NOTHING},   {"STEP", OP_STEP},         {"FORCE_ON", OP_FORCE_ON}, {"FORCE_OFF", OP_FORCE_OFF},
    {"HALF_WAY", OP_HALF_WAY}, {"YARD", OP_YARD},         {"QUARTER_WAY", OP_QUARTER_WAY},
    {"ALL_TIME", OP_ALL_TIME}, {"STEPS", OP_STEPS},       {"CALL", OP_CALL},         {"ANY_MOVE", OP_ANY_MOVE},
    {"ANY_TURN", OP_ANY_TURN}, {"REPEAT", OP_REPEAT},     {"LOOP", OP_LOOP},         {"SKIP", OP_SKIP},
    {"TOWARD", OP_TOWARD},     {"WIND+1", 17},            {"WIND+2", 18},            {"WIND+3", 19},
    {"WIND+4", 20},            {"WIND-3", 21},            {"WIND-2", 22},            {"WIND-1", 23},
    {"STBD", OP_STBD},         {"PORT", OP_PORT},         {"ORDER", OP_ORDER},
    // Operands of ORDER.
    {"FORWARD", 1},            {"PORT_TURN", 2},          {"STBD_TURN", 4},          {"TACK135", 8},
    {"TACK180", 16},           {"TACK225", 32},           {"PORT_SIDE", 2},          {"STBD_SIDE", 4},
};

// Returns false so that a caller can report and refuse in one statement.
bool Fail(const std::string& source, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, what.c_str());
  return false;
}

// Tries the named words first, then a number in C notation: base 0 makes 0x10 sixteen and 010
// eight. On failure value is left as it was.
bool ParseWord(const std::string& token, int& value) {
  const auto named = kWords.find(token);
  if (named != kWords.end()) {
    value = named->second;
    return true;
  }
  char* end = nullptr;
  const long number = std::strtol(token.c_str(), &end, 0);
  // An empty token needs its own test, since strtol reads nothing from it and still ends at the
  // terminator. The range is that of a signed 16-bit number, which PutField can write in four
  // digits.
  if (token.empty() || *end != '\0' || number < -32768 || number > 32767) return false;
  value = static_cast<int>(number);
  return true;
}

bool ReadSource(const std::string& source, std::vector<std::vector<int>>& moves) {
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "cannot open");
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::string head;
    if (!(words >> head)) continue;
    if (head.back() != ':') return Fail(source, line, "expected \"number:\"");
    head.pop_back();
    int number = 0;
    // moves.size() is the index the next move will get, so after two moves only number 2 is
    // accepted. A missing, repeated or swapped move is thus reported at its own line.
    if (!ParseWord(head, number) || number != static_cast<int>(moves.size()))
      return Fail(source, line, "moves must be numbered 0, 1, 2, ... in order");
    std::vector<int> instructions;
    std::string token;
    while (words >> token) {
      int value = 0;
      if (!ParseWord(token, value)) return Fail(source, line, "unknown word \"" + token + "\"");
      instructions.push_back(value);
    }
    if (instructions.empty()) return Fail(source, line, "a move needs at least one word");
    moves.push_back(instructions);
  }
  if (moves.size() != static_cast<size_t>(DEFINED_MOVES))
    return Fail(source, line, "expected " + std::to_string(DEFINED_MOVES) + " moves");
  return true;
}

void PutField(std::string& out, int value) {
  char field[kMoveFieldBytes + 1];
  // The mask keeps the low 16 bits, so -1 becomes FFFF; without it a negative number would print
  // more than four digits and spoil the fixed field width.
  std::snprintf(field, sizeof field, "%04X   \n", static_cast<unsigned>(value) & 0xFFFFu);
  // The length is given so that the terminating zero stays out of the file.
  out.append(field, kMoveFieldBytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tolm-movesdef SOURCE OUTPUT\n", stderr);
    return 2;
  }
  std::vector<std::vector<int>> moves;
  if (!ReadSource(argv[1], moves)) return 1;
  std::string image;
  PutField(image, static_cast<int>(moves.size()));
  for (const auto& move : moves) {
    // A move of the two words 3 and -1 becomes the fields 0002, 0003 and FFFF.
    PutField(image, static_cast<int>(move.size()));
    for (int word : move) PutField(image, word);
  }
  // A failed run leaves the old file whole.
  const std::string output = argv[2];
  if (!platform::ReplaceFile(output, std::vector<uint8_t>(image.begin(), image.end()))) {
    std::fprintf(stderr, "cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
