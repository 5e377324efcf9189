#pragma once
// A song as the note sources in data/music/ write it, read into timed notes: voices (one
// instrument each), sections of notes and chord symbols, and a form that plays the sections
// in order. The source format is described in data/README.md.
#include <cstdint>
#include <string>
#include <vector>

namespace songc {

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kPercussionChannel = 9;

struct Note {
  uint32_t start = 0;  // ticks from the song's start
  uint32_t length = 0;
  uint8_t pitch = 0;   // MIDI note number
  uint8_t velocity = 0;
};

// How a voice plays the chord line: not at all (it has its own notes), the bass on the strong
// beats (root and fifth in turn), the chord on the weak beats, the chord held, a low root
// held, or the chord broken into half beats.
enum class Style { Notes, Bass, Offbeat, Block, Pedal, Arpeggio };

struct Voice {
  std::string name;
  int program = 0;  // General MIDI program 0..127
  int channel = 0;  // 0..15
  int volume = 100;
  int pan = 64;
  int velocity = 80;
  int transpose = 0;  // semitones added to every written note
  Style style = Style::Notes;
  std::vector<Note> notes;
};

struct Song {
  std::string title;
  int tempo = 120;  // quarter notes a minute
  int meterTop = 4;
  int meterBottom = 4;
  uint32_t length = 0;  // ticks
  std::vector<Voice> voices;
};

// Reads a source text; false with "NAME:LINE: what" in `error` on the first fault.
bool ParseSong(const std::string& text, const std::string& sourceName, Song& song, std::string& error);

}  // namespace songc
