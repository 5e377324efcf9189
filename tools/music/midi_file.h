#pragma once
// A song written as a standard MIDI file (format 1): a first track with the title, tempo and
// metre, then one track per voice with its program, volume, pan and notes. The same song
// always gives the same bytes.
#include <cstdint>
#include <vector>

#include "song_source.h"

namespace songc {

std::vector<uint8_t> EncodeMidi(const Song& song);

}  // namespace songc
