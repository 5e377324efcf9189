// tolm-songc SOURCE OUTPUT: compiles one note source of data/music/ into a standard MIDI file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "midi_file.h"
#include "song_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tolm-songc SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  // An empty source leaves text empty, and ParseSong then refuses it for its missing title.
  text << in.rdbuf();
  songc::Song song;
  std::string error;
  if (!songc::ParseSong(text.str(), argv[1], song, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = songc::EncodeMidi(song);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last bytes, so it must come before the test of out, which then covers a
  // failed open, write or close. Only after that test does the rename give the file its final
  // name.
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
