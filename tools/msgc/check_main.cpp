// tolm-msgcheck MESSAGEFILE STAMP: fails the build when a record the screens read from the
// main message file is missing or empty (the game would show nothing there).
#include <cstdio>
#include <string>

#include "frontend/message_use.h"
#include "services/message.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tolm-msgcheck MESSAGEFILE STAMP\n");
    return 2;
  }
  std::string base = argv[1];
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".msg") == 0) base.resize(base.size() - 4);
  Message messages(base.c_str());
  int missing = 0;
  for (const int32_t offset : kMainMessagesRead) {
    if (offset % kMainMessageSlot != 0 || offset + 1 > messages.length || messages.Get(offset).empty()) {
      std::fprintf(stderr, "%s: no text at offset %d, which a screen reads\n", argv[1], static_cast<int>(offset));
      ++missing;
    }
  }
  if (missing) return 1;
  std::FILE* stamp = std::fopen(argv[2], "w");
  if (stamp) std::fclose(stamp);
  return stamp ? 0 : 1;
}
