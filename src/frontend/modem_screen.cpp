/*
 * Runs the modem screen, from building its controls to sending or receiving a game. Init makes the
 * window, list, editors and captions, loads the settings and shows the result; it must run before
 * HandleModemScreen, which loops on events until the player quits. The current speed, port and
 * direction are held as pointers to the highlighted captions, and both the modem settings and the
 * saved codes are worked out from the ids of those captions. Choose moves these pointers, Transfer
 * acts on the settings, and quitting writes them through EncodeModemPrefs for DecodeModemPrefs to
 * read at the next Init.
 */
#include "frontend/modem_screen.h"

#include <cctype>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "frontend/front_common.h"
#include "frontend/modem.h"
#include "frontend/screens.h"
#include "platform/host_files.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/notice.h"
#include "services/palette_tables.h"
#include "services/palettes.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"
#include "toolkit/list_box.h"

namespace {

// The speeds take ids 4 to 8 and the ports 9 to 11 without gaps, because codes and table places
// are found by subtracting the first id of the group.
constexpr int kConnect = 1, kQuit = 2, kInit = 3, kFirstBaud = 4, kFirstPort = 9, kPhone = 12, kSend = 13,
              kReceive = 14, kList = 15, kScrollUp = 16, kScrollDown = 17, kFirstRegion = 18;
// Both the room given to each editor and the cut applied on saving, so a text that fits its editor
// is saved whole.
constexpr int kSettingRoom = 20;
// A key code, not a control id, although kFirstRegion has the same number.
constexpr int kCtrlR = 18;
// Indexed by caption id minus kFirstBaud: the caption "14.4" has id 8, which gives place 4 and
// 14400.
constexpr int kBauds[5] = {1200, 2400, 4800, 9600, 14400};

// The rectangle serves twice, for the text field and for the hover region over it. The order of
// the table matters too, since ReadPrefs picks captions by their place in it.
struct CaptionPlace {
  const char* text;
  int id;
  int x1, y1, x2, y2;
};
// The twelve captions in their order; each region over one of them has id 18 + its place.
const CaptionPlace kCaptions[12] = {
    {"Connect", kConnect, 48, 420, 149, 444}, {"Quit", kQuit, 159, 420, 222, 444},
    {"1200", 4, 40, 169, 79, 187},           {"2400", 5, 80, 169, 120, 187},
    {"4800", 6, 122, 169, 162, 187},         {"9600", 7, 164, 169, 204, 187},
    {"14.4", 8, 206, 169, 246, 187},         {"One", 9, 57, 239, 96, 259},
    {"Two", 10, 108, 239, 153, 259},         {"Three", 11, 166, 239, 217, 259},
    {"Send", kSend, 65, 365, 116, 382},      {"Receive", kReceive, 130, 365, 207, 382},
};

// Must agree with the colour Init gives each caption, or a caption would not return to its first
// look when the mouse leaves.
int RestingColour(int captionId) { return captionId == kConnect || captionId == kQuit ? 255 : 0; }

// The hover: a caption lights up in colour 11 while the mouse is over it.
int ModemRegionCallback(Region* region, int leaving) {
  // Region 20, for example, gives place 2, the caption "1200" with id 4.
  const int place = region->id - kFirstRegion;
  if (place < 0 || place >= 12 || !region->parent) return 0;
  // The cast holds because the ids in kCaptions are given to text fields only; the editors, list,
  // buttons and regions in the window use other numbers.
  auto* caption = static_cast<TextField*>(region->parent->FindById(static_cast<uint8_t>(kCaptions[place].id)));
  if (!caption) return 0;
  caption->normalColour = static_cast<uint8_t>(leaving ? RestingColour(kCaptions[place].id) : 11);
  kit::HiddenCursor hidden;
  caption->RestoreBackground();
  caption->Draw(false);
  return 0;
}

// Reads one text stored as a length byte and its characters, and moves `at` past it so that the
// next read starts at the following field. The bytes 3, '5', '5', '5' move it on by 4. If the
// length promises more than is left, reading stops at the end, and later fields then find nothing.
std::string Kept(const std::vector<uint8_t>& bytes, size_t& at, bool phone) {
  if (at >= bytes.size()) return "";
  const size_t length = bytes[at++];
  std::string text;
  for (size_t i = 0; i < length && at < bytes.size(); ++i) text.push_back(static_cast<char>(bytes[at++]));
  return phone ? CleanPhoneNumber(text) : CleanInitString(text);
}

}  // namespace

