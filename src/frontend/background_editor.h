#pragma once
// The scenario background editor: a modal writing desk over the builder that shows the
// background text word-wrapped with a caret, takes typing, Backspace, Del and the caret keys,
// scrolls by two buttons, and ends with Record (the text goes back) or Cancel (after asking).
#include <cstdint>
#include <memory>
#include <string>

#include "frontend/background_text.h"

class Window;
class Button;
class Region;

class BACKGROUND_EDITOR {
 public:
  BACKGROUND_EDITOR() = default;
  ~BACKGROUND_EDITOR();
  BACKGROUND_EDITOR(const BACKGROUND_EDITOR&) = delete;
  BACKGROUND_EDITOR& operator=(const BACKGROUND_EDITOR&) = delete;

  void Init();
  // Edits a copy of `text`; 1 when Record handed back a text that is not empty, 0 otherwise
  // (Record of an empty text empties `text`; Cancel leaves it alone).
  int Handle(std::string& text);

  static constexpr int kAreaLeft = 54, kAreaTop = 88, kAreaRight = 395, kAreaBottom = 308;
  static constexpr int kAreaWidth = 342, kAreaHeight = 221;
  static constexpr int kEditorLibrary = 5;  // "SCENARIO"
  static constexpr int kEditorFont = 2;

  const BackgroundText& Text() const { return *text_; }

 private:
  void Show();
  void DrawText();
  void DrawCaret();
  void PointerHome();

  std::unique_ptr<BackgroundText> text_;
  Window* window_ = nullptr;
  Button* scrollUp_ = nullptr;
  Button* scrollDown_ = nullptr;
  int savedLibrary_ = 0;
  int savedFont_ = 0;
  int lineHeight_ = 1;
};

// The hover callbacks of the editor's captions and text area.
int EditorCaptionHover(Region* region, int leaving);
int EditorAreaHover(Region* region, int leaving);
