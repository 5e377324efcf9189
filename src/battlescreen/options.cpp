/*
 * Runs the options dialog as a modal loop: HandleOptions creates the box, Run composes the window
 * off-screen, shows it and handles events until OK. Each choice is written to GameSettings at
 * once, so OK closes the dialog and there is nothing to save or undo. Sliders work through
 * hovering: the region under the pointer is remembered in dragged_, and the loop turns a held
 * button into volume changes. The hover callback is a plain function and finds the running box
 * through Dialog.
 */
#include "battlescreen/options.h"

#include <algorithm>

#include "battlescreen/options_dialog.h"
#include "battlescreen/side_screen_hooks.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/globals.h"
#include "services/palette_tables.h"
#include "services/palettes.h"
#include "toolkit/button.h"
#include "toolkit/key_routing.h"
#include "toolkit/kit.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

namespace {

constexpr int kAltP = 0x1900;
constexpr int kSliderX = 300, kSliderWidth = 63, kSliderHeight = 12;
constexpr int kMusicRow = 185, kOrdersRow = 230, kCombatRow = 245;
constexpr uint8_t kMarked = colour::kMarkInk, kHover = 11, kNormal = 0;

// Ids of the dialog's controls.
enum : uint8_t {
  // The S, M and F ids must stay consecutive and in this order, since the setting is added to the
  // first id to find a field and taken back by subtraction. The slider ids are tested as a range.
  // Numbers 67 to 72 belong to the separators in kFields.
  kOk = 1, kTitle = 2, kGridLabel = 4, kScrollLabel = 5, kAssignLabel = 6,
  kMusicLabel = 53, kMidi = 54, kDigital = 55, kEffectsLabel = 56, kOrders = 57, kCombat = 58, kOn = 59, kOff = 60,
  kScrollS = 61, kScrollM = 62, kScrollF = 63, kAssignS = 64, kAssignM = 65, kAssignF = 66,
  kMusicSlider = 73, kOrdersSlider = 74, kCombatSlider = 75,
};

// A field with a hoverRegion also gets a Region over the same rectangle under that id, so these
// ids have to differ from the control ids.
struct FieldLayout {
  int x1, y1, x2, y2;
  uint8_t id, font;
  const char* text;
  uint8_t hoverRegion;  // 0 none
};
constexpr FieldLayout kFields[] = {
    {45, 90, 90, 104, kMusicLabel, 1, "MUSIC", 0},     {55, 105, 90, 119, kMidi, 2, "Midi", 11},
    {91, 105, 99, 119, 67, 1, "/", 0},                 {100, 105, 155, 119, kDigital, 2, "Digital", 12},
    {45, 135, 180, 149, kEffectsLabel, 1, "SOUND EFFECTS", 0},
    {55, 150, 100, 164, kOrders, 2, "Orders", 21},     {55, 165, 100, 179, kCombat, 2, "Combat", 22},
    {45, 195, 95, 209, kGridLabel, 1, "GRID", 0},      {160, 195, 180, 209, kOn, 2, "On", 30},
    {182, 195, 189, 209, 68, 1, "/", 0},               {190, 195, 220, 209, kOff, 2, "Off", 31},
    {45, 225, 160, 239, kScrollLabel, 1, "SCROLL SPEED", 0},
    {160, 225, 170, 239, kScrollS, 2, "S", 40},        {175, 225, 185, 239, 69, 1, "/", 0},
    {190, 225, 200, 239, kScrollM, 2, "M", 41},        {205, 225, 215, 239, 70, 1, "/", 0},
    {220, 225, 230, 239, kScrollF, 2, "F", 42},
    {45, 240, 160, 254, kAssignLabel, 1, "ASSIGN SPEED", 0},
    {160, 240, 170, 254, kAssignS, 2, "S", 50},        {175, 240, 185, 254, 71, 1, "/", 0},
    {190, 240, 200, 254, kAssignM, 2, "M", 51},        {205, 240, 215, 254, 72, 1, "/", 0},
    {220, 240, 230, 254, kAssignF, 2, "F", 52},
};

// The field a hover region lights.
uint8_t FieldOfRegion(uint8_t region) {
  for (const FieldLayout& f : kFields)
    if (f.hoverRegion == region) return f.id;
  return 0;
}

// The left-right arrow shown over a slider.
constexpr uint16_t kSliderCursor[32] = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xEFF3, 0xCFF1, 0x8000, 0x0000, 0x0000,
    0x8001, 0xC7E3, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x1008, 0x300C, 0x7FFE,
    0xFFFF, 0x7FFE, 0x300C, 0x1008};

