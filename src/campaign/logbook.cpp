/*
 * Runs the open logbook: builds its window and controls, loads or begins the cruise, draws the
 * book and turns mouse and key events into cruise commands. Init must come first; it ends in
 * Redraw, and HandleLogBook then feeds each event to OnCommand until that returns false. The
 * cruise answers by calling back through the LogView methods, which fill the lists and draw them.
 * Two flags govern that drawing: composed_ is false until the book is on the screen, and finalPage
 * shuts off the page once the closed book is shown. Region callbacks have no object of their own
 * and find the logbook through `shown`.
 */
#include "campaign/logbook.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "battle/game_file.h"
#include "battle/game_setup.h"
#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/crew_screen.h"
#include "campaign/calendar.h"
#include "frontend/front_common.h"
#include "frontend/scene_list.h"
#include "frontend/screens.h"
#include "platform/cursor.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/message.h"
#include "services/notice.h"
#include "services/palettes.h"
#include "toolkit/control.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"
#include "toolkit/text_parser.h"

namespace {

constexpr int kPageFont = 2;     // lists, page text, the date
constexpr int kTitleFont = 3;    // ship's name, victory points, the choice captions
constexpr int kCaptionFont = 4;  // the desk's captions
constexpr int kInk = 0;
constexpr int kRuleColour = 213;
constexpr int kCaptionColour = 255;
constexpr int kHoverColour = 194;
constexpr int kNameRoom = 260;  // pixels for the ship's and the captain's names
constexpr int kLogbookPalette = 8;
constexpr int kOkLeft = 450, kOkTop = 454;  // the OK region and its button picture

// Where the date is written: the picture under it is kept to erase the old date.
constexpr int kDateLeft = 351, kDateBottom = 35, kDateWidth = 241, kDateHeight = 20;

// The logbook on the screen, for the regions' hover callbacks.
LOGBOOK_SCR* shown = nullptr;

// Builds a control with a non-throwing new, so that a failed allocation reaches ErrorExit with the
// control's name in the message instead of an exception.
template <typename T, typename... Args>
T* Make(const char* what, Args... args) {
  T* made = new (std::nothrow) T(args...);
  if (!made) ErrorExit(1, "Unable to allocate memory for Logbook %s.\n", what);
  return made;
}

// A text in a font and colour: justified left on its baseline, centred, or right.
enum class Align { kLeft, kCentre, kRight };
void Print(int font, int colour, Align align, int x, int y, const std::string& text) {
  if (text.empty()) return;
  kit::SelectFont(font);
  if (align == Align::kCentre) FontJustify(0, 0);
  else FontJustify(align == Align::kLeft ? -1 : 1, -1);
  platform::SetColor(colour);
  PrintText(text.c_str(), x, y);
}

void Fill(int colour, int x1, int y1, int x2, int y2) {
  platform::SetColor(colour);
  // FillRect takes both x values before both y values, while Fill takes corner by corner; the
  // reordering here keeps callers in the x, y order used elsewhere.
  platform::FillRect({x1, x2, y1, y2});
}

// The captions of the desk under the book.
struct DeskCaption {
  // One region may own several lines: "Save" and "Log" both carry kLogSaveLog, so hovering over it
  // recolours both words.
  uint8_t region;
  const char* text;
  int x, y;
};
constexpr DeskCaption kDeskCaptions[] = {
    {kLogSaveCampaign, "Save", 7, 468}, {kLogSaveLog, "Save", 85, 455},       {kLogSaveLog, "Log", 90, 474},
    {kLogShipStatus, "Ship's", 163, 455}, {kLogShipStatus, "Status", 163, 474}, {kLogQuit, "Quit", 255, 468},
};

// Region 0 stands for all captions. That works because the command ids start at 1, so no region
// can ask for it by accident.
void DrawDeskCaptions(uint8_t region, int colour) {
  for (const DeskCaption& c : kDeskCaptions)
    if (region == 0 || c.region == region) Print(kCaptionFont, colour, Align::kLeft, c.x, c.y, c.text);
}

// Any value other than kChoiceSighting reads as a contact, including 0. Callers therefore test
// that a choice is open before asking for its caption.
const char* AcceptCaption(uint8_t choice) { return choice == kChoiceSighting ? "Approach" : "Offer Battle"; }
const char* DeclineCaption(uint8_t choice) { return choice == kChoiceSighting ? "Sail Away" : "     Flee"; }

// Hover callback of the desk and strip regions: it prints the caption again in the hover colour,
// or in the plain colour when `leaving` is set. The strip's regions overlap and exist even when
// nothing is offered, so the page marks decide whether there is a caption to recolour. Positions
// must match those the captions were first drawn at, or a second copy would appear beside the
// first.
int LogbookRegionCaption(Region* region, int leaving) {
  if (!shown || !shown->cruise) return 1;
  const int colour = leaving ? kCaptionColour : kHoverColour;
  const PageMarks& marks = shown->cruise->marks;
  kit::HiddenCursor hidden;
  switch (region->id) {
    case kLogOk:
      if (marks.okOffered && !shown->finalPage) Print(kTitleFont, colour, Align::kLeft, 451, 468, "OK");
      break;
    case kLogAccept:
      if (marks.choice && !shown->finalPage)
        Print(kTitleFont, colour, Align::kRight, 615, 468, AcceptCaption(marks.choice));
      break;
    case kLogDecline:
      if (marks.choice && !shown->finalPage)
        Print(kTitleFont, colour, Align::kLeft, 335, 468, DeclineCaption(marks.choice));
      break;
    default:
      DrawDeskCaptions(region->id, colour);
      break;
  }
  return 1;
}

// Tells the cursor whether a corner leads anywhere. pageRight is a set of bits, of which just
// kPageRight counts here, while pageLeft is a plain flag. Any id other than kLogPageRight is taken
// as the left corner.
bool CanTurn(int id) {
  if (!shown || !shown->cruise || shown->finalPage) return false;
  const PageMarks& marks = shown->cruise->marks;
  return id == kLogPageRight ? (marks.pageRight & kPageRight) != 0 : marks.pageLeft;
}

int PageTurnCursor(Region* region, int leaving) {
  if (region->id != kLogPageRight && region->id != kLogPageLeft) return 1;
  if (leaving) SetArrowCursor();
  else SetPageTurnCursor(CanTurn(region->id));
  return 1;
}

// Holds the loop until the mouse button is let go, so that one press gives one command. The point
// of release is not used.
void WaitForButtons() {
  WinPoint point;
  WaitForRelease(point);
}

}  // namespace

