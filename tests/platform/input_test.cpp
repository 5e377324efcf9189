/*
 * Drives the input layer without a window: translation of scan codes and modifiers to key codes,
 * the key buffer, the virtual mouse, and the scripts that feed them. Translation and script
 * parsing are tested as plain functions, while tests that touch shared input, clock or screen
 * state use the Input fixture. A poll such as MouseGetState or KeyWaiting moves virtual time on
 * and delivers script events, so the number and order of polls in a test is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "fixture.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/headless/script.h"
#include "platform/host_files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/pcx.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/sdl/sdl_keys.h"

using namespace platform;

namespace {

class Input : public platform_test::Headless {};

TEST(DosKeys, KeyCodesTheGameReliesOn) {
  struct Case {
    uint8_t scan;
    // The flags stand in the order shift, control, alt, caps lock. Scan code 0x1E gives 'A' with
    // shift or caps lock alone, and 'a' again with both.
    Modifiers mods;
    // A key that yields a character expects that character's code. Other keys expect a code in the
    // high byte with a zero low byte, such as 0x4700.
    int code;
  } cases[] = {
      {0x0E, {}, 8},           {0x0F, {}, 9},           {0x1C, {false, true}, 10},
      {0x1C, {}, 13},          {0x01, {}, 27},          {0x39, {}, 32},
      {0x1E, {false, true}, 1}, {0x2D, {false, true}, 24}, {0x1E, {}, 'a'},
      {0x1E, {true}, 'A'},     {0x1E, {false, false, false, true}, 'A'},
      {0x1E, {true, false, false, true}, 'a'}, {0x02, {true}, '!'}, {0x35, {true}, '?'},
      {0x12, {false, false, true}, 0x1200}, {0x15, {false, false, true}, 0x1500},
      {0x31, {false, false, true}, 0x3100}, {0x2D, {false, false, true}, 0x2D00},
      {0x02, {false, false, true}, 0x7800}, {0x0B, {false, false, true}, 0x8100},
      {0x47, {}, 0x4700},      {0x4F, {}, 0x4F00},      {0x49, {}, 0x4900},
      {0x51, {}, 0x5100},      {0x48, {}, 0x4800},      {0x50, {}, 0x5000},
      {0x4B, {}, 0x4B00},      {0x4D, {}, 0x4D00},      {0x52, {}, 0x5200},
      {0x53, {}, 0x5300},      {0x47, {false, true}, 0x7700}, {0x4F, {false, true}, 0x7500},
      {0x49, {false, true}, 0x8400}, {0x51, {false, true}, 0x7600},
      {0x4B, {false, true}, 0x7300}, {0x4D, {false, true}, 0x7400},
      {0x3B, {}, 0x3B00},      {0x44, {}, 0x4400},      {0x41, {}, 0x4100},
      {0x42, {}, 0x4200},      {0x3B, {true}, 0x5400},  {0x3B, {false, true}, 0x5E00},
      {0x3B, {false, false, true}, 0x6800}, {0x41, {false, true}, 0x6400},
      {0x42, {false, true}, 0x6500}, {0x41, {false, false, true}, 0x6E00},
      {0x42, {false, false, true}, 0x6F00}, {0x0F, {true}, 0x0F00}};
  for (const Case& c : cases)
    EXPECT_EQ(KeyCode(DosKey(c.scan, c.mods)), c.code) << std::hex << int(c.scan) << " " << c.code;
}

TEST(DosKeys, SdlPhysicalKeysGoThroughTheSameTable) {
  KeyStroke k;
  ASSERT_TRUE(sdl::SdlKeyToDos(SDL_SCANCODE_E, KMOD_LALT, k));
  EXPECT_EQ(KeyCode(k), 0x1200);
  ASSERT_TRUE(sdl::SdlKeyToDos(SDL_SCANCODE_KP_ENTER, KMOD_NONE, k));
  EXPECT_EQ(KeyCode(k), 13);
  // Num Lock decides what keypad 7 means: the digit with it, and without it the same 0x4700 that
  // scan code 0x47 gives in the table above.
  ASSERT_TRUE(sdl::SdlKeyToDos(SDL_SCANCODE_KP_7, KMOD_NUM, k));
  EXPECT_EQ(k.character, '7');
  ASSERT_TRUE(sdl::SdlKeyToDos(SDL_SCANCODE_KP_7, KMOD_NONE, k));
  EXPECT_EQ(KeyCode(k), 0x4700);
  ASSERT_TRUE(sdl::SdlKeyToDos(SDL_SCANCODE_PAGEDOWN, KMOD_RCTRL, k));
  EXPECT_EQ(KeyCode(k), 0x7600);
  ASSERT_TRUE(sdl::SdlKeyToDos(SDL_SCANCODE_X, KMOD_LCTRL, k));
  EXPECT_EQ(KeyCode(k), 24);
  EXPECT_FALSE(sdl::SdlKeyToDos(SDL_SCANCODE_LSHIFT, KMOD_NONE, k));
}

TEST_F(Input, KeyBufferKeepsOrderAndDropsWhenFull) {
  // Pushes three strokes more than fit. The first one read must still be 'a', so a full buffer
  // refuses new strokes and does not overwrite old ones.
  for (int i = 0; i < kKeyBufferSize + 3; ++i) PushKey(KeyStroke{static_cast<uint8_t>('a' + i), 0});
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey().character, 'a');
  // Starts at 1 for the 'a' already read.
  int left = 1;
  while (KeyWaiting()) left += ReadKey().character != 0;
  EXPECT_EQ(left, kKeyBufferSize);
}

TEST_F(Input, VirtualMouseWarpsAndStaysInsideItsConfinement) {
  EXPECT_EQ(MouseInit(), 3);
  MouseMove(639, 0);
  int x = 0, y = 0, b = 0;
  MouseGetState(x, y, b);
  EXPECT_EQ(x, 639);  // the start-up read-back check always sees its warp
  // Rect lists left, right, top, bottom, so the mouse is held to x 481 to 572 on the single row
  // 220. The pointer at (639, 0) is pulled to (572, 220) at once, without another move.
  MouseConfine(Rect{481, 572, 220, 220});
  MouseGetState(x, y, b);
  EXPECT_EQ(x, 572);
  EXPECT_EQ(y, 220);
  // Each axis is clamped by itself: 10 rises to 481 and 400 falls to 220.
  MouseMove(10, 400);
  EXPECT_EQ(MousePosition().x, 481);
  EXPECT_EQ(MousePosition().y, 220);
  // After the release the limits are the screen's own edges, so -5 becomes 0 and 900 becomes 479.
  MouseRelease();
  MouseMove(-5, 900);
  EXPECT_EQ(MousePosition().x, 0);
  EXPECT_EQ(MousePosition().y, 479);
  SetMouseMissingForTest(true);
  EXPECT_EQ(MouseInit(), -1);
}

TEST_F(Input, EveryPollMovesVirtualTimeOnByOneStep) {
  const uint32_t start = Millis();
  int x, y, b;
  for (int i = 0; i < 10; ++i) MouseGetState(x, y, b);
  KeyWaiting();
  // Ten mouse polls and one KeyWaiting make 11 steps; reading the clock adds none.
  EXPECT_EQ(Millis() - start, 11 * kHeadlessPollStepMs);
}

TEST(HeadlessScript, ParsesEveryCommandAndReportsTheBadLine) {
  std::vector<headless::ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(headless::ParseScript("# a comment\nkey Esc Alt+X 0x4100 F8\ntype Hi #1\n"
                                    "move 10 20\nclick 5 6 right\ndown\nup left\nwait 250\nshot a.png\n",
                                    steps, error))
      << error;
  // In order: four keys, the five characters of "Hi #1", one move, three steps for the click, down
  // and up, the wait, and the shot. The comment line adds nothing. The click fills steps 10 to 12,
  // with its press at 11.
  ASSERT_EQ(steps.size(), 4u + 5u + 1u + 3u + 2u + 1u + 1u);
  EXPECT_EQ(KeyCode(steps[0].key), 27);
  EXPECT_EQ(KeyCode(steps[1].key), 0x2D00);
  EXPECT_EQ(KeyCode(steps[2].key), 0x4100);
  EXPECT_EQ(KeyCode(steps[3].key), 0x4200);
  EXPECT_EQ(steps[4].key.character, 'H');
  EXPECT_EQ(steps[7].key.character, '#');  // typed text keeps everything
  EXPECT_EQ(steps[11].buttons, kRightButton);
  EXPECT_EQ(steps[15].ms, 250u);
  EXPECT_EQ(steps[16].file, "a.png");
  // Numbers out of range are refused, never wrapped to something else.
  for (const char* bad : {"jump 1 2", "key Nope", "move 1", "wait -3", "down thumb", "wait 4294967297",
                          "wait 2147483648", "wait 86400001", "wait 99999999999999999999", "move 4294967306 0",
                          "move 0 -32768", "click 40000 1"}) {
    // 4294967297 is 2^32 + 1 and would pass as 1 if cut to 32 bits, and 4294967306 would pass as
    // 10. 86400001 is one above the longest wait accepted, which the next test uses.
    EXPECT_FALSE(headless::ParseScript(std::string("wait 1\n") + bad, steps, error)) << bad;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  }
}

TEST(HeadlessScript, ALineEndingInCrLfAndTypeWithATabTypeWhatTheySay) {
  const struct {
    const char* script;
    // Only key steps are compared, so the wait row expects an empty list and checks just that its
    // number parses before a carriage return.
    std::vector<int> keys;
  } cases[] = {
      {"type ab\r\nkey Esc\r\n", {'a', 'b', 27}},
      {"type\tab\n", {'a', 'b'}},
      {"type  a\n", {' ', 'a'}},  // everything after the first separator
      {"type\n", {}},
      {"wait 86400000\r\n", {}},
  };
  for (const auto& c : cases) {
    std::vector<headless::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(headless::ParseScript(c.script, steps, error)) << c.script << error;
    std::vector<int> keys;
    for (const auto& step : steps)
      if (step.kind == headless::ScriptStep::Kind::Key) keys.push_back(KeyCode(step.key));
    EXPECT_EQ(keys, c.keys) << c.script;
  }
}

// What is no script ends the run with code 2 at once, never waits on it.
TEST_F(Input, AScriptThatIsNoFileEndsTheRun) {
  // Leftovers of an earlier run must go first, since mkfifo fails when the name is taken.
  for (const char* old : {"script.d", "script.fifo", "big.txt"}) std::filesystem::remove_all(old);
  std::filesystem::create_directory("script.d");
  ASSERT_EQ(::mkfifo("script.fifo", 0600), 0);
  std::FILE* big = std::fopen("big.txt", "wb");
  ASSERT_TRUE(big);
  // With its newline a line is 1024 bytes, so the file grows to 5 MiB. It holds nothing but
  // comment lines, which leaves its size as the reason to refuse it.
  const std::string line(1023, '#');
  for (int i = 0; i < 5 * 1024; ++i) std::fprintf(big, "%s\n", line.c_str());
  std::fclose(big);
  // Static, so that the lambda below can write it without a capture.
  static int code = 0;
  // Throwing leaves the fatal path and returns control to EXPECT_THROW, so one process can try all
  // the names.
  SetPlatformFatal([](int c, const char* text) {
    code = c;
    throw std::runtime_error(text);
  });
  for (const char* name : {"script.d", "script.fifo", "/dev/zero", "big.txt", "missing.txt"}) {
    // Forgets the previous round's script, so that the next poll looks at the environment variable
    // again.
    headless::ResetScriptForTest();
    ::setenv("TOLM_SCRIPT", name, 1);
    code = 0;
    int x, y, b;
    EXPECT_THROW(MouseGetState(x, y, b), std::runtime_error) << name;
    EXPECT_EQ(code, 2) << name;
  }
  ::unsetenv("TOLM_SCRIPT");
  // The script state and the fatal handler outlive this test; left as they are, they would reach
  // the tests that follow.
  headless::ResetScriptForTest();
  SetPlatformFatal(nullptr);
}

TEST_F(Input, ScriptDeliversOneEventAPollAndHoldsForWaits) {
  headless::LoadScriptForTest("move 100 50\ndown left\nup left\nwait 5\nkey Enter\n");
  int x, y, b;
  MouseGetState(x, y, b);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(b, 0);
  MouseGetState(x, y, b);
  EXPECT_EQ(b, kLeftButton);  // the press is seen by a poll before the release
  MouseGetState(x, y, b);
  EXPECT_EQ(b, 0);
  // The clock is read before the wait step is reached. The empty loop below ends because
  // KeyWaiting itself moves virtual time on until the 5 ms have passed and Enter is delivered.
  const uint32_t waitStart = Millis();
  while (!KeyWaiting()) {
  }
  EXPECT_GE(Millis() - waitStart, 5u);
  EXPECT_EQ(KeyCode(ReadKey()), 13);
  EXPECT_TRUE(headless::ScriptFinished());
}

TEST_F(Input, ScriptScreenshotIsTakenWhenReached) {
  uint8_t pal[768];
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>(i % 64);
  SetDacs(0, 256, pal);
  SetColor(3);
  // The bounds are inclusive: (9, 9) is the last painted pixel and (10, 10) lies just outside,
  // which are the two pixels checked below.
  FillRect(Rect{0, 9, 0, 9});
  headless::LoadScriptForTest("shot FRAME.PCX\nshot frame.png\n");
  // One poll has to carry out both shots, as the files are read with no further poll.
  PollInput();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadImageFile("FRAME.PCX", bytes));
  std::vector<uint8_t> back(kScreenWidth * kScreenHeight);
  ASSERT_EQ(PcxDecode(bytes, kKeepPalette, Surface{back.data(), kScreenWidth, kScreenHeight}), kImageOk);
  EXPECT_EQ(back[9 * kScreenWidth + 9], 3);
  EXPECT_EQ(back[10 * kScreenWidth + 10], 0);
  ASSERT_TRUE(FileExists("frame.png"));
  if (platform_test::HaveTool("convert")) {  // ImageMagick reads the same pixels from the PNG
    ASSERT_EQ(platform_test::Shell("convert frame.png -depth 8 rgb:frame.rgb"), 0);
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadImageFile("frame.rgb", rgb));
    EXPECT_EQ(rgb, ScreenToRgb());
  }
}

TEST_F(Input, AUsedUpScriptEndsAProgramThatKeepsWaiting) {
  // The statement runs in a child process because it is meant to end it. The first ReadKey takes
  // 'a'; the second finds the script empty and must exit with code 2 instead of waiting for ever.
  // The text is looked for in the child's stderr.
  EXPECT_EXIT(
      {
        headless::LoadScriptForTest("key a\n");
        ReadKey();
        ReadKey();  // no more keys will ever come
      },
      ::testing::ExitedWithCode(2), "input script is used up");
}

}  // namespace