// Not an owner: it points at a local of HandleOptions and is null outside Run.
OptMsgBox* Dialog = nullptr;  // the dialog while it runs, for its hover callback

}  // namespace

// Each volume step is 6 pixels wide, starting at column 303: columns 333 to 338 give 5.
// SliderPosition(5) is 33, the middle of that step. Columns off either end are held at 0 and 10.
int SliderVolume(int mouseX) { return std::clamp((mouseX - 303) / 6, 0, 10); }
int SliderPosition(int volume) { return 6 * std::clamp(volume, 0, 10) + 3; }
int ScrollStepOfSpeed(int speed) { return speed == 0 ? 12 : speed == 1 ? 20 : 32; }
int PlotStepsOfSpeed(int speed) { return speed == 0 ? 1 : speed == 1 ? 2 : 3; }

// The inner block destroys the box, and with it the slider buffers, before the image library is
// restored and the board refreshed.
void HandleOptions(const char* title) {
  const int library = kit::CurrentImageLibrary();
  {
    OptMsgBox box;
    Dialog = &box;
    box.Run(title);
    Dialog = nullptr;
  }
  kit::SelectImageLibrary(library);
  if (side_screens::Hooks().refreshBoard) side_screens::Hooks().refreshBoard();
}

// A negative handle was never defined and must not be released.
OptMsgBox::~OptMsgBox() {
  if (sliderBack_ >= 0) platform::VBRelease(sliderBack_);
  if (sliderMark_ >= 0) platform::VBRelease(sliderMark_);
}

// The cast is unchecked, so the id has to be that of a TextField.
TextField* OptMsgBox::Field(uint8_t id) const {
  return window ? static_cast<TextField*>(window->FindById(id)) : nullptr;
}

void OptMsgBox::MakeControls(const char* title) {
  const WinRect t = TextRect(title, titleFont, titleCentre.x, titleCentre.y);
  auto* caption = new TextField(t.x1, t.y1, t.x2, t.y2, title, kTitle, titleFont, 0,
                                static_cast<uint8_t>(titleColour), 150, kFlagOn);
  caption->SetDrawMethod(2, false);
  window->AddControl(caption);
  window->AddControl(new Button(okRect.x1, okRect.y1, okRect.x2, okRect.y2, kOk, 179, 154, 0, nullptr, false,
                                kFlagOn | kFlagEnabled));
  for (const FieldLayout& f : kFields) {
    auto* field = new TextField(f.x1, f.y1, f.x2, f.y2, f.text, f.id, f.font, 0, kMarked, kNormal, kFlagEnabled);
    field->SetDrawMethod(2, true);
    window->AddControl(field);
    if (f.hoverRegion) window->AddControl(new Region(f.x1, f.y1, f.x2, f.y2, f.hoverRegion, 0, OptionsHover, kFlagOn));
  }
  // These rectangles sit at a fixed distance from the drawn sliders: 165 + 135 is kSliderX, and
  // 119, 164 and 179 plus 66 are the three rows. Moving a slider means changing both places.
  window->AddControl(new Region(165, 107, 228, 119, kMusicSlider, 0, OptionsHover, kFlagOn));
  window->AddControl(new Region(165, 152, 228, 164, kOrdersSlider, 0, OptionsHover, kFlagOn));
  window->AddControl(new Region(165, 167, 228, 179, kCombatSlider, 0, OptionsHover, kFlagOn));
}

// Music volume 0 marks neither Midi nor Digital, whatever the kind; otherwise kind 1 is Midi and
// any other is Digital. Speeds above 1 count as 2, so the ids built from them stay within S, M and
// F.
SettingsMarks MarksOf(const GAMESETTINGS& s) {
  return {s.musicVolume != 0 && s.musicKind == 1,
          s.musicVolume != 0 && s.musicKind != 1,
          s.orderVolume != 0,
          s.combatVolume != 0,
          s.grid != 0,
          s.scrollSpeed == 0 ? 0 : s.scrollSpeed == 1 ? 1 : 2,
          s.plotSpeed == 0 ? 0 : s.plotSpeed == 1 ? 1 : 2};
}

