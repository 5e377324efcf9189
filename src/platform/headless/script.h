#pragma once
// The headless backend's input script: a text file named by TOLM_SCRIPT, one command a line
// (format in README.md, "Headless input script"). Each poll runs the script on by at most one
// input event; waits hold it for virtual time; screenshots are taken when reached.
#include <string>
#include <vector>

#include "platform/input.h"

namespace platform::headless {

struct ScriptStep {
  enum class Kind { Key, Move, Down, Up, Wait, Shot } kind = Kind::Wait;
  KeyStroke key;
  int x = 0, y = 0;     // Move
  int buttons = 0;      // Down / Up
  unsigned ms = 0;      // Wait
  std::string file;     // Shot
};

// The bounds of a script's numbers: a mouse move's coordinates either way, a wait (a day).
inline constexpr long kLargestCoordinate = 32767;
inline constexpr long kLongestWaitMs = 86400000;
// The largest script file read.
inline constexpr size_t kLargestScriptBytes = 4u * 1024 * 1024;

// Parses a script; false with "line N: why" in `error`.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);
// Parses one key name ("Esc", "a", "Alt+X", "Ctrl+F7", "0x2D00").
bool ParseKeyName(const std::string& name, KeyStroke& key);

// Virtual time the program may keep polling after the script is used up before the run ends
// with an error (the program is waiting for input that will never come).
inline constexpr unsigned kIdleAfterScriptMs = 120000;

// Runs the script (TOLM_SCRIPT's, read on the first call) on to its next input event or to a
// wait that has not run out. With endWhenIdle the run ends once the script is used up and the
// program keeps polling; a window with a player in front of it goes on instead.
void RunScript(bool endWhenIdle);

// Tests load a script directly (replacing TOLM_SCRIPT's), and see where it stands.
void LoadScriptForTest(const std::string& text);
bool ScriptFinished();
void ResetScriptForTest();

}  // namespace platform::headless
