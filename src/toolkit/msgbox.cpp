/*
 * Shows a modal box with a title, wrapped text, buttons and, for some types, an entry field, and
 * returns the user's answer. A constructor and BtnPos fix the layout, then Run builds a window of
 * controls from it, shows it and loops over events until a button or key settles the answer.
 * ShowMsg and ShowTableMsg are two ways into Run, and AskMessage and ShowNoticeBox make a box for
 * a single use. Install connects the boxes to the notice and fatal-error services, with the error
 * stream as the fallback for notices.
 */
#include "toolkit/msgbox.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/sound_timer.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/notice.h"
#include "toolkit/text_parser.h"
#include "toolkit/button.h"
#include "toolkit/edit_text.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"
#include "toolkit/list_box.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {

constexpr uint8_t kTransparentColours[] = {214, 215, 246};
constexpr uint8_t kTitleHighlight = 75, kTitleNormal = 150;
constexpr uint8_t kEditHighlight = 0, kEditNormal = 150;
constexpr const char* kDefaultTitle = "Debug Message";

// The text list and its wrapped lines.
std::unique_ptr<ListBox> MakeTextList(const MsgBox& box, const char* text, int& lines) {
  // The spacing of 4 given to the list must agree with the font height + 4 in MsgBoxTextRows, or
  // the rows would not fit the space they were counted for.
  const int rows = MsgBoxTextRows(box.textTop, box.textBottom, kit::FontHeight(box.textFont));
  auto list = std::make_unique<ListBox>(box.textLeft, box.textTop, box.textColumns, rows, kIdText, box.textFont, 0,
                                        false, kFlagOn | kFlagEnabled, 4, false);
  // All three colours are equal, so the selected line looks like the others and the list reads as
  // plain text.
  const auto colour = static_cast<uint32_t>(box.textColour);
  lines = ParseString(text, list.get()).Parse(colour, colour, colour, nullptr, nullptr);
  return list;
}

Button* MakeButton(const WinRect& r, uint8_t id, const ImagePair& images, int32_t hotkey) {
  return new Button(r.x1, r.y1, r.x2, r.y2, id, images.up, images.pressed, hotkey, nullptr, false,
                    kFlagOn | kFlagEnabled);
}

}  // namespace

int MsgBoxTextRows(int32_t top, int32_t bottom, int fontHeight) {
  // One row fewer than fits is used: from 70 to 254 with a 12-pixel font, 184 / 16 - 1 = 10 rows.
  // When the result falls below 1, the answer is 2. The added 4 also keeps the divisor above zero
  // for an unknown font, whose height is 0.
  const int rows = (bottom - top) / (fontHeight + 4) - 1;
  return rows < 1 ? 2 : rows;
}

MsgBox::MsgBox(uint8_t tall) {
  SetImages(kBoxImagesPlain);
  box = {135, 66, 417, 444};
  // 141 is half the box's width of 417 - 135 = 282, counted from its own left edge.
  titleCentre = {141, 30};
  editCentre = {141, tall ? 339 : 280};
  editWidth = 200;
  okRect = {48, 339, 133, 367};
  yesRect = {98, 305, 183, 333};
  // The same place as the OK button, which is possible because Run never puts OK and No into one
  // box.
  noRect = {48, 339, 133, 367};
  cancelRect = {150, 339, 235, 367};
  textLeft = 30;
  textTop = kit::FontHeight(titleFont) + 54;
  textBottom = (tall ? 335 : 266) - kit::FontHeight(editFont);
}

MsgBox::MsgBox(int32_t imageSet, int32_t titleX, int32_t titleY, int32_t editX, int32_t editY, int32_t boxX1,
               int32_t boxY1, int32_t boxX2, int32_t boxY2, int16_t titleInk, int16_t textInk, int16_t fieldWidth)
    : editWidth(fieldWidth), titleColour(titleInk), textColour(textInk) {
  // Unlike the other constructor, this one assigns no button places; the caller sets them with
  // BtnPos before showing the box, as ShowNoticeBox does.
  SetImages(imageSet);
  box = {boxX1, boxY1, boxX2, boxY2};
  titleCentre = {titleX, titleY};
  editCentre = {editX, editY};
  textLeft = 30;
  // With titleY = 30 and editY = 280 these two lines give the same text area as the small standard
  // box: font height + 54, and 266 less the font height.
  textTop = kit::FontHeight(titleFont) + titleY + 24;
  textBottom = editY - kit::FontHeight(editFont) - 14;
}

MsgBox::~MsgBox() {
  delete window;
  window = nullptr;
}

