// tolm-msgc SOURCE SLOT OUTPUT: compiles a message source into a message file whose record
// k starts at byte k x SLOT.
//
// Source lines: a record number, white space, then the text to the end of the line. In the
// text, \n is a line feed, \t a tab, \\ a backslash and \xHH any other byte. Blank lines and
// lines starting with '#' are skipped.
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "services/message.h"

namespace {

// Gives 0 to 15, or -1 for any other character, which Unescape relies on to refuse a bad \xHH.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads left to right once, so the result of an escape is never taken as the start of another: \\n
// gives a backslash and the letter n.
bool Unescape(const std::string& in, std::string& out, std::string& why) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out.push_back(in[i]);
      continue;
    }
    if (++i >= in.size()) {
      why = "a backslash ends the line";
      return false;
    }
    switch (in[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '\\': out.push_back('\\'); break;
      case 'x': {
        // A digit past the end of the line counts as -1, so \x4 at the end is refused without
        // reading beyond the string.
        const int hi = i + 1 < in.size() ? HexDigit(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? HexDigit(in[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          why = "\\x needs two hex digits";
          return false;
        }
        // \x41 gives 4 * 16 + 1 = 65, an A. i still stands on the x: the two steps below and the
        // loop's own ++i pass both digits.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        break;
      }
      default:
        why = std::string("unknown escape \\") + in[i];
        return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tolm-msgc SOURCE SLOT OUTPUT\n");
    return 2;
  }
  const int slot = std::atoi(argv[2]);
  // Binary mode keeps carriage returns where a platform would translate them away, so the test
  // below can see them.
  std::ifstream source(argv[1], std::ios::binary);
  if (!source || slot < 2) {
    std::fprintf(stderr, "tolm-msgc: cannot read %s, or bad slot %s\n", argv[1], argv[2]);
    return 1;
  }
  std::vector<MessageRecord> records;
  std::string line;
  int lineNumber = 0;
  while (std::getline(source, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') {
      std::fprintf(stderr, "%s:%d: carriage return in the source\n", argv[1], lineNumber);
      return 1;
    }
    size_t at = 0;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    if (at == line.size() || line[at] == '#') continue;
    size_t digits = at;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // At most six digits keep stoi within range. A blank or the end of the line must follow the
    // number: "12abc" is refused, while "12" alone is a record with empty text.
    if (digits == at || digits > at + 6 || (digits < line.size() && line[digits] != ' ' && line[digits] != '\t')) {
      std::fprintf(stderr, "%s:%d: expected a record number, then the text\n", argv[1], lineNumber);
      return 1;
    }
    MessageRecord record;
    record.number = std::stoi(line.substr(at, digits - at));
    // Blanks before the text are dropped, so a text that starts with one needs \x20; blanks at its
    // end are kept.
    size_t text = digits;
    while (text < line.size() && (line[text] == ' ' || line[text] == '\t')) ++text;
    std::string why;
    if (!Unescape(line.substr(text), record.text, why)) {
      std::fprintf(stderr, "%s:%d: %s\n", argv[1], lineNumber, why.c_str());
      return 1;
    }
    records.push_back(std::move(record));
  }
  std::vector<uint8_t> bytes;
  std::string why;
  if (!BuildMessageFile(records, slot, bytes, why)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], why.c_str());
    return 1;
  }
  const std::string temporary = std::string(argv[3]) + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose stands first in the expression so that it runs even after a short write; its result
  // counts because buffered bytes may fail only then.
  if (out) ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "tolm-msgc: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
