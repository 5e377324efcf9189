#include "battlescreen/screen_questions.h"

#include <algorithm>

#include "toolkit/kit.h"
#include "toolkit/msgbox.h"

namespace {

// The boxes draw from their own picture library; the battle screen's stays selected after.
uint8_t RunBox(const char* title, const std::string& text, int16_t type, std::string* entry, int maxLength) {
  const int screenLibrary = kit::CurrentImageLibrary();
  uint8_t answer = kAnswerCancel;
  {
    MsgBox box(0);
    answer = box.ShowMsg(title, text.c_str(), type, entry, static_cast<uint8_t>(std::clamp(maxLength, 1, 255)));
  }
  kit::SelectImageLibrary(screenLibrary);
  return answer;
}

}  // namespace

BattleScreenQuestions::BattleScreenQuestions() { InstallUi(this); }

BattleScreenQuestions::~BattleScreenQuestions() {
  if (&Ui() == this) InstallUi(nullptr);
}

int BattleScreenQuestions::AskYesNoCancel(const char* title, const std::string& text) {
  const uint8_t answer = RunBox(title, text, kBoxYesNoCancel, nullptr, 1);
  return answer == kAnswerYes ? 1 : answer == kAnswerNo ? 0 : 255;
}

bool BattleScreenQuestions::AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) {
  return RunBox(title, prompt, kBoxEntryOkCancel, &text, maxLength) == kAnswerYes;
}
