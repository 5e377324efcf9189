/*
 * Reads one length-prefixed name from a name file, and lays out a whole file with each entry at
 * its given offset. Both change the caller's output only on success.
 */
#include "services/name_file.h"

#include <algorithm>

namespace {
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool ReadNameEntry(std::FILE* file, std::string& name) {
  int c = std::fgetc(file);
  while (c != EOF && IsBlank(c)) c = std::fgetc(file);
  long length = 0;
  int digits = 0;
  while (c >= '0' && c <= '9') {
    length = length * 10 + (c - '0');
    // Checked at each digit, so a long row of digits is refused before length can overflow.
    if (length > kMaxNameEntry) return false;
    ++digits;
    c = std::fgetc(file);
  }
  if (digits == 0) return false;
  // The name starts right after the last digit: the byte just read is its first.
  std::string read;
  while (static_cast<long>(read.size()) < length) {
    if (c == EOF) return false;
    read.push_back(static_cast<char>(c));
    // No byte is read past the name: after "4TREE" the file stands just behind the last E.
    if (static_cast<long>(read.size()) < length) c = std::fgetc(file);
  }
  name = std::move(read);
  return true;
}

bool LayOutNameFile(std::vector<NameFileEntry> entries, std::vector<uint8_t>& bytes, std::string& why) {
  // In offset order, each entry need only be compared with the end of the output so far.
  std::sort(entries.begin(), entries.end(),
            [](const NameFileEntry& a, const NameFileEntry& b) { return a.offset < b.offset; });
  std::vector<uint8_t> out;
  for (size_t i = 0; i < entries.size(); ++i) {
    const NameFileEntry& e = entries[i];
    if (e.name.empty() || e.name.size() > kMaxNameEntry) {
      why = "name \"" + e.name + "\" at " + std::to_string(e.offset) + " is empty or too long";
      return false;
    }
    if (e.name[0] >= '0' && e.name[0] <= '9') {
      why = "name \"" + e.name + "\" starts with a digit, which would read as part of its length";
      return false;
    }
    const std::string text = std::to_string(e.name.size()) + e.name;
    // "TREE" at 0 takes 5 bytes as "4TREE", so the next entry may start at 5 but not at 4.
    if (out.size() > e.offset) {
      why = "entry \"" + e.name + "\" at " + std::to_string(e.offset) + " overlaps \"" + entries[i - 1].name +
            "\" at " + std::to_string(entries[i - 1].offset);
      return false;
    }
    out.resize(e.offset, ' ');
    out.insert(out.end(), text.begin(), text.end());
  }
  out.push_back('\n');
  bytes = std::move(out);
  return true;
}
