#pragma once
// Name files "%s.nam": an image reference is a byte offset. At that offset, after any white
// space, a decimal length, then exactly that many bytes from the byte after the last digit:
// the picture's name as its library's directory holds it. Bytes between entries are unread.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Longest name a reference may give (directory names have at most 12 characters).
inline constexpr int kMaxNameEntry = 255;

// Reads the entry at the file's position. False when no digits come, the length exceeds
// kMaxNameEntry, or the file ends first.
bool ReadNameEntry(std::FILE* file, std::string& name);

// Lays the entries out at their offsets, blanks elsewhere. False (with the reason) when an
// entry runs into the next one or two share an offset.
struct NameFileEntry {
  uint32_t offset = 0;
  std::string name;
};
bool LayOutNameFile(std::vector<NameFileEntry> entries, std::vector<uint8_t>& bytes, std::string& why);