// Hands back the box's raw answer; QuitAsked reads 1 as save, 0 as leave without saving and
// anything else as stay.
int LogbookDialogue::AskYesNoCancel(const char* title, const std::string& text) {
  MsgBox box(0);
  return box.ShowMsg(title, text.c_str(), kBoxYesNoCancel, nullptr, 0);
}

// `text` goes in as the box's entry and is changed in place. maxLength is narrowed to eight bits,
// so it must lie in 0 to 255: 256 would arrive as 0.
bool LogbookDialogue::AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) {
  MsgBox box(0);
  return box.ShowMsg(title, prompt.c_str(), kBoxEntryOkCancel, &text, static_cast<uint8_t>(maxLength)) == kAnswerYes;
}

// The pointer is kept for the whole life of the logbook, so a caller's dialogue must outlive it.
// Without one, dialogue_ points into this object itself.
LOGBOOK_SCR::LOGBOOK_SCR(LogbookDialogue* dialogue) : dialogue_(dialogue ? dialogue : &ownDialogue_) {}

// The order matters. Callbacks lose `shown` first, and the installed dialogue is withdrawn because
// it may be a member about to die. The lists give up their buffers while they still exist, since
// resetting the window destroys every control. The null tests cover a logbook on which Init was
// not called.
LOGBOOK_SCR::~LOGBOOK_SCR() {
  if (shown == this) shown = nullptr;
  InstallUi(nullptr);
  SetArrowCursor();
  for (ListBox* list : {upper, lower, ships})
    if (list) list->FreeVirtualBuffer();
  window.reset();
}

