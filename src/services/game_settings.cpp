#include "services/game_settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host_files.h"
#include "services/file_names.h"

namespace {

void PutString(std::vector<uint8_t>& out, const char* text) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(text));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
  out.insert(out.end(), text, text + n);
}

// Reads a counted string into a field of `room` bytes (terminator included).
bool GetString(const std::vector<uint8_t>& in, size_t& pos, char* field, size_t room) {
  if (in.size() - pos < 4) return false;
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= uint32_t{in[pos + i]} << (8 * i);
  pos += 4;
  if (n >= room || in.size() - pos < n) return false;
  std::memcpy(field, in.data() + pos, n);
  field[n] = '\0';
  pos += n;
  return true;
}

void CopyText(char* field, size_t room, const char* text) { std::snprintf(field, room, "%s", text); }

}  // namespace

std::vector<uint8_t> EncodePreferences(const GAMESETTINGS& s) {
  std::vector<uint8_t> out = {s.musicVolume, s.musicKind,  s.spare,     s.orderVolume, s.combatVolume,
                              s.grid,        s.scrollSpeed, s.plotSpeed, s.boardView};
  PutString(out, s.language);
  PutString(out, s.fileStem);
  PutString(out, s.title);
  return out;
}

bool DecodePreferences(const std::vector<uint8_t>& in, GAMESETTINGS& s) {
  if (in.size() < 9) return false;
  char language[sizeof s.language], stem[sizeof s.fileStem], title[sizeof s.title];
  size_t pos = 9;
  if (!GetString(in, pos, language, sizeof language) || !GetString(in, pos, stem, sizeof stem) ||
      !GetString(in, pos, title, sizeof title))
    return false;
  s.musicVolume = in[0];
  s.musicKind = in[1];
  s.spare = in[2];
  s.orderVolume = in[3];
  s.combatVolume = in[4];
  s.grid = in[5];
  s.scrollSpeed = in[6];
  s.plotSpeed = in[7];
  s.boardView = in[8];
  std::memcpy(s.language, language, sizeof language);
  std::memcpy(s.fileStem, stem, sizeof stem);
  std::memcpy(s.title, title, sizeof title);
  return true;
}

GAMESETTINGS::GAMESETTINGS() {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = platform::OpenFile(kPreferencesFile, "rb")) {
    uint8_t buffer[512];
    size_t got;
    // The file is small; anything past a sane size cannot be ours and falls short of a decode.
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < 4096)
      bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
  }
  if (!DecodePreferences(bytes, *this)) {
    SetDefaults();
    return;
  }
  // The stem and the language become parts of file names: anything that could reach outside
  // the game directory's folders is replaced.
  if (!IsFileStem(fileStem)) {
    CopyText(fileStem, sizeof fileStem, "TOLM0000");
    FindFreeStem(fileStem, ".scn");
  }
  if (!IsFileStem(language)) CopyText(language, sizeof language, "English");
}

void GAMESETTINGS::SetDefaults() {
  musicVolume = 8;
  musicKind = 2;
  spare = 1;
  orderVolume = 5;
  combatVolume = 10;
  grid = 0;
  scrollSpeed = kSpeedUnset;
  plotSpeed = kSpeedUnset;
  boardView = 2;
  CopyText(language, sizeof language, "English");
  // Only a proposal for the next new game: with every name taken it stays TOLM0000.
  CopyText(fileStem, sizeof fileStem, "TOLM0000");
  FindFreeStem(fileStem, ".scn");
  CopyText(title, sizeof title, "Untitled");
}

GAMESETTINGS::~GAMESETTINGS() {
  // A preferences file that cannot be written is silently left as it was.
  platform::ReplaceFile(kPreferencesFile, EncodePreferences(*this));
}
