/*
 * Runs a modal text window: Handle turns keys and scroll buttons into calls on the text model and
 * repaints the paper when a call reports a change. The model owns the characters, the wrapping and
 * the caret; the code here measures text for it and paints what it holds. Init has to come before
 * Handle, because the window and the model do not exist until then. The caller's string is written
 * back on Record alone, and the destructor closes the window and puts back the image library and
 * font that Init saved.
 */
#include "frontend/background_editor.h"

#include <string>

#include "battlescreen/cursors.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/library.h"
#include "services/palettes.h"
#include "services/palette_tables.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {

constexpr int32_t kWindowPicture = 78;
constexpr int kWindowX1 = 50, kWindowY1 = 50, kWindowX2 = 399, kWindowY2 = 337;
constexpr uint8_t kEdScrollUp = 1, kEdScrollDown = 2, kEdCancel = 3, kEdRecord = 4, kEdArea = 5;
// Extended keys carry their scan code in the high byte and 0 in the low one, which keeps them
// clear of the characters 0x20 to 0x7E that go to Type.
constexpr int kAltP = 0x1900, kAltC = 0x2E00, kAltR = 0x1300;
constexpr int kBackspace = 8, kEnter = 13, kDel = 0x5300, kHome = 0x4700, kEnd = 0x4F00, kLeft = 0x4B00,
              kRight = 0x4D00, kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600;
constexpr int kPaperColour = 255, kInkColour = 0, kCaretColour = colour::kHoverInk;
constexpr int kCaptionColour = 255, kCaptionLit = 192;
constexpr int kPointerY = 327;

// Only the bytes the fonts have take room or ink: a background read from a file may hold
// colour escapes or bytes from other code pages.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) out += c;
  return out;
}

// Measures the same filtered string that DrawText prints, so wrapping and caret places match the
// screen; a byte the filter drops adds no width. The text model calls this through its width
// function.
int TextWidth(std::string_view text) {
  const std::string shown = Printable(text);
  return FontStringWidth(shown.data(), static_cast<int>(shown.size()));
}

// Repaints one caption at the place and justification Show gave it, so both sets of coordinates
// must change together. Font 4 stays selected afterwards, which is why the hover callback selects
// the editor font again.
void Caption(uint8_t id, int colour) {
  kit::HiddenCursor hidden;
  kit::SelectFont(4);
  platform::SetColor(colour);
  if (id == kEdCancel) {
    FontJustify(-1, 0);
    PrintText("Cancel", 130, 324);
  } else {
    FontJustify(1, 0);
    PrintText("Record", 365, 324);
  }
}

}  // namespace

int EditorCaptionHover(Region* region, int leaving) {
  if (region->id == kEdCancel || region->id == kEdRecord) Caption(region->id, leaving ? kCaptionColour : kCaptionLit);
  SetBattleCursor(BattleCursor::kArrow);
  kit::SelectFont(BACKGROUND_EDITOR::kEditorFont);
  return 1;
}

int EditorAreaHover(Region* region, int leaving) {
  if (region->id != kEdArea) return 1;
  SetBattleCursor(leaving ? BattleCursor::kArrow : BattleCursor::kShipsWheel);
  return 1;
}

BACKGROUND_EDITOR::~BACKGROUND_EDITOR() {
  delete window_;
  DimPalette(1, 0, 250);
  kit::SelectImageLibrary(savedLibrary_);
  kit::SelectFont(savedFont_);
}

void BACKGROUND_EDITOR::Init() {
  savedLibrary_ = kit::CurrentImageLibrary();
  savedFont_ = theSystem && theSystem->fonts ? theSystem->fonts->current : 0;
  kit::SelectImageLibrary(kEditorLibrary);
  window_ = new Window(kWindowX1, kWindowY1, kWindowX2, kWindowY2, 1, kWindowPicture, 0, 1, true);
  if (!window_) ErrorExit(1, "Unable to new Window for Editor!\n");
  scrollUp_ = new Button(29, 264, 48, 283, kEdScrollUp, 242, 140, 0, nullptr, false, 3);
  scrollDown_ = new Button(5, 264, 24, 283, kEdScrollDown, 230, 128, 0, nullptr, false, 3);
  window_->AddControl(scrollUp_);
  window_->AddControl(scrollDown_);
  // Control coordinates count from the window's corner, while captions use screen ones: this
  // region starts at 80, plus the window's 50 gives 130, where "Cancel" is printed.
  window_->AddControl(new Region(80, 264, 140, 284, kEdCancel, kAltC, EditorCaptionHover, 3));
  window_->AddControl(new Region(245, 264, 315, 284, kEdRecord, kAltR, EditorCaptionHover, 3));
  // Spans the whole window and serves the pointer shape; Handle has no branch for its id, so a
  // press here edits nothing.
  window_->AddControl(new Region(0, 0, 349, 287, kEdArea, 0, EditorAreaHover, 3));
  lineHeight_ = kit::FontHeight(kEditorFont);
  // The height is a divisor on the next line, so it must not be 0. A 10 pixel font, for example,
  // gives 221 / 10 = 22 rows.
  if (lineHeight_ <= 0) lineHeight_ = 1;
  text_ = std::make_unique<BackgroundText>(TextWidth, kAreaHeight / lineHeight_, lineHeight_);
  Show();
  kit::SelectFont(kEditorFont);
}

