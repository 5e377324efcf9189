/*
 * Reads texts from a message file by byte offset, and builds the bytes of such a file from
 * numbered records. Get seeks on every call, so calls need no order; slot sizes matter to the
 * builder alone.
 */
#include "services/message.h"

#include <algorithm>

#include "platform/host_files.h"

Message::Message(const char* baseName) { Open(baseName); }

Message::~Message() {
  if (file_) std::fclose(file_);
}

bool Message::Open(const char* baseName) {
  if (file_) std::fclose(file_);
  name = baseName ? baseName : "";
  length = 0;
  file_ = platform::OpenFile(name + ".msg", "rb");
  if (!file_) return false;
  if (std::fseek(file_, 0, SEEK_END) == 0) length = static_cast<int32_t>(std::ftell(file_));
  std::fseek(file_, 0, SEEK_SET);
  return true;
}

std::string Message::Get(long offset) {
  if (!file_) {
    if (!reportedMissing_) std::fprintf(stderr, "Message file %s.msg is missing: its texts are empty.\n", name.c_str());
    // Set once and not cleared, so the notice appears at most once per object.
    reportedMissing_ = true;
    return {};
  }
  if (offset < 0 || std::fseek(file_, offset, SEEK_SET) != 0) return {};
  const int size = std::fgetc(file_);
  if (size == EOF) return {};
  std::string text(static_cast<size_t>(size), '\0');
  // A record cut off by the end of the file shrinks to the bytes that were read.
  text.resize(std::fread(text.data(), 1, text.size(), file_));
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

bool BuildMessageFile(const std::vector<MessageRecord>& records, int slot, std::vector<uint8_t>& bytes,
                      std::string& why) {
  std::vector<uint8_t> out;
  std::vector<int> used;
  // The length must fit one byte: a slot of 101 leaves room for 100, but a slot of 257 for 255,
  // not 256.
  const int room = std::min(slot - 1, 255);
  for (const MessageRecord& r : records) {
    const std::string where = "record " + std::to_string(r.number);
    if (r.number < 0) {
      why = where + ": negative record number";
      return false;
    }
    if (std::find(used.begin(), used.end(), r.number) != used.end()) {
      why = where + ": given twice";
      return false;
    }
    used.push_back(r.number);
    if (static_cast<int>(r.text.size()) > room) {
      why = where + ": " + std::to_string(r.text.size()) + " bytes, at most " + std::to_string(room) + " fit";
      return false;
    }
    for (unsigned char c : r.text) {
      if (c == 0x00 || c == 0x0D || c == 0x1A) {
        why = where + ": holds byte " + std::to_string(c) + ", which a message file cannot carry";
        return false;
      }
    }
    // Record 3 in slots of 101 starts at 303 and grows the file to 404 bytes. Numbers skipped stay
    // zero-filled and read back as empty texts.
    const size_t at = static_cast<size_t>(r.number) * static_cast<size_t>(slot);
    if (out.size() < at + slot) out.resize(at + slot, 0);
    out[at] = static_cast<uint8_t>(r.text.size());
    std::copy(r.text.begin(), r.text.end(), out.begin() + static_cast<long>(at) + 1);
  }
  bytes = std::move(out);
  return true;
}
