#pragma once
// One-button notices that do not end the program ("File Error", "Debug Msg", ...). While the
// display is up the message boxes show them; without a display they are only recorded, so
// the rules run silently headless and tests can read what would have been shown.
#include <string>
#include <vector>

// Formats the text (up to 12288 bytes) and shows it under the title.
void ShowMessage(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));

namespace notice {
inline constexpr size_t kTextRoom = 12288;

struct Shown {
  std::string title;
  std::string text;
};

// The message boxes install how a notice is shown on screen.
using ShowFn = void (*)(const char* title, const char* text);
void SetShowHook(ShowFn show);

// Notices shown or recorded since the last clear.
const std::vector<Shown>& Recorded();
void ClearRecorded();
}  // namespace notice