void BACKGROUND_EDITOR::Show() {
  window_->SetBackgroundPos(kWindowX1, kWindowY1);
  window_->SetBlastSize(platform::kScreenWidth, platform::kScreenHeight);
  window_->CreateBlastBuffer();
  window_->Load(false);
  const int before = platform::VBCurrent();
  // From here drawing goes to the window's buffer, so the captions reach the screen together with
  // the window in Blast. The former drawing target is restored before that copy, and the buffer is
  // freed after it.
  platform::VBMakeCurrent(window_->BlastHandle());
  kit::SelectFont(4);
  platform::SetColor(kCaptionColour);
  FontJustify(0, 0);
  PrintOutlinedText("Scenario Background Editor", 224, 68, 0);
  FontJustify(-1, 0);
  PrintOutlinedText("Cancel", 130, 324, 0);
  FontJustify(1, 0);
  PrintOutlinedText("Record", 365, 324, 0);
  if (before != platform::kScreenHandle) platform::VBMakeCurrent(before);
  else platform::VBClose();
  {
    kit::HiddenCursor hidden;
    DimPalette(0, 0, 250);
    window_->Blast(0, -1);
  }
  window_->FreeBlastBuffer();
  DrawCaret();
}

// Adds the caret without erasing the old one; DrawText clears the paper first and calls this last.
// With 10 pixel lines and caretY 20 the bar runs from 88 + 20 + 1 = 109 down to 118.
void BACKGROUND_EDITOR::DrawCaret() {
  kit::HiddenCursor hidden;
  platform::SetColor(kCaretColour);
  const int x = kAreaLeft + text_->caretX + 1;
  const int y = kAreaTop + text_->caretY + 1;
  platform::FillRect(platform::Rect{x, x + 1, y, kAreaTop + text_->caretY + lineHeight_});
}

void BACKGROUND_EDITOR::DrawText() {
  kit::HiddenCursor hidden;
  // The paper is cleared and the lines drawn inside the area only, so a long last line of a
  // loaded text never runs over the window's frame.
  const platform::Rect clip = platform::GetClip();
  platform::SetClip(platform::Rect{kAreaLeft, kAreaLeft + kAreaWidth - 1, kAreaTop, kAreaBottom});
  platform::SetColor(kPaperColour);
  platform::FillRect(platform::Rect{kAreaLeft, kAreaLeft + kAreaWidth - 1, kAreaTop, kAreaBottom});
  kit::SelectFont(kEditorFont);
  platform::SetColor(kInkColour);
  FontJustify(-1, -1);
  for (int i = text_->firstLine; i < text_->LineCount() && i < text_->firstLine + text_->rows; ++i) {
    const std::string line = Printable(text_->LineText(i));
    if (line.empty()) continue;
    // y is the bottom pixel row of the display line: with 10 pixel lines, the third line in view
    // prints at 88 + 20 + 9 = 117.
    platform::MoveTo(kAreaLeft + 2, kAreaTop + (i - text_->firstLine) * lineHeight_ + lineHeight_ - 1);
    FontPrintClipped(line.data(), static_cast<int>(line.size()));
  }
  platform::SetClip(clip);
  DrawCaret();
}

void BACKGROUND_EDITOR::PointerHome() { platform::MouseMove(kAreaLeft + kAreaWidth / 2, kPointerY); }

int BACKGROUND_EDITOR::Handle(std::string& callerText) {
  if (!callerText.empty()) text_->Load(callerText);
  DrawText();
  PointerHome();
  for (;;) {
    WinEvent event;
    CtrlHeader* hit = window_->GetEvent(event, true, false, false);
    const int id = hit ? hit->id : 0;
    bool changed = false;
    if (id == kEdScrollUp || id == kEdScrollDown) {
      Button* button = id == kEdScrollUp ? scrollUp_ : scrollDown_;
      if (button->Track(event.key != 0)) changed = id == kEdScrollUp ? text_->ScrollUp() : text_->ScrollDown();
    } else if (id == kEdCancel) {
      SetBattleCursor(BattleCursor::kArrow);
      // Waits out the press so that its release does not reach the question box.
      WinPoint released;
      WaitForRelease(released);
      const uint8_t answer = AskMessage(kBoxYesNoCancel, nullptr, "Cancel Editor",
                                        "Do you really want to exit the Editor (Any changes will be discarded)?");
      PointerHome();
      if (answer == kAnswerYes) return 0;
      kit::SelectFont(kEditorFont);
    } else if (id == kEdRecord) {
      WinPoint released;
      WaitForRelease(released);
      callerText = text_->Text();
      return callerText.empty() ? 0 : 1;
    } else if (id == 0) {
      switch (event.key) {
        case kAltP: ScreenShot(); break;
        case kBackspace: changed = text_->Backspace(); break;
        case kDel: changed = text_->Delete(); break;
        case kHome: text_->Home(), changed = true; break;
        case kEnd: text_->End(), changed = true; break;
        case kLeft: changed = text_->Left(); break;
        case kRight: changed = text_->Right(); break;
        case kCtrlPgUp: text_->Top(), changed = true; break;
        case kCtrlPgDn: text_->Bottom(), changed = true; break;
        default:
          // The range test sees the full key code; casting first would cut an extended key down to
          // its low byte.
          if (event.key == kEnter || (event.key >= 0x20 && event.key <= 0x7E))
            changed = text_->Type(static_cast<char>(event.key));
          break;
      }
    }
    if (changed) DrawText();
  }
}
