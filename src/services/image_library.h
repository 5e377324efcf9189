#pragma once
// Image library files "%s.FGI": pictures found by name in the chained directory and shown
// by their type. PCX, GIF, FLI and FLC go to the picture decoders; the byte-run and
// nibble-run types are drawn here, from the graphics cursor upwards.
//
// Options: 1 leave the display palette, 2 place the picture at the graphics cursor (its
// upper-left corner for PCX). Results: 0 done, -1 the file failed, -2 no such name,
// -3 a type the call does not take, or the decoder failed.
#include <cstdint>
#include <cstdio>

inline constexpr int kFgiReadFailed = -1;
inline constexpr int kFgiNoSuchName = -2;
inline constexpr int kFgiWrongType = -3;

// A handle (non-zero), or 0 when the file cannot be opened or its first block read.
int OpenImageLibrary(const char* fileName);
void CloseImageLibrary(int handle);

// Any type: PCX into the active off-screen surface, else onto the screen.
int fgi_display(const char* name, int options, int handle);
// PCX only, onto the screen.
int fgi_showpcx(const char* name, int options, int handle);
// PCX only, into the active off-screen surface.
int fgi_loadpcx(const char* name, int options, int handle);

// The run-length pictures, `budget` bytes from the file's position, rows of `width` pixels
// from the graphics cursor upwards. 0, or -3 for a width of 0.
int ByteRunImage(std::FILE* file, long budget, int width);
int NibbleRunImage(std::FILE* file, long budget, int width);

namespace image_library_for_test {
// Directory blocks read from any library since the program started.
uint64_t BlockReads();
}
