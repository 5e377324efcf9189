#pragma once
// An open message file "%s.msg": records fetched by byte offset, each a length byte and that
// many bytes of text. The main file keeps its records in slots of 101 bytes, the campaign's
// in slots of 257; callers hold the offsets.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr int kMainMessageSlot = 101;
inline constexpr int kCampaignMessageSlot = 257;

class Message {
 public:
  // Opens "%s.msg"; a missing file is not reported here (Get then gives empty texts).
  explicit Message(const char* baseName);
  ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  bool Open(const char* baseName);
  // The record at `offset`, cut at a zero byte; what could be read when the file ends.
  std::string Get(long offset);

  std::string name;
  int32_t length = 0;

 private:
  std::FILE* file_ = nullptr;
  bool reportedMissing_ = false;
};

// The bytes of a message file: record k at k x slot. False (with the reason) when a text is
// longer than slot - 1 bytes, holds a byte the file cannot carry (NUL, CR, ^Z), or two
// records share a number.
struct MessageRecord {
  int number = 0;
  std::string text;
};
bool BuildMessageFile(const std::vector<MessageRecord>& records, int slot, std::vector<uint8_t>& bytes,
                      std::string& why);
