#include "services/error.h"

#include "services/globals.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace fatal {
namespace {
bool closingDown = false;
bool inFatal = false;
NoticeFn notice = nullptr;
TerminateFn terminateHook = nullptr;
std::string lastText;
}  // namespace

void SetClosingDown(bool closing) { closingDown = closing; }
bool ClosingDown() { return closingDown; }
void SetFatalNotice(NoticeFn fn) { notice = fn; }
void SetTerminateForTest(TerminateFn fn) { terminateHook = fn; }
const std::string& LastFatalText() { return lastText; }

void TerminateProgram(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  if (terminateHook) {
    terminateHook(code);
    return;
  }
  // exit() from inside the exit handler is undefined; end at once instead.
  if (closingDown) std::_Exit(code);
  std::exit(code);
}

}  // namespace fatal

namespace {

// Formats a fatal or warning text into the fixed room, keeps it for the tests and writes it to
// the error stream (with a line feed when `endLine`, else only where it lacks one).
std::string Report(bool endLine, const char* format, va_list args) {
  char text[fatal::kTextRoom];
  std::vsnprintf(text, sizeof text, format, args);
  fatal::lastText = text;
  std::fputs(text, stderr);
  const size_t n = fatal::lastText.size();
  if (endLine || n == 0 || text[n - 1] != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
  return fatal::lastText;
}

}  // namespace

void ErrorExit(int code, const char* format, ...) {
  if (code == 0) return;
  va_list args;
  va_start(args, format);
  const std::string text = Report(false, format, args);
  va_end(args);
  // A fatal raised while its own notice is up, or during shut-down, ends without a box.
  const bool canShow = !fatal::inFatal && !fatal::closingDown && fatal::notice && theSystem;
  if (canShow) {
    fatal::inFatal = true;
    fatal::notice("Error", text.c_str());
    fatal::inFatal = false;
  }
  fatal::TerminateProgram(code);
}

void DebugMsg(int level, const char* format, ...) {
  if (level == 0) return;
  va_list args;
  va_start(args, format);
  Report(false, format, args);
  va_end(args);
  fatal::TerminateProgram(level);
}

void ReportError(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report(true, format, args);
  va_end(args);
  // Wait for a key only when somebody can press one.
  if (::isatty(STDIN_FILENO)) std::getchar();
  if (level != 0) fatal::TerminateProgram(level);
}