void MsgBox::SetImages(int32_t picture) {
  background = picture;
  // Any picture other than kBoxImagesSecond gets the plain button set.
  if (picture == kBoxImagesSecond) {
    scrollUpImages = {282, 258}, scrollDownImages = {93, 67}, okImages = {189, 166};
    yesImages = {334, 308}, noImages = {142, 119}, cancelImages = {41, 0};
  } else {
    scrollUpImages = {270, 248}, scrollDownImages = {80, 55}, okImages = {179, 154};
    yesImages = {322, 295}, noImages = {132, 107}, cancelImages = {28, 14};
  }
}

void MsgBox::BtnPos(int button, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const WinRect r{left, top, right, bottom};
  switch (button) {
    // OK and Yes share one number, since both stand for agreement and do not appear together.
    case 1: okRect = yesRect = r; break;
    case 0: noRect = r; break;
    case -1: cancelRect = r; break;
    // Placing either scroll button sets scrollPlaced, and Run then works out neither of them, so a
    // caller has to place both.
    case 2: scrollUpRect = r, scrollPlaced = 1; break;
    case 3: scrollDownRect = r, scrollPlaced = 1; break;
    default: break;
  }
}

WinRect MsgBox::TextRect(const char* text, uint8_t font, int32_t cx, int32_t cy) const {
  // Measuring needs the font to be selected, so the one in use is noted here and put back before
  // the return.
  const int before = FontCurrent();
  kit::SelectFont(font);
  WinRect r;
  if (text && *text) {
    const int count = static_cast<int>(std::strlen(text));
    const int w = std::min(FontStringWidth(text, count), 640);
    const int h = FontStringHeight(text, count);
    r.x1 = cx - w / 2, r.y1 = cy - h / 2;
    r.x2 = r.x1 + w, r.y2 = r.y1 + h;
  } else {
    // Without text the rectangle is that of an entry field: editWidth wide and one "W" plus 8
    // pixels high. With cx = 141 and editWidth = 200 it runs from 41 to 241.
    const int h = FontStringHeight("W", 1) + 8;
    r.x1 = cx - editWidth / 2, r.x2 = cx + editWidth / 2;
    r.y1 = cy - h / 2, r.y2 = cy + h / 2;
  }
  FontSelect(before);
  return r;
}

uint8_t MsgBox::ShowMsg(const char* title, const char* text, int16_t type, std::string* edit, uint8_t maxLength) {
  // The tick counter stands still while the box is open (one already paused stays so).
  struct PausedTicks {
    platform::SoundTimer& ticks = platform::TheSoundTimer();
    const bool pausedHere = ticks.Running() && !ticks.Paused();
    PausedTicks() {
      if (pausedHere) ticks.Pause();
    }
    ~PausedTicks() {
      if (pausedHere) ticks.Resume();
    }
  } paused;
  // The result is worked out before `paused` is destroyed, so the ticks resume once the window is
  // gone.
  return Run(title && *title ? title : kDefaultTitle, text, type, edit, maxLength);
}

uint8_t MsgBox::ShowTableMsg(int32_t titleOffset, int32_t textOffset, int16_t type, std::string* edit,
                             uint8_t maxLength) {
  // Goes to Run directly, so the ticks are not paused and an empty title gets no default. Without
  // a message file both texts are empty.
  const std::string title = MsgFile ? MsgFile->Get(titleOffset) : std::string();
  const std::string text = MsgFile ? MsgFile->Get(textOffset) : std::string();
  return Run(title.c_str(), text.c_str(), type, edit, maxLength);
}