// The order written here must match the reads in DecodeModemPrefs. An init string "ATZ" and the
// phone "555" make 1 + 3 + 1 + 3 + 3 = 11 bytes; two full texts make 45.
std::vector<uint8_t> EncodeModemPrefs(const ModemPrefs& prefs) {
  std::vector<uint8_t> bytes;
  for (const std::string* text : {&prefs.init, &prefs.phone}) {
    // Cutting to 20 also makes sure that the length fits its single byte.
    const size_t n = std::min<size_t>(text->size(), kSettingRoom);
    bytes.push_back(static_cast<uint8_t>(n));
    bytes.insert(bytes.end(), text->begin(), text->begin() + static_cast<long>(n));
  }
  bytes.push_back(prefs.baudCode);
  bytes.push_back(prefs.port);
  bytes.push_back(prefs.send);
  return bytes;
}

ModemPrefs DecodeModemPrefs(const std::vector<uint8_t>& bytes) {
  ModemPrefs prefs;
  size_t at = 0;
  const std::string init = Kept(bytes, at, false);
  // An empty init string counts as not set, so the default stays; the phone has no default text
  // and may be empty.
  if (!init.empty()) prefs.init = init;
  prefs.phone = Kept(bytes, at, true);
  // The codes are taken as they come, without a range check; ReadPrefs maps unknown values to a
  // valid caption.
  if (at < bytes.size()) prefs.baudCode = bytes[at++];
  if (at < bytes.size()) prefs.port = bytes[at++];
  if (at < bytes.size()) prefs.send = bytes[at++];
  return prefs;
}

// Returns an accepted key unchanged and 0 for a refused one: '7' comes back as '7', a letter as 0.
int PhoneKeyFilter(int key, EditText*) {
  return (key >= '0' && key <= '9') || key == '&' || key == '*' || key == ',' ? key : 0;
}

// The list and the window (with every control in it) are the base's to free.
MODEM_SCR::~MODEM_SCR() {
  // The status line is owned here and is never added to the window, so it is taken off the screen
  // in the destructor body, while it still exists.
  if (statusLine) statusLine->RestoreBackground();
}

