/*
 * Drives the program from an input script in place of a keyboard and mouse. Each poll of the
 * backend calls RunScript, which works through the parsed steps and pushes the events into the
 * input module. The position in the script lives in one Runner shared by all functions here,
 * filled on the first run from the environment or beforehand by a test. Errors in the script,
 * failed screenshots and endless idling all end in PlatformFatal with code 2.
 */
#include "platform/headless/headless_backend.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/host_files.h"
#include "platform/input.h"
#include "platform/pcx.h"
#include "platform/png.h"

namespace platform::headless {
namespace {

// Where the script stands: steps before next are done. waitUntil means something only while
// waiting is set, and finishedAt only once finished is.
struct Runner {
  bool loaded = false;
  std::vector<ScriptStep> steps;
  size_t next = 0;
  bool waiting = false;
  uint32_t waitUntil = 0;
  bool finished = false;
  uint32_t finishedAt = 0;
};

Runner& TheRunner() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static Runner& runner = *new Runner;
  return runner;
}

void LoadFromEnvironment(Runner& r) {
  // Set first, so a missing variable is not looked up again at each poll. Unset or empty leaves a
  // script without steps, which counts as used up.
  r.loaded = true;
  const char* name = std::getenv("TOLM_SCRIPT");
  if (!name || !*name) return;
  // Only a regular file of sensible size: a directory is no script, and a device or a pipe
  // could keep the run waiting for ever.
  std::vector<uint8_t> bytes;
  const ReadResult read = ReadHostFile(name, bytes, kLargestScriptBytes);
  if (read != ReadResult::kOk)
    PlatformFatal(2, ("TOLM_SCRIPT: " + std::string(name) + " " + ReadResultText(read)).c_str());
  const std::string text(bytes.begin(), bytes.end());
  std::string error;
  if (!ParseScript(text, r.steps, error))
    PlatformFatal(2, ("TOLM_SCRIPT " + std::string(name) + ", " + error).c_str());
}

// The ending picks the format: .png or .PNG after at least one character gives PNG, any other name
// PCX.
void TakeShot(const std::string& file) {
  const bool png = file.size() > 4 && (file.substr(file.size() - 4) == ".png" ||
                                       file.substr(file.size() - 4) == ".PNG");
  const int result = png ? SavePng(file) : SavePcx(file, Rect{0, kScreenWidth - 1, 0, kScreenHeight - 1});
  if (result != 0) PlatformFatal(2, ("headless script: cannot write the screenshot " + file).c_str());
}

}  // namespace

void RunScript(bool endWhenIdle) {
  Runner& r = TheRunner();
  if (!r.loaded) LoadFromEnvironment(r);
  while (r.next < r.steps.size()) {
    const ScriptStep& step = r.steps[r.next];
    switch (step.kind) {
      case ScriptStep::Kind::Wait:
        // The time runs from the first call that reaches the step, not from when the script was
        // loaded.
        if (!r.waiting) {
          r.waiting = true;
          r.waitUntil = Millis() + step.ms;
        }
        // The signed difference survives the clock's wrap: at 0xFFFFFFF0 with a deadline of 5 it
        // is -21, so the wait still holds.
        if (static_cast<int32_t>(Millis() - r.waitUntil) < 0) return;
        r.waiting = false;
        ++r.next;
        continue;
      case ScriptStep::Kind::Shot:
        // Like a wait that has run out, a screenshot does not use up the call: the loop goes on to
        // the next step.
        ++r.next;
        TakeShot(step.file);
        continue;
      case ScriptStep::Kind::Key:
        PushKey(step.key);
        break;
      case ScriptStep::Kind::Move:
        SetMousePosition(step.x, step.y);
        break;
      case ScriptStep::Kind::Down:
        SetMouseButtons(MouseButtons() | step.buttons);
        break;
      case ScriptStep::Kind::Up:
        SetMouseButtons(MouseButtons() & ~step.buttons);
        break;
    }
    ++r.next;
    // One event a call, so a click's press and release arrive in separate polls.
    return;
  }
  // The idle time counts from the first call that finds no step left. That moment is noted even
  // when endWhenIdle is false.
  if (!r.finished) {
    r.finished = true;
    r.finishedAt = Millis();
  } else if (endWhenIdle && static_cast<int32_t>(Millis() - r.finishedAt) > static_cast<int32_t>(kIdleAfterScriptMs)) {
    PlatformFatal(2,
                  "headless: the input script is used up and the program still waits for input");
  }
}

namespace {

// There is no window, so opening always succeeds and showing a frame does nothing. Polling is what
// moves the script on.
class HeadlessBackend : public DisplayBackend {
 public:
  bool Open(std::string&) override { return true; }
  void Close() override {}
  void Poll() override { RunScript(true); }
  void PaletteLoaded() override {}
  void Present() override {}
};

}  // namespace

DisplayBackend& TheHeadlessBackend() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static HeadlessBackend& backend = *new HeadlessBackend;
  return backend;
}

// Starts from a fresh Runner and marks it loaded, so RunScript does not read the environment over
// it.
void LoadScriptForTest(const std::string& text) {
  Runner& r = TheRunner();
  r = Runner{};
  r.loaded = true;
  std::string error;
  if (!ParseScript(text, r.steps, error)) PlatformFatal(2, ("test script, " + error).c_str());
}

// False until a script has been loaded. It turns true as soon as the last event is pushed, before
// the program has necessarily handled it.
bool ScriptFinished() {
  const Runner& r = TheRunner();
  return r.loaded && r.next >= r.steps.size();
}

// Clears the loaded mark as well, so the next RunScript reads the environment again.
void ResetScriptForTest() { TheRunner() = Runner{}; }

}  // namespace platform::headless
