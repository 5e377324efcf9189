/*
 * Turns the manifest text into one ManifestLine for each line that is neither blank nor a comment,
 * in file order. The first bad line ends the reading with false and a message that names the path
 * and line; entries read before it stay in lines.
 */
#include "manifest.h"

#include <fstream>
#include <sstream>

bool ReadManifest(const std::string& path, std::vector<ManifestLine>& lines, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "cannot read " + path;
    return false;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    std::istringstream fields(text);
    std::string offset;
    ManifestLine line;
    line.lineNumber = number;
    std::string extra;
    if (!(fields >> offset >> line.name >> line.source) || (fields >> extra)) {
      why = path + ":" + std::to_string(number) + ": expected OFFSET NAME SOURCE";
      return false;
    }
    if (offset != "-") {
      size_t used = 0;
      try {
        line.offset = std::stol(offset, &used);
      } catch (...) {
        used = 0;
      }
      // Refuses "12x" (2 of 3 characters used), a number too large for a long, and a negative one,
      // since -1 already means no entry.
      if (used != offset.size() || line.offset < 0) {
        why = path + ":" + std::to_string(number) + ": bad offset " + offset;
        return false;
      }
    }
    lines.push_back(std::move(line));
  }
  return true;
}
