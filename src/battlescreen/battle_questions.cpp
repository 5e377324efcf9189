/*
 * Puts the battle rules' questions to the player, building a fresh message box for each.
 */
#include "battlescreen/battle_questions.h"

#include <algorithm>

#include "toolkit/kit.h"
#include "toolkit/msgbox.h"

namespace {

// Runs one box in the default plain layout, leaving the image library as it was.
uint8_t Ask(const char* title, const std::string& text, int16_t type, std::string* edit, int maxLength) {
  const int libraryBefore = kit::CurrentImageLibrary();
  MsgBox box(0);
  // Clamped before narrowing to a byte: 300 gives 255 instead of wrapping to 44, and 0 gives 1.
  const uint8_t room = static_cast<uint8_t>(std::clamp(maxLength, 1, 255));
  const uint8_t answer = box.ShowMsg(title, text.c_str(), type, edit, room);
  kit::SelectImageLibrary(libraryBefore);
  return answer;
}

}  // namespace

int MessageBoxQuestions::AskYesNoCancel(const char* title, const std::string& text) {
  return Ask(title, text, kBoxYesNoCancel, nullptr, 20);
}

bool MessageBoxQuestions::AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) {
  // The box edits a copy, so a refusal leaves the caller's text unchanged.
  std::string entered = text;
  if (Ask(title, prompt, kBoxEntryOkCancel, &entered, maxLength) != kAnswerYes) return false;
  text = entered;
  return true;
}

void InstallMessageBoxQuestions() {
  // Static, since the address handed over must outlive this call.
  static MessageBoxQuestions questions;
  InstallUi(&questions);
}