void MODEM_SCR::Init() {
  kit::SelectImageLibrary(kScrnLibrary);
  window.reset(new (std::nothrow) Window(0, 0, 639, 479, 1, 186, 0, 3, false));
  if (!window) ErrorExit(1, "Unable to allocate memory for the Modem screen.");
  kit::SelectImageLibrary(kScenarioLibrary);
  list = new (std::nothrow) ListBox(285, 70, 41, 12, kList, 4, 0, true, 3, 4, true);
  if (!list) ErrorExit(1, "Unable to allocate memory for Modem screen ListBox.");
  list->SetDrawMethod(2, false);
  LoadFileList();
  scrollUp = new (std::nothrow) Button(408, 405, 429, 425, kScrollUp, 291, 189, 0, nullptr, false, 3);
  scrollDown = new (std::nothrow) Button(289, 405, 310, 425, kScrollDown, 277, 175, 0, nullptr, false, 3);
  initField = new (std::nothrow) EditText(44, 102, 232, 124, "", kSettingRoom, kInit, 1, 0x1700, 0, 12, 2);
  phoneField = new (std::nothrow) EditText(44, 300, 232, 322, "", kSettingRoom, kPhone, 1, 0x1900, 0, 12, 2);
  if (!scrollUp || !scrollDown || !initField || !phoneField) ErrorExit(1, "* MEMORY: Unable to allocate Modem Screen objects.");
  // The two editors limit their input differently: this one by an input class, the phone editor by
  // its own filter function.
  initField->inputClass = kInputLettersDigits;
  phoneField->filter = PhoneKeyFilter;
  for (int i = 0; i < 12; ++i) {
    const CaptionPlace& c = kCaptions[i];
    const bool command = c.id == kConnect || c.id == kQuit;
    // The array only refers to the captions, which the window holds once they are added; place i
    // here is always place i of kCaptions.
    captions[static_cast<size_t>(i)] = new (std::nothrow) TextField(
        c.x1, c.y1, c.x2, c.y2, c.text, static_cast<uint8_t>(c.id), 4, 0, colour::kMarkInk, command ? 255 : 0, 2);
    if (!captions[static_cast<size_t>(i)]) ErrorExit(1, "* MEMORY: Unable to create Modem Screen Objects");
    captions[static_cast<size_t>(i)]->SetDrawMethod(2, true);
  }
  for (int i = 0; i < 12; ++i) {
    const CaptionPlace& c = kCaptions[i];
    Region* region = new (std::nothrow)
        Region(c.x1, c.y1, c.x2, c.y2, static_cast<uint8_t>(kFirstRegion + i), 0, ModemRegionCallback, 1);
    if (!region) ErrorExit(1, "* MEMORY: Unable to create Modem Screen Objects");
    window->AddControl(region);
  }
  window->AddControl(list);
  window->AddControl(scrollUp);
  window->AddControl(scrollDown);
  window->AddControl(initField);
  window->AddControl(phoneField);
  for (TextField* caption : captions) window->AddControl(caption);
  // Needs the editors and all captions to exist, and comes before Show so that the first picture
  // already has the saved settings in it.
  ReadPrefs();
  Show();
  // Failing to get the status line is not fatal, unlike the other controls: its users test for
  // null and go without messages.
  statusLine.reset(new (std::nothrow) TextField(280, 450, 631, 474, "", 1, 1, 0, 0, 0, 1));
  if (statusLine) statusLine->SetDrawMethod(2, true);
}

// Falls back to the defaults of ModemPrefs when the file cannot be read. Highlights are only
// switched on here, none are cleared, so it expects freshly built captions.
void MODEM_SCR::ReadPrefs() {
  std::vector<uint8_t> bytes;
  const ModemPrefs prefs =
      platform::ReadWholeFile(kModemPrefsFile, bytes, 256) ? DecodeModemPrefs(bytes) : ModemPrefs{};
  initField->SetText(prefs.init.c_str());
  if (!prefs.phone.empty()) phoneField->SetText(prefs.phone.c_str());
  // Turns the code into a place among the speeds; 4 and any unknown code both give 3. Code 5 gives
  // 4 and so captions[6], "14.4", while code 0 gives captions[5], "9600".
  const int baud = prefs.baudCode == 1 || prefs.baudCode == 2 || prefs.baudCode == 3 || prefs.baudCode == 5
                       ? prefs.baudCode - 1
                       : 3;
  chosenBaud = captions[static_cast<size_t>(2 + baud)];
  // Places 7, 8 and 9 are the ports One, Two and Three; a port other than 1 or 2 falls back to
  // One.
  chosenPort = captions[static_cast<size_t>(prefs.port == 1 ? 8 : prefs.port == 2 ? 9 : 7)];
  chosenDirection = captions[prefs.send == 1 ? 10 : 11];
  for (TextField* f : {chosenBaud, chosenPort, chosenDirection}) f->SetHighlight(true, false);
}

// The reverse of ReadPrefs, so the three chosen pointers must be set. The caption "9600" has id 7
// and is saved as 7 - 4 + 1 = 4; port Three has id 11 and is saved as 2.
void MODEM_SCR::WritePrefs() {
  ModemPrefs prefs;
  prefs.init = std::string(initField->Text());
  prefs.phone = std::string(phoneField->Text());
  prefs.baudCode = static_cast<uint8_t>(chosenBaud->id - kFirstBaud + 1);
  prefs.port = static_cast<uint8_t>(chosenPort->id - kFirstPort);
  prefs.send = chosenDirection->id == kSend ? 1 : 0;
  platform::ReplaceFile(kModemPrefsFile, EncodeModemPrefs(prefs));  // a failure is not reported
}