void OptMsgBox::ShowSettings() {
  const SettingsMarks m = MarksOf(*GameSettings);
  auto mark = [this](uint8_t id, bool on) {
    if (TextField* f = Field(id)) f->SetHighlight(on, false);
  };
  mark(kMidi, m.midi);
  mark(kDigital, m.digital);
  mark(kOrders, m.orders);
  mark(kCombat, m.combat);
  mark(kOn, m.gridOn);
  mark(kOff, !m.gridOn);
  const uint8_t scroll = static_cast<uint8_t>(kScrollS + m.scroll);
  const uint8_t assign = static_cast<uint8_t>(kAssignS + m.assign);
  for (uint8_t id : {kScrollS, kScrollM, kScrollF}) mark(id, id == scroll);
  for (uint8_t id : {kAssignS, kAssignM, kAssignF}) mark(id, id == assign);
  // Remembered so that Choose knows which field to unmark at the first click.
  chosenScroll_ = Field(scroll);
  chosenAssign_ = Field(assign);
}

// With value -1 the volume is read from the mouse and stored, row deciding which setting it goes
// to; any other value is just drawn. A destination of -1 is the screen.
void OptMsgBox::SetVolume(int row, int value, int destination) {
  int p = 0;
  if (value == -1) {
    int x = 0, y = 0, buttons = 0;
    platform::MouseGetState(x, y, buttons);
    p = x - 303;
    const int v = SliderVolume(x);
    GAMESETTINGS& s = *GameSettings;
    if (row == kMusicRow) {
      s.musicVolume = static_cast<uint8_t>(v);
      if (SoundSys) {
        // The music changes while dragging: volume 5 is passed on as 150, and volume 0 as 50.
        SoundSys->SetVolume(20 * v + 50, 0, 1);
        SoundSys->SetVolume(20 * v + 50, 0, 2);
      }
    } else if (row == kOrdersRow) {
      s.orderVolume = static_cast<uint8_t>(v);
    } else if (row == kCombatRow) {
      s.combatVolume = static_cast<uint8_t>(v);
    }
  } else {
    p = SliderPosition(value);
  }
  // Volume 10 gives position 63, one past the last column, and the mouse can be further out on
  // either side.
  p = std::clamp(p, 0, kSliderWidth - 1);
  kit::HiddenCursor hidden;
  const int target = destination == -1 ? platform::kScreenHandle : destination;
  // The marked picture fills the columns up to p and the plain one the rest. For p = 33 that is 0
  // to 33, then 33 to 62, so the shared column ends up plain.
  platform::VBCopy(sliderMark_, platform::Rect{0, p, 0, kSliderHeight - 1}, target, kSliderX, row);
  platform::VBCopy(sliderBack_, platform::Rect{p, kSliderWidth - 1, 0, kSliderHeight - 1}, target, kSliderX + p, row);
}

// Choosing the marked field again returns early and draws nothing. The reference lets one method
// serve both speed rows.
void OptMsgBox::Choose(TextField*& chosen, uint8_t id) {
  TextField* field = Field(id);
  if (!field || field == chosen) return;
  if (chosen) chosen->SetHighlight(false, true);
  field->SetHighlight(true, true);
  chosen = field;
}

// Entering a slider arms it for dragging and leaving disarms it, so a drag stops as soon as the
// pointer is off the region. Other regions recolour the field they cover.
void OptMsgBox::Hover(uint8_t region, bool leaving) {
  if (region >= kMusicSlider && region <= kCombatSlider) {
    if (leaving) {
      dragged_ = 0;
      side_screens::SetCursor(side_screens::Cursor::kArrow);
    } else {
      dragged_ = region;
      platform::MouseSetCursor(kSliderCursor, 6, 12);
    }
    return;
  }
  if (TextField* field = Field(FieldOfRegion(region))) {
    field->normalColour = leaving ? kNormal : kHover;
    field->Draw(false);
  }
}

int OptionsHover(Region* region, int leaving) {
  if (Dialog) Dialog->Hover(region->id, leaving != 0);
  return 0;
}