uint8_t MsgBox::Run(const char* title, const char* text, int16_t type, std::string* edit, uint8_t maxLength) {
  // However the box ends, its window goes (putting back what it covered) and the image
  // library chosen before is chosen again.
  struct TakeDown {
    MsgBox& box;
    const int libraryBefore = kit::CurrentImageLibrary();
    ~TakeDown() {
      delete box.window;
      box.window = nullptr;
      kit::SelectImageLibrary(libraryBefore);
    }
  } takeDown{*this};
  // Has to follow takeDown, which reads the current library when it is made; the other way round
  // it would restore the message-box library.
  kit::SelectImageLibrary(kMsgBoxLibrary);

  delete window;
  window = new Window(box.x1, box.y1, box.x2, box.y2, kIdBox, background, 0, kFlagOn, true);
  // These two flags steer the rest: hasEdit decides whether keys go to the field, hasCancel
  // whether Esc closes the box.
  const bool hasEdit = type == kBoxOkEntry || type == kBoxEntryOkCancel;
  const bool hasCancel = type == kBoxYesNoCancel || type == kBoxEntryOkCancel;
  EditText* field = nullptr;

  if (type == kBoxOk || hasEdit) {
    window->AddControl(MakeButton(okRect, kIdOk, okImages, 0));
    if (hasEdit) {
      // The empty text makes TextRect return the size of an entry field.
      const WinRect r = TextRect("", editFont, editCentre.x, editCentre.y);
      field = new EditText(r.x1, r.y1, r.x2, r.y2, edit ? edit->c_str() : "", maxLength, kIdEdit, editFont, 0,
                           kEditHighlight, kEditNormal, kFlagOn | kFlagEnabled);
      window->AddControl(field);
    }
    if (type == kBoxEntryOkCancel) window->AddControl(MakeButton(cancelRect, kIdCancel, cancelImages, keys::kAltC));
  } else if (type == kBoxYesNoCancel) {
    window->AddControl(MakeButton(yesRect, kIdYes, yesImages, keys::kAltY));
    window->AddControl(MakeButton(noRect, kIdNo, noImages, keys::kAltN));
    window->AddControl(MakeButton(cancelRect, kIdCancel, cancelImages, keys::kAltC));
  }

  const WinRect titleRect = TextRect(title, titleFont, titleCentre.x, titleCentre.y);
  auto* caption = new TextField(titleRect.x1, titleRect.y1, titleRect.x2, titleRect.y2, title, kIdTitle, titleFont,
                                0, kTitleHighlight, kTitleNormal, kFlagOn);
  caption->SetDrawMethod(kDrawBackground, true);
  caption->highlightColour = static_cast<uint8_t>(titleColour);  // the caption is drawn lit
  window->AddControl(caption);

  int lines = 0;
  std::unique_ptr<ListBox> list = MakeTextList(*this, text, lines);
  // More lines than rows call for scroll buttons, which need space taken from the text.
  const bool scrolls = lines > list->display;
  if (scrolls) {
    if (!scrollPlaced) {
      // The buttons go side by side under the shortened text, Down on the left. With scrollBaseX =
      // 0 and scrollWidth = 40, Down spans 5 to 45 and Up 52 to 92. BtnPos sets scrollPlaced, so
      // showing the same box again does not shorten the text a second time.
      textBottom -= scrollHeight;
      const int32_t downLeft = scrollBaseX + 5, upLeft = downLeft + scrollWidth + 7;
      BtnPos(3, downLeft, textBottom, downLeft + scrollWidth, textBottom + scrollHeight);
      BtnPos(2, upLeft, textBottom, upLeft + scrollWidth, textBottom + scrollHeight);
      // The lower textBottom means fewer rows, so the list is built again; the assignment frees
      // the first one.
      list = MakeTextList(*this, text, lines);
    }
    window->AddControl(MakeButton(scrollUpRect, kIdScrollUp, scrollUpImages, 0));
    window->AddControl(MakeButton(scrollDownRect, kIdScrollDown, scrollDownImages, 0));
  }
  // The window holds the list from AddControl on, so the unique_ptr must let go of it; textList
  // remains for scrolling.
  ListBox* textList = list.release();
  textList->SetDrawMethod(kDrawBackground, true);
  window->AddControl(textList);
  window->SetBackgroundPos(box.x1, box.y1);
  window->SetBlastSize(platform::kScreenWidth, platform::kScreenHeight);

  // These colours are transparent just while the window is loaded and blasted; the second loop
  // ends that before the event loop starts.
  for (uint8_t c : kTransparentColours) platform::SetTransparent(c, true);
  window->CreateBlastBuffer();
  window->Load(false);
  window->Blast(1, -1);
  window->FreeBlastBuffer();
  for (uint8_t c : kTransparentColours) platform::SetTransparent(c, false);

  // The result is used without a null check, so `state` may name a button only if this box has it.
  // The tests on type and scrolls below see to that for plain keys.
  auto buttonAt = [&](uint8_t id) { return static_cast<Button*>(window->FindById(id)); };
  auto accept = [&]() {
    // Runs only on acceptance, so a cancelled box leaves the caller's string as it was.
    if (edit && field) *edit = std::string(field->Text());
  };
  uint8_t answer = 0;
  bool done = false;
  while (!done) {
    WinEvent event;
    CtrlHeader* hit = window->GetEvent(event, true, false, false);
    const bool fromKeyboard = event.key != 0;
    int state = 0;
    // A control that GetEvent reports comes first; the keys below are shortcuts for the case that
    // it reports none.
    if (hit) {
      state = hit->id;
    } else if (event.key == keys::kEsc && hasCancel) {
      answer = kAnswerCancel;
      // Enter answers yes at once, also in a yes/no box. With an entry field it goes on to kIdEdit
      // instead, where the text is checked first.
      break;
    } else if (event.key == keys::kEnter && !hasEdit) {
      answer = kAnswerYes;
      // The letters count only in a yes/no box, because with an entry field they are text to be
      // typed.
      break;
    } else if (event.key == 'y' && type == kBoxYesNoCancel) {
      state = kIdYes;
    } else if (event.key == 'n' && type == kBoxYesNoCancel) {
      state = kIdNo;
    } else if ((event.key == keys::kUp || event.key == keys::kPgUp) && scrolls) {
      state = kIdScrollUp;
    } else if ((event.key == keys::kDown || event.key == keys::kPgDn) && scrolls) {
      state = kIdScrollDown;
    } else if (event.key != 0 && hasEdit) {
      state = kIdEdit;
    }

    switch (state) {
      case 0:
        if (field && event.key != 0) field->HandleKey(event.key);
        break;
      case kIdOk:
        if (buttonAt(kIdOk)->Track(fromKeyboard)) {
          // This break leaves just the switch: OK with an empty field is not accepted and the box
          // stays open.
          if (field && field->length == 0) break;
          accept();
          answer = kAnswerYes;
          done = true;
        }
        break;
      case kIdScrollUp:
      case kIdScrollDown: {
        if (!buttonAt(static_cast<uint8_t>(state))->Track(fromKeyboard)) break;
        // The event's own button and key decide the distance: a line for the left button or an
        // arrow key, a page for the right button or a page key.
        textList->ScrollByButton(state == kIdScrollUp, event.buttons, event.key);
        break;
      }
      case kIdYes:
        // Track stands first so that it runs for the letter key too, though 'y' then counts
        // whatever it returns.
        if (buttonAt(kIdYes)->Track(fromKeyboard) || event.key == 'y') answer = kAnswerYes, done = true;
        break;
      case kIdNo:
        if (buttonAt(kIdNo)->Track(fromKeyboard) || event.key == 'n') answer = kAnswerNo, done = true;
        break;
      case kIdCancel:
        if (buttonAt(kIdCancel)->Track(fromKeyboard)) answer = kAnswerCancel, done = true;
        break;
      case kIdEdit:
        if (!field) break;
        if (!fromKeyboard) {
          field->Click(false);
        } else if (event.key == keys::kEnter) {
          if (field->length > 0) {
            accept();
            answer = kAnswerYes;
            done = true;
          }
        } else {
          field->HandleKey(event.key);
        }
        break;
      default:
        break;
    }
  }

  return answer;
}