// Init calls this for the first filling and Transfer calls it again after receiving, which is why
// the old entries are dropped first. The game type is set before the list is built, and is left
// alone when there are no files.
void MODEM_SCR::LoadFileList() {
  entries.clear();
  CountSceneFiles(*this, ".pbe");
  if (fileCount > 0) {
    GameSetup->gameType = kGameEmail;
    BuildSceneList(*this);
  }
}

// The direction is 1 or 2 here but 1 or 0 in ModemPrefs, so the two must not be mixed. The clamps
// keep the table index in range.
void MODEM_SCR::GetSettings(int& baud, int& port, int& direction) const {
  baud = kBauds[std::clamp(chosenBaud->id - kFirstBaud, 0, 4)];
  port = std::clamp(chosenPort->id - kFirstPort, 0, 2);
  direction = chosenDirection->id == kSend ? 1 : 2;
}

void MODEM_SCR::Choose(int id) {
  // Finds which of the three pointers the id belongs to: 10 leads to chosenPort, for example.
  // Other ids end with null and are ignored, which the event loop relies on when it passes on ids
  // it does not handle itself.
  TextField** chosen = id >= kFirstBaud && id < kFirstBaud + 5 ? &chosenBaud
                       : id >= kFirstPort && id < kFirstPort + 3 ? &chosenPort
                       : id == kSend || id == kReceive ? &chosenDirection
                                                       : nullptr;
  if (!chosen) return;
  auto* field = static_cast<TextField*>(window->FindById(static_cast<uint8_t>(id)));
  if (!field || field == *chosen) return;
  // The old caption goes dark before the new one lights up, so one caption stays lit in each
  // group.
  kit::HiddenCursor hidden;
  (*chosen)->SetHighlight(false, true);
  *chosen = field;
  field->SetHighlight(true, true);
}

// Checks what the transfer needs before the modem object is made; each failed check shows a
// message and returns to the screen with nothing sent.
void MODEM_SCR::Transfer(int baud, int port, int direction) {
  const std::string phone(phoneField->Text());
  if (phone.empty()) {
    ShowMessage("Setup Error", "Please enter a phone number");
    return;
  }
  // Sending needs GameSettings, since its file stem supplies the name when no listed entry is
  // selected.
  if (direction == 1 && (!GameSettings || GameSettings->fileStem[0] == '\0')) {
    ShowMessage("Setup Error", "No files to send");
    return;
  }
  // The callback captures this pointer by value; the modem is local to this call, while the status
  // line belongs to the screen.
  TextField* status = statusLine.get();
  MODEM modem(baud, std::string(initField->Text()), phone, port, GameModemHost([status](const std::string& text, int colour) {
                if (!status) return;
                kit::HiddenCursor hidden;
                // The background comes back before the text changes, so the previous message does
                // not show through the new one.
                status->RestoreBackground();
                status->normalColour = static_cast<uint8_t>(colour);
                status->SetText(280, 450, 631, 474, text.c_str());
                status->Draw(false);
              }));
  if (direction == 1) {
    // Brings the selected entry in line with the list's highlight before SelectScene uses it.
    FollowListSelection();
    if (!SelectScene(*this)) {
      ShowMessage("Setup Error", "No file selected to transfer");
      return;
    }
    // The listed file under its own name: on this system a name's case matters.
    const std::string name = selectedEntry >= 0 && selectedEntry < static_cast<int>(entries.size())
                                 ? entries[static_cast<size_t>(selectedEntry)].fileName
                                 : std::string(GameSettings->fileStem) + ".pbe";
    modem.SendGame(name, kGameDirectory);
  } else {
    modem.ReceiveGame();
    kit::HiddenCursor hidden;
    // The list is rebuilt after every receive, whatever its outcome, so that a newly arrived game
    // appears.
    list->Clear();
    LoadFileList();
    list->Draw();
  }
}

