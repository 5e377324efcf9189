/*
 * Turns the text of an input script into a flat list of steps. ParseScript takes it line by line,
 * strips comments, splits the words and appends one or more steps per command; key names go
 * through ParseKeyName, which peels off modifiers and resolves what remains to a keystroke.
 * Command, key and button names are matched without regard to case. The first error stops the
 * parse with its line number, and the steps from earlier lines stay in the list.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/keys.h"

namespace platform::headless {
namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 127 may be, hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Base 0 accepts 0x for hexadecimal and reads a leading 0 as octal, so "010" is 8. The whole text
// must be a number: "12x" leaves end on the x and fails, and errno catches values too large for a
// long.
bool ParseInt(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 0);
  return *end == '\0' && errno == 0;
}

// A number within [low, high]; anything else (a number too large for the machine, too)
// is refused rather than wrapped.
bool ParseInRange(const std::string& text, long low, long high, long& value) {
  return ParseInt(text, value) && value >= low && value <= high;
}

// Names must be in lower case, as they are compared with the lowered input, and a scan code must
// not be 0, which ParseKeyName takes as no match.
struct NamedKey {
  const char* name;
  uint8_t scan;
};
constexpr NamedKey kNamed[] = {
    {"esc", scan::kEsc},     {"enter", scan::kEnter}, {"tab", scan::kTab},
    {"backspace", scan::kBackspace}, {"space", scan::kSpace}, {"home", scan::kHome},
    {"up", scan::kUp},       {"pgup", scan::kPgUp},   {"left", scan::kLeft},
    {"right", scan::kRight}, {"end", scan::kEnd},     {"down", scan::kDown},
    {"pgdn", scan::kPgDn},   {"ins", scan::kIns},     {"del", scan::kDel},
    {"f11", scan::kF11},     {"f12", scan::kF12}};

bool ParseButton(const std::string& name, int& button) {
  const std::string n = Lower(name);
  if (n == "left") button = kLeftButton;
  else if (n == "right") button = kRightButton;
  else if (n == "middle") button = kMiddleButton;
  else return false;
  return true;
}

}  // namespace

bool ParseKeyName(const std::string& text, KeyStroke& key) {
  Modifiers mods;
  std::string rest = text;
  // Modifiers may come in any order. Each test asks for at least one character after the plus
  // sign, so "Ctrl++" is Ctrl with the plus key and a bare "ctrl+" falls through to an unknown
  // name.
  for (;;) {
    const std::string low = Lower(rest);
    if (rest.size() > 6 && low.rfind("shift+", 0) == 0) mods.shift = true, rest = rest.substr(6);
    else if (rest.size() > 5 && low.rfind("ctrl+", 0) == 0) mods.ctrl = true, rest = rest.substr(5);
    else if (rest.size() > 4 && low.rfind("alt+", 0) == 0) mods.alt = true, rest = rest.substr(4);
    else break;
  }
  if (rest.empty()) return false;
  const std::string low = Lower(rest);
  long code = 0;
  // A raw code bypasses DosKey, so modifiers written before it have no effect. 0x2D00 splits into
  // a low byte of 0 and a high byte of 0x2D.
  if (low.rfind("0x", 0) == 0 && ParseInt(low, code)) {
    if (code <= 0 || code > 0xFFFF) return false;
    key = KeyStroke{static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8)};
    return true;
  }
  uint8_t s = 0;
  if (rest.size() == 1) {
    bool shift = false;
    char c = rest[0];
    // With Ctrl or Alt a letter names its key, whatever its case.
    if (mods.ctrl || mods.alt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!TypeCharacter(c, s, shift)) return false;
    // Shift may come from the prefix or from the character itself, as with a capital letter.
    mods.shift = mods.shift || shift;
  } else if (low.size() >= 2 && low[0] == 'f' && ParseInt(low.substr(1), code) && code >= 1 &&
             code <= 10) {
    // Relies on consecutive scan codes from kF1 to F10: "f5" gives kF1 + 4. A lone "f" has one
    // character and was taken as a letter above.
    s = static_cast<uint8_t>(scan::kF1 + code - 1);
  } else {
    for (const NamedKey& k : kNamed)
      if (low == k.name) s = k.scan;
    if (!s) return false;
  }
  key = DosKey(s, mods);
  // A combination that yields neither a character nor a scan code is refused.
  return key.character || key.scan;
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A script written on another system ends its lines with CR LF: the CR is no keystroke.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    // Has to be known before comments are cut, because a # in typed text is a character. The word
    // must end after "type", so a line starting with "typed" gets no such treatment.
    const bool typing = start != std::string::npos && Lower(line.substr(start, 4)) == "type" &&
                        (line.size() == start + 4 || line[start + 4] == ' ' || line[start + 4] == '\t');
    if (const size_t hash = line.find('#'); hash != std::string::npos && !typing) line.erase(hash);
    std::istringstream words(line);
    std::string command;
    // Blank lines and lines with only a comment still count in the line numbers.
    if (!(words >> command)) continue;
    command = Lower(command);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto fail = [&](const char* why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    // A new step for each line, so fields a command does not set keep their defaults.
    ScriptStep step;
    long a = 0, b = 0;
    if (command == "key") {
      if (args.empty()) return fail("key needs a key name");
      // "key Esc a F5" makes three steps, which are played one to a poll.
      for (const std::string& name : args) {
        step.kind = ScriptStep::Kind::Key;
        if (!ParseKeyName(name, step.key)) return fail("unknown key name");
        steps.push_back(step);
      }
      continue;
    }
    // Only the one separator after the word is dropped: with two spaces before "ab" the typed text
    // is a space, a and b. A bare "type" adds no steps.
    if (command == "type") {
      // The rest of the line, exactly as written after one space.
      const std::string typed = typing && line.size() > start + 5 ? line.substr(start + 5) : "";
      for (char c : typed) {
        step.kind = ScriptStep::Kind::Key;
        uint8_t s = 0;
        bool shift = false;
        if (!TypeCharacter(c, s, shift)) return fail("a character no key types");
        step.key = DosKey(s, Modifiers{shift, false, false, false});
        steps.push_back(step);
      }
      continue;
    }
    // A click is a move followed by a press and a release, three steps in all. The button is an
    // optional third word and the left one by default.
    if (command == "move" || command == "click") {
      if (args.size() < 2 || !ParseInRange(args[0], -kLargestCoordinate, kLargestCoordinate, a) ||
          !ParseInRange(args[1], -kLargestCoordinate, kLargestCoordinate, b))
        return fail("needs x and y (at most 32767 either way)");
      step.kind = ScriptStep::Kind::Move;
      step.x = static_cast<int>(a);
      step.y = static_cast<int>(b);
      steps.push_back(step);
      if (command == "click") {
        int button = kLeftButton;
        if (args.size() > 2 && !ParseButton(args[2], button)) return fail("unknown button");
        steps.push_back(ScriptStep{ScriptStep::Kind::Down, {}, 0, 0, button, 0, {}});
        steps.push_back(ScriptStep{ScriptStep::Kind::Up, {}, 0, 0, button, 0, {}});
      }
      continue;
    }
    if (command == "down" || command == "up") {
      int button = kLeftButton;
      if (!args.empty() && !ParseButton(args[0], button)) return fail("unknown button");
      step.kind = command == "down" ? ScriptStep::Kind::Down : ScriptStep::Kind::Up;
      // Only the named button is stored; RunScript adds it to those held or takes it away, so
      // several can be down at once.
      step.buttons = button;
      steps.push_back(step);
      continue;
    }
    if (command == "wait") {
      if (args.size() != 1 || !ParseInRange(args[0], 0, kLongestWaitMs, a))
        return fail("wait needs milliseconds (0 to 86400000)");
      step.kind = ScriptStep::Kind::Wait;
      step.ms = static_cast<unsigned>(a);
      steps.push_back(step);
      continue;
    }
    if (command == "shot") {
      // Words are split at blanks, so a file name with a space in it gives two arguments and is
      // refused.
      if (args.size() != 1) return fail("shot needs a file name");
      step.kind = ScriptStep::Kind::Shot;
      step.file = args[0];
      steps.push_back(step);
      continue;
    }
    return fail("unknown command");
  }
  return true;
}

}  // namespace platform::headless