uint8_t AskMessage(int16_t type, std::string* edit, const char* title, const char* format, ...) {
  std::vector<char> text(notice::kTextRoom);
  va_list args;
  va_start(args, format);
  // Text longer than the buffer is cut off, and the closing zero is kept within kTextRoom.
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  const int libraryBefore = kit::CurrentImageLibrary();
  MsgBox box(0);
  // An entry is limited to 20 characters here; `edit` may be null when none is wanted.
  const uint8_t answer = box.ShowMsg(title, text.data(), type, edit, 20);
  kit::SelectImageLibrary(libraryBefore);
  return answer;
}

namespace msgbox {

void ShowNoticeBox(const char* title, const char* text) {
  const int libraryBefore = kit::CurrentImageLibrary();
  MsgBox box(kBoxImagesPlain, 141, 30, 141, 280, 135, 66, 417, 444, 149, 230, 10);
  // Places OK, which this constructor leaves to its caller.
  box.BtnPos(1, 48, 339, 133, 367);
  std::string edit;
  // A kBoxOk box has no entry field, so `edit` stays empty and the answer is not needed.
  box.ShowMsg(title, text, kBoxOk, &edit, 20);
  kit::SelectImageLibrary(libraryBefore);
}

namespace {
// A box needs the screen, the fonts and the message-box pictures; a failure early in the
// start-up comes before them.
bool BoxesCanBeShown() {
  // The count must exceed kMsgBoxLibrary because that value is used as an index in Run.
  return theSystem && theSystem->images && theSystem->fonts && theSystem->images->count > kMsgBoxLibrary &&
         platform::ScreenIsOpen();
}

void ShowNotice(const char* title, const char* text) {
  if (platform::IsHeadless() || !BoxesCanBeShown()) {
    std::fprintf(stderr, "%s: %s\n", title && *title ? title : kDefaultTitle, text ? text : "");
    return;
  }
  ShowNoticeBox(title, text);
}

void ShowFatal(const char* title, const char* text) {
  // Headless, the fatal text has already gone to the error stream and nobody would answer.
  if (platform::IsHeadless() || !BoxesCanBeShown()) return;
  ShowNoticeBox(title, text);
}
}  // namespace

void Install() {
  // Until this has run, neither service calls the two functions above.
  notice::SetShowHook(ShowNotice);
  fatal::SetFatalNotice(ShowFatal);
}

}  // namespace msgbox
