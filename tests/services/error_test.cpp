/*
 * Checks that code 0 lets the caller go on, while a non-zero code ends the process with that code
 * as its exit status. The fatal cases run in child processes, so handlers they register with
 * atexit never reach the test runner. The last test instead swaps the terminating step for a
 * recorder and inspects the stored text in-process.
 */
#include "services/error.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Writes to stderr because EXPECT_EXIT matches its pattern against the child's stderr; the line
// shows that exit handlers ran.
void AnnounceExitHandler() { std::fputs("exit handler ran\n", stderr); }

TEST(ErrorReporting, TraceLinesDoNothing) {
  ErrorExit(0, "Entering the Editor Handle function.\n");
  DebugMsg(0, "trace %d", 1);
  SUCCEED();
}

TEST(ErrorReportingDeathTest, FatalsEndWithTheirCodeThroughTheExitHandler) {
  EXPECT_EXIT(
      {
        std::atexit(AnnounceExitHandler);
        ErrorExit(1, "Unable to create Name array!");
      },
      testing::ExitedWithCode(1), "Unable to create Name array!\nexit handler ran");
  EXPECT_EXIT(
      {
        std::atexit(AnnounceExitHandler);
        DebugMsg(4, "Unable to create Mouse Class");
      },
      testing::ExitedWithCode(4), "exit handler ran");
  EXPECT_EXIT(ReportError(2, "No video mode %d", 25), testing::ExitedWithCode(2), "No video mode 25\n");
}

TEST(ErrorReportingDeathTest, AFatalDuringShutDownEndsAtOnce) {
  // exit() from inside the exit handler would be undefined; the nested fatal ends at once.
  EXPECT_EXIT(
      {
        std::atexit([] {
          // Runs inside the exit that "first" began, so status 7 has to replace 1.
          fatal::SetClosingDown(true);
          ErrorExit(7, "nested");
          // Reached only if the nested call returns; the pattern's closing $ would then fail to
          // match.
          std::fputs("went on after the nested fatal\n", stderr);
        });
        ErrorExit(1, "first");
      },
      testing::ExitedWithCode(7), "first\nnested\n$");
}

TEST(ErrorReporting, WarningWritesItsLineAndReturnsWithoutAConsole) {
  // Under the test runner stdin is not a terminal, so nobody is waited for.
  if (::isatty(STDIN_FILENO)) GTEST_SKIP() << "needs a non-interactive stdin";
  testing::internal::CaptureStderr();
  ReportError(0, "Not enough Video + Conv. RAM for 2 video pages");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough Video + Conv. RAM for 2 video pages\n");
}

// At namespace scope so that a lambda without captures can set it.
int lastCode = -1;

TEST(ErrorReporting, LongTextsAreCutToTheBuffer) {
  // This replacement returns, so ErrorExit comes back here and the test can continue.
  fatal::SetTerminateForTest([](int code) { lastCode = code; });
  testing::internal::CaptureStderr();
  const std::string name(1000, 'x');
  ErrorExit(1, "Unable to open file %s for reading.\n", name.c_str());
  testing::internal::GetCapturedStderr();
  fatal::SetTerminateForTest(nullptr);
  EXPECT_EQ(lastCode, 1);
  // One less than the room, which leaves a place for the terminating zero.
  EXPECT_EQ(fatal::LastFatalText().size(), fatal::kTextRoom - 1);
  EXPECT_EQ(fatal::LastFatalText().rfind("Unable to open file xxx", 0), 0u);
}

}  // namespace
