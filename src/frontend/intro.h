#pragma once
// The intro: the first logo, the game of chess and the second logo, the title with its
// animation, and the credits, over and over until Esc.
#include <cstdint>

// Results of an intro screen.
inline constexpr uint8_t kIntroNext = 1;       // the screen ended by itself, or Space
inline constexpr uint8_t kIntroLineFeed = 254;  // key code 10
inline constexpr uint8_t kIntroEsc = 253;

// Loop passes after the last frame are paced to this length, so that counted passes last
// the same on any machine.
inline constexpr uint32_t kIntroPassMs = 55;

uint8_t ShowFirstLogo();
uint8_t ShowChessIntro();
uint8_t ShowTitleAnimation();
uint8_t ShowCredits();
void DrawCreditPicture(int index);
void RunIntro();
