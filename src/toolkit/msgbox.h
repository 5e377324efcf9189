#pragma once
// The modal message box: a title, a word-wrapped text that scrolls when it is long, and one
// of four sets of controls, drawn over the current screen from the message-box pictures of
// image library 4 and taken down again before the call returns.
#include <cstdint>
#include <string>

#include "toolkit/control.h"

class Window;

// Box kinds.
inline constexpr int16_t kBoxOk = 1;
inline constexpr int16_t kBoxOkEntry = 2;
inline constexpr int16_t kBoxYesNoCancel = 3;
inline constexpr int16_t kBoxEntryOkCancel = 4;
// Answers.
inline constexpr uint8_t kAnswerYes = 1;  // OK or Yes
inline constexpr uint8_t kAnswerNo = 0;
inline constexpr uint8_t kAnswerCancel = 255;  // Cancel or Esc
// Control ids inside a box.
enum MsgBoxId : uint8_t {
  kIdOk = 1, kIdScrollUp = 2, kIdScrollDown = 3, kIdYes = 4, kIdNo = 5, kIdCancel = 6,
  kIdEdit = 10, kIdTitle = 11, kIdBox = 12, kIdText = 13,
};

inline constexpr int kMsgBoxLibrary = 4;  // "MSGBXRES"
inline constexpr int32_t kBoxImagesPlain = 221;
inline constexpr int32_t kBoxImagesSecond = 234;

struct ImagePair {
  int32_t up = 0;
  int32_t pressed = 0;
};

class MsgBox {
 public:
  // The default layout, plain or tall (the text list reaching further down).
  explicit MsgBox(uint8_t tall);
  // Explicit geometry; the button rectangles start empty (see BtnPos).
  MsgBox(int32_t imageSet, int32_t titleX, int32_t titleY, int32_t editX, int32_t editY, int32_t boxX1, int32_t boxY1,
         int32_t boxX2, int32_t boxY2, int16_t titleColour, int16_t textColour, int16_t editWidth);
  virtual ~MsgBox();
  MsgBox(const MsgBox&) = delete;
  MsgBox& operator=(const MsgBox&) = delete;

  // 234 selects the second picture set, anything else the first.
  void SetImages(int32_t background);
  // 1 OK and Yes, 0 No, -1 Cancel, 2 scroll up, 3 scroll down; others change nothing.
  void BtnPos(int button, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // A text's rectangle centred on a point; an empty text gives an entry field's rectangle.
  WinRect TextRect(const char* text, uint8_t font, int32_t centreX, int32_t centreY) const;

  // Runs one box; the edit text (may be null for boxes without an entry field) gives the
  // field's first text and receives what was entered on OK.
  uint8_t ShowMsg(const char* title, const char* text, int16_t type, std::string* edit, uint8_t maxLength);
  // The same with title and text from the message file; an empty title stays empty and the
  // tick counter runs on.
  uint8_t ShowTableMsg(int32_t titleOffset, int32_t textOffset, int16_t type, std::string* edit, uint8_t maxLength);

  Window* window = nullptr;
  int32_t background = kBoxImagesPlain;
  ImagePair scrollUpImages, scrollDownImages, okImages, yesImages, noImages, cancelImages;
  WinRect box;
  WinRect okRect, yesRect, noRect, cancelRect, scrollUpRect, scrollDownRect;
  int32_t scrollWidth = 18, scrollHeight = 18;
  uint8_t titleFont = 3, textFont = 2, editFont = 1;
  WinPoint titleCentre, editCentre;
  int32_t textLeft = 30, textTop = 0;
  int32_t textColumns = 27;
  int32_t textBottom = 0;
  int16_t editWidth = 200;
  int16_t scrollBaseX = 30;
  int16_t titleColour = 149, textColour = 230;
  int16_t scrollPlaced = 0;

 private:
  uint8_t Run(const char* title, const char* text, int16_t type, std::string* edit, uint8_t maxLength);
};

// Rows of the text list between its top and bottom: one less than fit, and 2 when that
// leaves none.
int MsgBoxTextRows(int32_t top, int32_t bottom, int fontHeight);

// A question in the default plain box: the answer (1, 0 or 255). The text is formatted
// (at most 12288 bytes are kept).
uint8_t AskMessage(int16_t type, std::string* edit, const char* title, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

namespace msgbox {
// A one-button notice in the notice box's geometry (what ShowMessage shows).
void ShowNoticeBox(const char* title, const char* text);
// Makes the message boxes the display of notices and fatal texts. Headless runs, where
// nobody answers, write them to the error stream instead.
void Install();
}  // namespace msgbox