// Composes the window in an off-screen buffer and changes the palette between the two fades, so
// neither the drawing nor the colour change is seen. The buffer is freed once it has been copied
// to the screen.
void MODEM_SCR::Show() {
  kit::HiddenCursor hidden;
  window->SetBlastSize(640, 480);
  window->CreateBlastBuffer();
  window->Load(false);
  FadePalette(0, 0, 256, 16);
  SetPalette(7);
  window->Blast(0, -1);
  window->FreeBlastBuffer();
  FadePalette(1, 0, 256, 16);
  list->CreateVirtualBuffer();
}

// Each pass reduces the event to one control id, settles which editor has the focus, then acts on
// the id. With the phone editor focused, the key '5' passes its filter and becomes kPhone, while a
// refused key becomes kList, so the editor loses the focus and the list gets the key.
void HandleModemScreen(MODEM_SCR& screen) {
  EditText* focused = nullptr;
  for (;;) {
    WinEvent event;
    CtrlHeader* control = screen.window->GetEvent(event, true, false, true);
    const bool idle = !control && event.key == 0 && event.buttons == 0;
    // With an editor focused, an idle pass goes on under that editor's id, which keeps the focus
    // and hands over no click or key.
    if (idle && !focused) continue;
    if (!idle && PollTakesEvent(control, event, screen.window.get())) continue;
    int id = idle ? focused->id : control ? control->id : 0;
    if (!idle && !control) {
      if (event.key == 27) {
        id = kQuit;
      } else if (event.key == 0x1900 && focused != screen.phoneField) {
        // Init also gives this key to the phone editor, so no picture is taken while that editor
        // has the focus.
        ScreenShot();
        continue;
      } else if (focused && (focused->FilterKey(event.key) != 0 || event.key == kCtrlR)) {
        // Ctrl+R is let through even if the editor's filter refuses it, because the init editor
        // uses it below.
        id = focused->id;
      } else {
        id = kList;
      }
    }
    // Stays null for anything but the two editors, so any other control or key takes the focus
    // away.
    EditText* target = id == kInit ? screen.initField : id == kPhone ? screen.phoneField : nullptr;
    if (!idle && focused && focused != target) {
      kit::HiddenCursor hidden;
      focused->SetHighlight(false, false);
      focused->Draw();
      focused = nullptr;
    }
    if (target && target != focused) {
      kit::HiddenCursor hidden;
      target->SetHighlight(true, false);
      target->Draw();
    }
    switch (id) {
      case kConnect: {
        int baud, port, direction;
        screen.GetSettings(baud, port, direction);
        screen.Transfer(baud, port, direction);
        break;
      }
      case kQuit:
        // The only place where the settings are saved; Esc gets here as well, through kQuit.
        screen.WritePrefs();
        ScreenManager()->state = kScreenCabin;
        return;
      case kInit:
      case kPhone:
        if (!idle) {
          if (event.buttons) {
            target->Click(false);
          } else if (id == kInit && event.key == kCtrlR) {
            // Ctrl+R puts the default init string back, replacing what was typed.
            kit::HiddenCursor hidden;
            target->SetText(kDefaultInitString);
            target->Draw();
          } else if (event.key) {
            target->HandleKey(event.key);
          }
        }
        focused = target;
        break;
      case kList:
        if (SceneListEvent(screen, event, true) && SelectScene(screen)) {
          // Picking a game in the list means sending it, so the direction is switched to Send
          // before the settings are read. The choice stays afterwards and is saved on quitting.
          screen.Choose(kSend);
          int baud, port, direction;
          screen.GetSettings(baud, port, direction);
          screen.Transfer(baud, port, direction);
        }
        break;
      case kScrollUp:
      case kScrollDown: {
        Button* button = id == kScrollUp ? screen.scrollUp : screen.scrollDown;
        if (button->Track(event.key != 0)) {
          if (id == kScrollUp) {
            screen.list->ScrollUp(1, true);
          } else {
            screen.list->ScrollDown(1, true);
          }
        }
        break;
      }
      default:
        screen.Choose(id);
        break;
    }
  }
}