// Sets up everything the page needs before the cruise may touch it: a cruise calls back into the
// lists while it writes its entry, so the controls must exist by then. During this time composed_
// is still false, so those calls fill the lists without drawing, and the closing Redraw shows the
// result at once.
void LOGBOOK_SCR::Init() {
  if (GameSetup) GameSetup->mode = kModeCampaign;
  // The save dialogue of a campaign asks its questions in the logbook's boxes.
  InstallUi(dialogue_);
  kit::SelectImageLibrary(kScrnLibrary);
  window.reset(new (std::nothrow) Window(0, 0, 639, 479, 1, 160, 0, 3, false));
  if (!window) ErrorExit(1, "Unable to allocate memory for Logbook Window.\n");
  kit::SelectImageLibrary(kScenarioLibrary);
  // The lists' ids 9 to 11 and the text fields' 20 and 21 have no case in OnCommand, so an event
  // on one of them falls to its default and changes nothing.
  upper = Make<ListBox>("upper ListBox", 340, 45, 32, 15, uint8_t{9}, uint8_t{kPageFont}, 0, false, uint16_t{0},
                        uint8_t{0}, false);
  lower = Make<ListBox>("lower ListBox", 340, 270, 32, 9, uint8_t{10}, uint8_t{kPageFont}, 0, false, uint16_t{0},
                        uint8_t{0}, false);
  ships = Make<ListBox>("ship ListBox", 25, 110, 35, 11, uint8_t{11}, uint8_t{kPageFont}, 0, false, uint16_t{3},
                        uint8_t{4}, false);
  for (ListBox* list : {upper, lower, ships}) list->SetDrawMethod(2, false);
  const auto region = [](const char* what, int x1, int y1, int x2, int y2, uint8_t id, int32_t key,
                         Region::Callback callback) {
    return Make<Region>(what, x1, y1, x2, y2, id, key, callback, uint16_t{3});
  };
  Region* saveCampaign = region("Save Campaign Region", 7, 453, 48, 468, kLogSaveCampaign, 0x1F00, LogbookRegionCaption);
  Region* quit = region("Quit Region", 255, 453, 293, 472, kLogQuit, 0x2D00, LogbookRegionCaption);
  Region* saveLog = region("Save Log Region", 85, 441, 126, 478, kLogSaveLog, 0, LogbookRegionCaption);
  Region* status = region("Ship's Status Region", 163, 438, 218, 474, kLogShipStatus, 's', LogbookRegionCaption);
  pageRight = region("Page Right Region", 588, 355, 630, 428, kLogPageRight, 0x4D00, PageTurnCursor);
  pageLeft = region("Page Left Region", 7, 0, 48, 66, kLogPageLeft, 0x4B00, PageTurnCursor);
  scrollUp = Make<Button>("ScrollUp button", 209, 371, 230, 391, uint8_t{kLogScrollUp}, 264, 162, 0,
                          static_cast<Button::Callback>(nullptr), false, uint16_t{3});
  scrollDown = Make<Button>("ScrollDown button", 103, 371, 124, 391, uint8_t{kLogScrollDown}, 251, 149, 0,
                            static_cast<Button::Callback>(nullptr), false, uint16_t{3});
  // Both caption fields start empty in a one-pixel corner. ShowOkButton and ShowChoiceButtons give
  // them their real place and text, and ClearChoice sends them back here.
  acceptText = Make<TextField>("Accept TextField", 0, 0, 1, 1, "", uint8_t{20}, uint8_t{kTitleFont}, 0,
                               uint8_t{kHoverColour}, uint8_t{kCaptionColour}, uint16_t{0});
  declineText = Make<TextField>("Decline TextField", 0, 0, 1, 1, "", uint8_t{21}, uint8_t{kTitleFont}, 0,
                                uint8_t{kHoverColour}, uint8_t{kCaptionColour}, uint16_t{0});
  // The captions are lettered on the black strip; the fields keep nothing of what lies under.
  acceptText->SetDrawMethod(0, false);
  declineText->SetDrawMethod(0, false);
  okRegion = region("OK Region", kOkLeft, kOkTop, 487, 472, kLogOk, 0, LogbookRegionCaption);
  acceptRegion = region("Accept Region", 468, 454, 613, 472, kLogAccept, 0, LogbookRegionCaption);
  declineRegion = region("Decline Region", 335, 454, 467, 472, kLogDecline, 0, LogbookRegionCaption);
  // From here on the window owns the controls, and the members are plain pointers that end with
  // it. A new control must be added to this list as well.
  for (CtrlHeader* c : std::initializer_list<CtrlHeader*>{upper, lower, ships, saveCampaign, saveLog, status, quit,
                                                          pageRight, pageLeft, scrollUp, scrollDown, acceptText,
                                                          declineText, okRegion, acceptRegion, declineRegion})
    window->AddControl(c);

  logMsg.reset(new (std::nothrow) Message("CAMPAIGN"));
  if (!logMsg) ErrorExit(1, "Unable to allocate memory for LogMsg object.\n");
  // The factor 257 is the record spacing of MessageId, so message 13 is read at 3341. The cruise
  // keeps a function that uses logMsg, so logMsg must live longer; it does, being declared before
  // the cruise and so destroyed after it.
  cruise = std::make_unique<Cruise>(*this, [this](int n) { return logMsg->Get(n * 257L); });
  cruise->approachResult = 255;
  shown = this;

  // A result of 1 means that there is no cruise header yet, so the first entry is written.
  // Otherwise the stored cruise is resumed, and its beaten ships must be listed again because the
  // list box starts empty.
  if (LoadCruise() == 1) {
    cruise->FirstEntry();
  } else {
    if (cruise->state.saved == 1) {
      // A saved campaign is sailed on in a working copy: the saved one stays as it was
      // until the player saves again.
      cruise->state.saved = 0;
      cruise->SaveCampaignAs();
    }
    FillBeatenShipList();
    cruise->PutIntoState();
  }
  Redraw();
}

