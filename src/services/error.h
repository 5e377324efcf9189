#pragma once
// How the program reports failures and ends. Game code calls ErrorExit, the display toolkit
// DebugMsg, the video and mouse set-up ReportError; code or level 0 is a trace line that does
// nothing. Every fatal end goes through TerminateProgram, which runs the exit handler once.
#include <new>
#include <string>

// Formats the text (at most 255 characters are kept), shows it in a notice titled "Error"
// when the display is up, writes it to the error stream and ends the program with `code`.
void ErrorExit(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Ends the program with `level` and no notice; the text goes to the error stream only.
void DebugMsg(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the text and a line feed to the error stream, waits for a key when a person is at
// the console, and ends the program with `level` unless it is 0 (a warning).
void ReportError(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace fatal {

inline constexpr size_t kTextRoom = 256;

// Ends the program with `code`. The first call runs the exit handler through exit(); a call
// made while the exit handler runs (a fatal during shut-down) ends at once with its code.
void TerminateProgram(int code);

// The exit handler marks the time it runs, so that a nested fatal ends at once.
void SetClosingDown(bool closing);
bool ClosingDown();

// The message boxes install how a fatal text is shown (a one-button notice titled "Error");
// it is shown only while the display system (theSystem) exists.
using NoticeFn = void (*)(const char* title, const char* text);
void SetFatalNotice(NoticeFn notice);

// Tests replace the final step (exit or _exit) to watch fatal paths without ending.
using TerminateFn = void (*)(int code);
void SetTerminateForTest(TerminateFn terminate);  // nullptr restores the real one
const std::string& LastFatalText();

}  // namespace fatal

// A new object, or the fatal end with `text` when it cannot be made (the game tests every
// creation; failed allocations never throw out of the program).
template <typename T, typename... Args>
T* MakeOr(const char* text, Args&&... args) {
  T* made = new (std::nothrow) T(static_cast<Args&&>(args)...);
  if (!made) ErrorExit(1, "%s", text);
  return made;
}