// Composes everything in the blast buffer and shows it in one go, so marks and sliders appear
// together with the window. Sound is suspended at the start and resumed at the end.
int OptMsgBox::Run(const char* title) {
  if (SoundSys) SoundSys->Suspend();
  const int library = kit::CurrentImageLibrary();
  kit::SelectImageLibrary(kMsgBoxLibrary);
  window = new Window(box.x1, box.y1, box.x2, box.y2, 3, background, 0, kFlagEnabled, true);
  sliderBack_ = platform::VBDefine(nullptr, kSliderWidth, kSliderHeight);
  sliderMark_ = platform::VBDefine(nullptr, kSliderWidth, kSliderHeight);
  for (auto [handle, name] : {std::pair{sliderBack_, "optbk.pcx"}, std::pair{sliderMark_, "optmb.pcx"}}) {
    if (handle < 0) continue;
    platform::VBMakeCurrent(handle);
    platform::MoveTo(0, 0);
    kit::LoadPicture(kMsgBoxLibrary, name, kit::kPlaceAtCursor | kit::kKeepPalette);
  }
  platform::VBClose();
  MakeControls(title);

  window->SetBackgroundPos(box.x1, box.y1);
  window->SetBlastSize(platform::kScreenWidth, platform::kScreenHeight);
  // The two colours are see-through just while the window is composed and are switched back
  // afterwards, as the setting outlives the dialog.
  platform::SetTransparent(214, true);
  platform::SetTransparent(215, true);
  window->CreateBlastBuffer();
  // The marks are set before Load draws the controls, and the sliders are copied in after it,
  // since Load would paint over them.
  ShowSettings();
  window->Load(false);
  const GAMESETTINGS& s = *GameSettings;
  SetVolume(kMusicRow, s.musicVolume, window->BlastHandle());
  SetVolume(kOrdersRow, s.orderVolume, window->BlastHandle());
  SetVolume(kCombatRow, s.combatVolume, window->BlastHandle());
  window->Blast(1, -1);
  window->FreeBlastBuffer();
  platform::SetTransparent(214, false);
  platform::SetTransparent(215, false);

  int result = 0;
  for (bool done = false; !done;) {
    WinEvent event;
    CtrlHeader* hit = window->GetEvent(event, true, false, true);
    // A nonzero answer means the sound system has used the event, so the dialog must not act on it
    // as well.
    if (SoundSys && SoundSys->Poll(hit, event.key, window, 0) != 0) continue;
    int code = 0;
    if (hit) {
      code = hit->id;
    } else if (event.key == keys::kEnter) {
      code = kOk;
    } else if (event.key == kAltP) {
      // Reached when no control was hit: a button held over an armed slider keeps setting its
      // volume as the pointer moves.
      ScreenShot();
    } else if (event.buttons != 0 && dragged_ >= kMusicSlider && dragged_ <= kCombatSlider) {
      code = dragged_;
    }
    GAMESETTINGS& prefs = *GameSettings;
    switch (code) {
      case kOk:
        // Track runs first in either case, so Enter also goes through the button; Enter then
        // closes whatever Track returns, while a mouse press needs it to return true.
        if (static_cast<Button*>(window->FindById(kOk))->Track(event.key != 0) || event.key == keys::kEnter) {
          result = 1;
          done = true;
        }
        break;
      case kOn: case kOff:
        prefs.grid = code == kOn ? 1 : 0;
        Field(kOn)->SetHighlight(code == kOn, true);
        Field(kOff)->SetHighlight(code == kOff, true);
        break;
      case kScrollS: case kScrollM: case kScrollF:
        prefs.scrollSpeed = static_cast<uint8_t>(code - kScrollS);
        // The hook passes the new step on at once; it may be unset, and then the preference alone
        // changes.
        if (side_screens::Hooks().setScrollStep) side_screens::Hooks().setScrollStep(ScrollStepOfSpeed(prefs.scrollSpeed));
        Choose(chosenScroll_, static_cast<uint8_t>(code));
        break;
      case kAssignS: case kAssignM: case kAssignF:
        prefs.plotSpeed = static_cast<uint8_t>(code - kAssignS);
        if (side_screens::Hooks().setPlotSteps) side_screens::Hooks().setPlotSteps(PlotStepsOfSpeed(prefs.plotSpeed));
        Choose(chosenAssign_, static_cast<uint8_t>(code));
        break;
      case kMusicSlider: SetVolume(kMusicRow, -1, -1); break;
      case kOrdersSlider: SetVolume(kOrdersRow, -1, -1); break;
      case kCombatSlider: SetVolume(kCombatRow, -1, -1); break;
      default: break;
    }
  }
  delete window;
  // Nulled so that Field gives null afterwards instead of searching a deleted window.
  window = nullptr;
  kit::SelectImageLibrary(library);
  if (SoundSys) SoundSys->Resume();
  return result;
}