// Reads a campaign's files in the order they are needed. The turn is loaded only if the status or
// the ships are not in memory already, as they are after a battle that left them there;
// GameSettings must then name the file. The roster is needed by new and old cruises alike, but a
// log record is read only when a header was found.
int LOGBOOK_SCR::LoadCruise() {
  if (!Status || !ShipHdr) LoadTurn(GameSettings->fileStem);
  cruise->british = LoadShipRoster(kRosterBritish);
  if (cruise->british.empty()) ErrorExit(1, "Unable to allocate memory for the BRship object!\n");
  const int missing = cruise->LoadHdr(1);
  if (missing == 0) cruise->ReadLogRecord(-2);
  return missing;
}

// Shows the whole book in one step by composing it in an off-screen buffer, used at the start and
// after another screen has covered it. composed_ is false meanwhile, so page calls that arrive do
// not draw to the screen piece by piece. It becomes true only when the book is up and the lists
// have their own buffers back.
void LOGBOOK_SCR::Redraw() {
  kit::HiddenCursor hidden;
  composed_ = false;
  // The lists are composed with the book, not in their own buffers.
  for (ListBox* list : {ships, upper, lower}) list->FreeVirtualBuffer();
  window->SetBlastSize(640, 480);
  window->CreateBlastBuffer();
  window->Load(false);
  // The palette is exchanged between the two fades, so the old picture is not shown in the
  // logbook's colours.
  FadePalette(0, 0, 256, 16);
  SetPalette(kLogbookPalette);
  // Until VBClose all drawing lands in the window's buffer. StripDrawable and ShowFinalPage
  // compare the current buffer with this handle to know that they may draw although composed_ is
  // false.
  platform::VBMakeCurrent(window->BlastHandle());
  // The lists once more, now that none draws through a buffer of its own: the book shows
  // their lines as they stand whatever drew them last.
  for (ListBox* list : {ships, upper, lower}) list->Draw();
  DrawLogbookPage();
  // The closed book goes on last because its picture covers the page just composed.
  if (finalPage) ShowFinalPage();
  platform::VBClose();
  window->Blast(0, -1);
  window->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  for (ListBox* list : {ships, upper, lower}) list->CreateVirtualBuffer();
  composed_ = true;
}

void LOGBOOK_SCR::DrawLogbookPage() {
  kit::HiddenCursor hidden;
  for (const int y : {77, 103, 330, 360}) Fill(kRuleColour, 46, y, 288, y + 1);
  DrawDeskCaptions(0, kCaptionColour);
  // The title may fill its array with no closing zero, so its length is bounded by the array's
  // size.
  const std::string captain = GameSettings ? std::string(GameSettings->title, strnlen(GameSettings->title, sizeof GameSettings->title)) : "";
  // The title and name share one line if they fit in 260 pixels. Otherwise "Captain" moves up from
  // y 52 to 45, and the name, cut to the same width, stands alone at 60.
  if (FontWidth(kPageFont, "Captain " + captain) <= kNameRoom) {
    Print(kPageFont, kInk, Align::kCentre, 168, 52, "Captain " + captain);
  } else {
    Print(kPageFont, kInk, Align::kCentre, 168, 45, "Captain");
    Print(kPageFont, kInk, Align::kCentre, 168, 60, CutToFont(captain, kPageFont, kNameRoom));
  }
  DrawCruiseDate(cruise->date);
  Print(kPageFont, kInk, Align::kCentre, 168, 90, "Ship's Defeated or *Damaged");
  if (ShipHdr && !ShipHdr->ships.empty())
    Print(kTitleFont, kInk, Align::kCentre, 173, 25, CutToFont("USS " + ShipHdr->ships[0].name, kTitleFont, kNameRoom));
  DrawVictoryPoints();
  // OK and the two choices share one strip, so only one kind is drawn, and an offered OK takes
  // precedence.
  if (cruise->marks.okOffered) ShowOkButton(true);
  else ShowChoiceButtons();
}

// Writes a date over whatever date stood there. The first call keeps the pixels under it; every
// later call puts them back before printing, or the old and new letters would mix. The first call
// must therefore come while the page holds no date, which Redraw ensures by loading the picture
// first.
void LOGBOOK_SCR::DrawCruiseDate(const CRUISE_DATE& date) {
  kit::HiddenCursor hidden;
  const platform::Surface target = platform::Target();
  // The strip counts its bottom row: 35 - 20 + 1 = 16, so it covers rows 16 to 35.
  const int top = kDateBottom - kDateHeight + 1;
  // Parts of the strip outside the drawing target are neither read nor written; their saved bytes
  // stay 0.
  const auto inside = [&](int x, int y) { return target.Contains(x, y); };
  if (dateBack_.empty()) {
    dateBack_.assign(static_cast<size_t>(kDateWidth * kDateHeight), 0);
    for (int y = 0; y < kDateHeight; ++y)
      for (int x = 0; x < kDateWidth; ++x)
        if (inside(kDateLeft + x, top + y))
          dateBack_[static_cast<size_t>(y * kDateWidth + x)] = target.Row(top + y)[kDateLeft + x];
  } else {
    for (int y = 0; y < kDateHeight; ++y)
      for (int x = 0; x < kDateWidth; ++x)
        if (inside(kDateLeft + x, top + y))
          target.Row(top + y)[kDateLeft + x] = dateBack_[static_cast<size_t>(y * kDateWidth + x)];
  }
  platform::MoveTo(kDateLeft, kDateBottom);
  Print(kPageFont, kInk, Align::kCentre, 470, 25, FormatDate(date));
}

void LOGBOOK_SCR::DrawVictoryPoints() {
  if (!ShipHdr || ShipHdr->ships.empty()) return;
  Print(kTitleFont, kInk, Align::kCentre, 168, 345, std::to_string(ShipHdr->ships[0].victoryPoints) + " Victory Points");
}

// Records the offer even when nothing may be drawn, so that a later Redraw finds the mark and
// shows the button. The strip is blanked before the picture and the caption go on, which removes
// any choice captions left in it.
void LOGBOOK_SCR::ShowOkButton(bool draw) {
  cruise->marks.okOffered = true;
  if (!draw || finalPage) return;
  kit::HiddenCursor hidden;
  acceptText->SetText(447, 451, 490, 466, "OK");
  FillChoiceStrip();
  // Only the OK region answers in the strip, so the button is painted just there.
  if (StripDrawable()) {
    platform::MoveTo(kOkLeft, kOkTop);
    kit::DisplayPicture(kScrnLibrary, "LOGOK.PCX", kit::kPlaceAtCursor | kit::kKeepPalette);
  }
  acceptText->Draw(false);
}

// Draws the captions of the open choice, if there is one. Each field is sized from its own text by
// GetTextRect, and the accept side starts at 487 for "Approach" but at 461 for the longer "Offer
// Battle", so that both end near the right edge of the strip.
void LOGBOOK_SCR::ShowChoiceButtons() {
  const uint8_t choice = cruise->marks.choice;
  if (!choice || finalPage) return;
  kit::HiddenCursor hidden;
  const char* yes = AcceptCaption(choice);
  const char* no = DeclineCaption(choice);
  const WinRect a = GetTextRect(yes, kTitleFont, choice == kChoiceSighting ? 487 : 461, 451, 0, 0);
  const WinRect d = GetTextRect(no, kTitleFont, 331, 451, 0, 0);
  acceptText->SetText(a.x1, a.y1, a.x2, a.y2, yes);
  declineText->SetText(d.x1, d.y1, d.x2, d.y2, no);
  FillChoiceStrip();
  acceptText->Draw(false);
  declineText->Draw(false);
}

void LOGBOOK_SCR::FillBeatenShipList() {
  for (const CONQUERED_SHIPS& ship : cruise->beaten) AddBeatenShipLine(ship);
}

// OK and the choices belong to the newest entry, so OnCommand ignores them while an earlier page
// is open.
bool LOGBOOK_SCR::OnLastPage() const { return cruise->state.pageShown == cruise->state.logCount; }

// ---- The page's view of the cruise. Until the book is first shown, the page is only
// written; Redraw shows it whole.

void LOGBOOK_SCR::ClearUpper() { upper->Clear(); }
// The lower list is not always drawn again after it is emptied (the next day's entry may have
// no second message): its old lines go from the page at once, and the upper text is put back
// over the strip the two share.
void LOGBOOK_SCR::ClearLower() {
  lower->Clear();
  if (!composed_ || finalPage) return;
  lower->Draw();
  upper->Draw();
}
bool LOGBOOK_SCR::LowerHasLines() const { return lower->Count() > 0; }

// Adds wrapped lines to the list but draws nothing; the cruise calls DrawUpper once the text is
// complete.
void LOGBOOK_SCR::PostUpper(const std::string& text) {
  ParseString(text.c_str(), upper).Parse(kInk, kInk, kInk, nullptr, nullptr);
}

void LOGBOOK_SCR::PostLower(const std::string& text) {
  ParseString(text.c_str(), lower).Parse(kInk, kInk, kInk, nullptr, nullptr);
}

void LOGBOOK_SCR::DrawUpper() {
  if (!composed_ || finalPage) return;
  upper->Draw();
  // The upper list's last rows lie over the lower list's first (the book's hand is taller
  // than the page's fifteen rows were made for): the lower text is drawn over them again.
  if (lower->Count() > 0) lower->Draw();
}

void LOGBOOK_SCR::DrawLower() {
  if (composed_ && !finalPage) lower->Draw();
}

void LOGBOOK_SCR::OfferOk() { ShowOkButton(composed_); }

void LOGBOOK_SCR::ShowChoice(Choice choice) {
  // The mark is set before drawing because ShowChoiceButtons takes its captions from it. If the
  // book is not up yet, Redraw picks the mark up later.
  cruise->marks.choice = choice == Choice::kSighting ? kChoiceSighting : kChoiceContact;
  if (composed_) ShowChoiceButtons();
}

// The second test lets Redraw paint the strip into its buffer, at a time when composed_ is still
// false.
bool LOGBOOK_SCR::StripDrawable() const {
  return !finalPage && (composed_ || platform::VBCurrent() == window->BlastHandle());
}

void LOGBOOK_SCR::FillChoiceStrip() {
  if (!StripDrawable()) return;
  kit::HiddenCursor hidden;
  Fill(0, 327, 452, 616, 472);
}

void LOGBOOK_SCR::DrawDate() {
  if (composed_ && !finalPage) DrawCruiseDate(cruise->date);
}

void LOGBOOK_SCR::DrawEntryDate(const CRUISE_DATE& date) {
  if (composed_ && !finalPage) DrawCruiseDate(date);
}

// Empties only the fields. The pixels stay until FillChoiceStrip blanks them, and marks.choice is
// not touched.
void LOGBOOK_SCR::ClearChoice() {
  acceptText->SetText(0, 0, 1, 1, "");
  declineText->SetText(0, 0, 1, 1, "");
}

// The text goes in as an argument, not as the format, so a percent sign in it prints as it is.
void LOGBOOK_SCR::Notice(const char* title, const std::string& text) { ShowMessage(title, "%s", text.c_str()); }

// Appends one line at the end of the list; an asterisk marks a ship that was damaged but not
// defeated. A damaged 38-gun ship thus reads "*", her name, " - 38 Gun " and her type. Longer
// lines are cut at 159 characters.
void LOGBOOK_SCR::AddBeatenShipLine(const CONQUERED_SHIPS& ship) {
  char line[160];
  std::snprintf(line, sizeof line, "%s%s - %d Gun %s", ship.defeated ? "" : "*", ship.name.c_str(), ship.guns,
                ShipTypeName(ship.type));
  ships->AddItem(line, nullptr, nullptr, nullptr, kInk, kInk, kInk, ships->Count(), 3);
  if (composed_ && !finalPage) ships->Draw();
}

void LOGBOOK_SCR::ShowFinalPage() {
  // Set before the test below, so that a cruise that ends before the book is up still shows the
  // closed book at the next Redraw.
  finalPage = true;
  if (!composed_ && platform::VBCurrent() != window->BlastHandle()) return;
  kit::HiddenCursor hidden;
  platform::MoveTo(0, 0);
  const int result = kit::DisplayPicture(kScrnLibrary, "BOOK.PCX", kit::kPlaceAtCursor | kit::kKeepPalette);
  if (result != 0) ErrorExit(1, "fgi_showpcx() error %d [%s,%d]\n", result, "logbook", __LINE__);
  // The picture has just covered the desk, whose commands still work, so its captions are lettered
  // again.
  DrawDeskCaptions(0, kCaptionColour);
}

// ---- Commands.

bool LOGBOOK_SCR::OnCommand(int id, int key, const WinEvent& event) {
  const bool onBook = !finalPage;
  switch (id) {
    case kLogSaveCampaign:
      SaveCampaign();
      return true;
    case kLogQuit:
      return QuitAsked();
    case kLogSaveLog:
      WriteCruiseReport(*cruise, *dialogue_);
      return true;
    case kLogShipStatus:
      if (!ShipHdr || !Status) return true;
      ShowCrewStatus(kCrewFromLogbook);
      // The status screen has replaced the book, so all of it must be composed afresh.
      Redraw();
      return true;
    case kLogPageRight:
    case kLogPageLeft:
      if (!onBook) return true;
      if (id == kLogPageRight) TurnRight(key);
      else TurnLeft(key);
      // A mouse press leaves the pointer on the corner, so its cursor is set again for the new
      // page before the release is awaited.
      if (key == 0) {
        SetPageTurnCursor(CanTurn(id));
        WaitForButtons();
      }
      return true;
    case kLogScrollUp:
    case kLogScrollDown:
      Scroll(id, key, event);
      return true;
    case kLogOk:
      if (!onBook || !OnLastPage() || !cruise->marks.okOffered) return true;
      // Cleared before the call, because the cruise may offer a new OK from inside Ok(), and
      // clearing it afterwards would lose that offer.
      cruise->marks.okOffered = false;
      if (cruise->Ok()) {
        // The battle is fought on the battle screen from the campaign's game file; the front
        // end comes back to the logbook after it. The press is let go here first: released
        // over the battle screen, it would end the battle's first turn at the End Turn
        // button that lies where OK is.
        if (key == 0) WaitForButtons();
        ScreenManager()->state = kScreenLeave;
        GameSetup->mode = kModeCampaign;
        return false;
      }
      if (key == 0) WaitForButtons();
      return true;
    case kLogAccept:
    case kLogDecline:
      if (!onBook || !OnLastPage() || !cruise->marks.choice) return true;
      declineText->SetText(0, 0, 1, 1, "");
      if (id == kLogAccept) cruise->Accept();
      else cruise->Decline();
      if (key == 0) WaitForButtons();
      return true;
    default:
      return true;
  }
}

void LOGBOOK_SCR::SaveCampaign() {
  cruise->SaveHdr();
  SaveGame();
}

// Returns true to stay and false to leave. Any answer but yes or no stays, and so does a save that
// does not return 1: the working files are deleted further down, so they must not go until the
// wanted save is made.
bool LOGBOOK_SCR::QuitAsked() {
  const uint8_t state = cruise->state.state;
  const char* text = state == stID_CRUISE_OVER || state == stID_CRUISE_LOST
                         ? "Leaving the Campaign.  Do you want to save this Campaign first?"
                         : "Retiring from your campaign adventures.  Do you want to save this Campaign first?";
  const int answer = dialogue_->AskYesNoCancel("Quit Campaign", text);
  if (answer != 1 && answer != 0) return true;
  if (answer == 1) {
    cruise->SaveHdr();
    if (SaveGame() != 1) return true;
  }
  // The working copy goes; a saved copy stays for the campaign screen.
  DeleteBaseFiles();
  ScreenManager()->state = kScreenCampaign;
  return false;
}

// Goes one page forward, or to the newest with key 0x4F00: from page 3 of 5 a plain turn gives 4
// and that key gives 5. Reaching the last page with no battle pending sets the bit for a further
// turn before ShowPage runs. On the last page, another turn calls ShowPage again without changing
// pageShown, provided battlePending is 0.
void LOGBOOK_SCR::TurnRight(int key) {
  CRUISE_STATE& s = cruise->state;
  if (s.pageShown < s.logCount) {
    s.pageShown = key == 0x4F00 ? s.logCount : s.pageShown + 1;
    if (s.pageShown == s.logCount && s.battlePending == 0) cruise->marks.pageRight |= kPageRightToBattle;
    cruise->ShowPage();
  } else if (s.battlePending == 0) {
    cruise->ShowPage();
  }
}

// While battlePending is 1 the reader stands beyond the last page, so a plain turn keeps pageShown
// and leaves the step to ShowPage. Key 0x4700 instead goes to page 1 and must clear the flag
// itself. Otherwise the page number falls by one and stops at 1.
void LOGBOOK_SCR::TurnLeft(int key) {
  CRUISE_STATE& s = cruise->state;
  if (s.battlePending == 1) {
    if (key == 0x4700) {
      s.pageShown = 1;
      s.battlePending = 0;
    }
    cruise->ShowPage();
  } else if (s.pageShown > 1) {
    s.pageShown = key == 0x4700 ? 1 : s.pageShown - 1;
    cruise->ShowPage();
  }
}

// Scrolls the list of beaten ships. The loop gives two keys the same id, so the key tells them
// apart: 0x4900 and 0x5100 are passed to the list, while the others move it one line. A mouse
// press scrolls only if the button's Track returns true.
void LOGBOOK_SCR::Scroll(int id, int key, const WinEvent& event) {
  const bool up = id == kLogScrollUp;
  if (key == 0x4900 || key == 0x5100) {
    ships->HandleKey(key);
  } else if (key != 0) {
    if (up) ships->ScrollUp(1, true);
    else ships->ScrollDown(1, true);
  } else if ((up ? scrollUp : scrollDown)->Track(false)) {
    ships->ScrollByButton(up, event.buttons, 0);
  }
}

// Takes events until a command leaves the logbook. An event on a control uses that control's id;
// the rest are mapped from their keys, and an id of 0 means there is nothing to do.
void HandleLogBook(LOGBOOK_SCR& logbook) {
  for (;;) {
    WinEvent event;
    CtrlHeader* control = logbook.window->GetEvent(event, true, false, true);
    // The volume keys work here; the logbook has nothing of its own on Esc or Space.
    if (PollTakesEvent(control, event, logbook.window.get())) continue;
    int id = 0;
    if (control) {
      id = control->id;
      // OK lies over the inner ends of the two choice buttons: while no OK is offered, a
      // press there is meant for the choice.
      if (id == kLogOk && event.buttons && !logbook.cruise->marks.okOffered && logbook.cruise->marks.choice)
        id = event.x <= logbook.declineRegion->x2 ? kLogDecline : kLogAccept;
    } else {
      switch (event.key) {
        case 0x4800: case 0x4900: id = kLogScrollUp; break;
        case 0x5000: case 0x5100: id = kLogScrollDown; break;
        case 0x4700: id = kLogPageLeft; break;
        case 0x4F00: id = kLogPageRight; break;
        case 0x1900: ScreenShot(); break;
        default: break;
      }
    }
    if (id != 0 && !logbook.OnCommand(id, event.key, event)) return;
  }
}

// ---- Cursors: 16 x 16, '.' shows the screen, 'X' black, 'o' white.

namespace {
using CursorPicture = const char* [16];

// Turns a picture into the two masks of a classic mouse cursor, the 16 screen rows first and the
// 16 cursor rows after them. A screen bit keeps the pixel below, neither bit gives black and a
// cursor bit alone gives white. The leftmost character is the highest bit, so "....XoooX......."
// becomes 0xF07F and 0x0700. Each row must hold 16 characters.
void SetCursorPicture(const CursorPicture& rows, int hotX, int hotY) {
  uint16_t masks[32] = {};
  for (int y = 0; y < 16; ++y) {
    uint16_t screen = 0, cursor = 0;
    for (int x = 0; x < 16; ++x) {
      const uint16_t bit = static_cast<uint16_t>(0x8000u >> x);
      const char c = rows[y][x];
      if (c == '.') screen |= bit;
      if (c == 'o') cursor |= bit;
    }
    masks[y] = screen;
    masks[16 + y] = cursor;
  }
  platform::MouseSetCursor(masks, hotX, hotY);
}

constexpr CursorPicture kPageTurn = {
    "....XXXXX.......", "....XoooX.......", "....XoooX.......", "....XoooX.......",
    "XXXXXoooXXXXX...", "XoooooooooooX...", "XoooooooooooX...", "XoooooooooooX...",
    "XXXXXoooXXXXX...", "....XoooX.......", "....XoooX.......", "....XoooX.......",
    "....XXXXX.......", "................", "................", "................",
};
constexpr CursorPicture kNoEntry = {
    "....XXXXX.......", "..XXoooooXX.....", ".XooXXXXXooX....", ".XoX.....XoX....",
    "XoX.....XooX....", "XoX....XooXX....", "XoX...XooX.X....", "XoX..XooX..X....",
    "XoX.XooX...X....", "XoXXooX...XoX...", ".XooX.....XoX...", ".XooXXXXXooX....",
    "..XXoooooXX.....", "....XXXXX.......", "................", "................",
};
}  // namespace

// The hot spot (6, 6) is the middle of the cross, which spans columns and rows 0 to 12. Both
// pictures share it, so switching between them does not shift the point.
void SetPageTurnCursor(bool canTurn) { SetCursorPicture(canTurn ? kPageTurn : kNoEntry, 6, 6); }

// Joins the platform's two arrow masks into the single array that MouseSetCursor takes, with the
// hot spot at the top left corner.
void SetArrowCursor() {
  const platform::CursorShape arrow = platform::DefaultArrow();
  uint16_t masks[32];
  for (int i = 0; i < 16; ++i) {
    masks[i] = arrow.screenMask[static_cast<size_t>(i)];
    masks[16 + i] = arrow.cursorMask[static_cast<size_t>(i)];
  }
  platform::MouseSetCursor(masks, 0, 0);
}
