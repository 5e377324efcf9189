/*
 * Turns a directory of game files into an on-screen list, and the player's pick into the
 * preferences. The files are counted first; BuildSceneList then reads their headers, drops the
 * unreadable ones and gives each list item the index of its entry. NextSceneEvent turns input into
 * an id, which the screen passes on to SceneListEvent or SceneScrollEvent. SelectScene,
 * DeleteScene and the historical text all work from selectedEntry, so the entries must keep their
 * places once the list is filled.
 */
#include "frontend/scene_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "battle/game_file.h"
#include "battle/globals.h"
#include "frontend/front_common.h"
#include "platform/host_files.h"
#include "platform/video.h"
#include "services/error.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "toolkit/click.h"
#include "toolkit/kit.h"
#include "toolkit/msgbox.h"

namespace {
// Campaign titles are measured in another font than scenario titles and have a smaller width, in
// pixels; LoadSceneInfo picks the pair by game type.
constexpr int kCampaignTitleFont = 2;
constexpr int kCampaignTitleWidth = 300;
constexpr int kTitleWidth = 320;
constexpr int kListFont = 4;

// Empty unless a test sets it; Ask then opens the real message box.
std::function<uint8_t(const std::string&, const std::string&)> askForTest;

// Without a GameSetup the lists behave as for plain scenarios.
int8_t GameType() { return GameSetup ? GameSetup->gameType : kGameScenario; }

// The text holds a title read from a file, so it goes through "%s": a percent sign in it must not
// be taken as a format.
uint8_t Ask(const std::string& title, const std::string& text) {
  if (askForTest) return askForTest(title, text);
  return AskMessage(kBoxYesNoCancel, nullptr, title.c_str(), "%s", text.c_str());
}
}  // namespace

namespace scene_list_for_test {
void SetAsk(std::function<uint8_t(const std::string&, const std::string&)> ask) { askForTest = std::move(ask); }
}  // namespace scene_list_for_test

// The list belongs to the window, so its buffer has to be freed before the window is reset; after
// that the list pointer no longer points at anything.
SCENARIOS::~SCENARIOS() {
  if (list) list->FreeVirtualBuffer();
  window.reset();
}

// The picture is placed at the cursor, so the move must come first. Any result but 0 ends the
// program.
void SCENARIOS::ShowPicture(int32_t image, int x, int y) {
  platform::MoveTo(x, y);
  const std::string name = kit::ImageName(kScenarioLibrary, image);
  const int options = kit::kPlaceAtCursor | kit::kKeepPalette;
  const int result = drawToBuffer ? kit::LoadPicture(kScenarioLibrary, name, options)
                                  : kit::DisplayPicture(kScenarioLibrary, name, options);
  if (result != 0) ErrorExit(1, "fgi_loadshowpcx() error %d (useVB=%d) [%s,%d]\n", result, drawToBuffer, "scene", __LINE__);
}

// userValue is the index BuildSceneList gave the item. With nothing selected, the old index stays.
void SCENARIOS::FollowListSelection() {
  if (list && list->Selected) selectedEntry = static_cast<int16_t>(list->Selected->userValue);
}

// The non-throwing new returns null on failure, so the caller's own message can be shown. Until
// AddListControls runs, the window does not know the list.
void SCENARIOS::MakeList(const char* failure) {
  kit::SelectImageLibrary(kScenarioLibrary);
  list = new (std::nothrow) ListBox(2, 65, 44, 11, kSceneListId, 4, 0, true, 3, 4, true);
  if (!list) ErrorExit(1, "%s", failure);
  list->SetDrawMethod(2, false);
}

// The ids 12 and 13 given here are the ones SceneScrollEvent tells apart.
void SCENARIOS::MakeScrollButtons(const char* upFailure, const char* downFailure) {
  kit::SelectImageLibrary(kScenarioLibrary);
  scrollUp = new (std::nothrow) Button(120, 379, 141, 399, 12, 291, 189, 0, nullptr, false, 3);
  if (!scrollUp) ErrorExit(1, "%s", upFailure);
  scrollDown = new (std::nothrow) Button(1, 379, 22, 399, 13, 277, 175, 0, nullptr, false, 3);
  if (!scrollDown) ErrorExit(1, "%s", downFailure);
}

// Needs the window, the list and both buttons to exist already.
void SCENARIOS::AddListControls() {
  window->AddControl(list);
  window->AddControl(scrollUp);
  window->AddControl(scrollDown);
}

// The window sees the event first; only an event that no control takes is read as a key. An event
// with key 0 gives -1, so plain mouse movement does not reach the list.
int NextSceneEvent(SCENARIOS& screen, const SceneKeys& keys, WinEvent& event) {
  CtrlHeader* control = screen.window->GetEvent(event, true, false, true);
  if (PollTakesEvent(control, event, screen.window.get())) return -1;
  if (control) return control->id;
  switch (event.key) {
    case 0: return -1;
    case 27: return keys.esc;
    case 13: return keys.enter;
    case 0x5300: return keys.del;
    case 0x1900: ScreenShot(); return -1;
    default: return kSceneListId;
  }
}

// The mouse and the keys both end in the list's own handlers, which may call SceneListClick and so
// set the chosen bit.
bool SceneListEvent(SCENARIOS& screen, const WinEvent& event, bool spaceToList) {
  if (event.buttons) {
    screen.list->Click({event.x, event.y}, event.key != 0);
  } else {
    switch (event.key) {
      case ' ':
        // Space reaches the list only if the screen asks for it; otherwise the key is dropped,
        // though the selection is still followed below.
        if (!spaceToList) break;
        [[fallthrough]];
      case 0x4700: case 0x4800: case 0x4900: case 0x4F00: case 0x5000: case 0x5100: case 0x7600: case 0x8400:
        screen.list->HandleKey(event.key);
        break;
      default:
        break;
    }
  }
  screen.FollowListSelection();
  // The bit is read and then cleared, so one double-click is reported once and not again at the
  // next event.
  const bool chosen = (screen.list->flags & kFlagChosen) != 0;
  screen.list->flags &= static_cast<uint16_t>(~kFlagChosen);
  return chosen;
}

// Track decides whether the press counts; until it returns true nothing scrolls.
void SceneScrollEvent(SCENARIOS& screen, int id, const WinEvent& event) {
  Button* button = id == 12 ? screen.scrollUp : screen.scrollDown;
  if (!button || !button->Track(event.key != 0)) return;
  if (id == 12) screen.list->ScrollUp(1, true);
  else screen.list->ScrollDown(1, true);
}

// "TOLM0001.scn" has 12 characters, less 4 for the extension leaves a stem of 8, which passes; one
// more letter makes 9 and gives "".
std::string ListableStem(const std::string& fileName, const char* extension) {
  const size_t extLength = std::strlen(extension);
  // Must come before the subtraction: the sizes are unsigned, and a name shorter than the
  // extension would wrap to a huge stem length. It also turns away a name that is only the
  // extension.
  if (fileName.size() <= extLength) return "";
  const size_t stemLength = fileName.size() - extLength;
  if (stemLength > 8 || strcasecmp(fileName.c_str() + stemLength, extension) != 0) return "";
  for (size_t i = 0; i < stemLength; ++i) {
    // isalnum needs a value in the unsigned char range; a plain char above 127 could be negative.
    const unsigned char c = static_cast<unsigned char>(fileName[i]);
    if (!std::isalnum(c) && c != '_' && c != '-') return "";
  }
  return fileName.substr(0, stemLength);
}

// Names are filtered before they are counted, so unusable names take no room under the limit of
// 255.
std::vector<std::string> ListableFiles(const char* extension) {
  std::vector<std::string> names;
  for (const std::string& name : platform::FindFiles(kGameDirectory, std::string("*") + extension)) {
    if (ListableStem(name, extension).empty()) continue;
    names.push_back(name);
    if (names.size() == kMaxListedFiles) break;
  }
  return names;
}

// The cast to a byte loses nothing, because ListableFiles stops at 255.
void CountSceneFiles(SCENARIOS& screen, const char* extension) {
  screen.fileCount = static_cast<uint8_t>(ListableFiles(extension).size());
  screen.filesLeft = screen.fileCount;
}

// Leaves the measured font selected, so drawing code that follows must select its own.
int FontWidth(int font, const std::string& text) {
  kit::SelectFont(font);
  return FontStringWidth(text.c_str(), static_cast<int>(text.size()));
}

// Each measurement in the loop goes through FontWidth, with the font number captured by value.
std::string CutToFont(const std::string& text, int font, int limit) {
  return CutToWidth(text, limit, [font](const std::string& t) { return FontWidth(font, t); });
}

// Drops one character at a time and measures again. If even one character is too wide, the result
// is empty, which also ends the loop.
std::string CutToWidth(std::string text, int limit, const std::function<int(const std::string&)>& width) {
  while (!text.empty() && width(text) > limit) text.pop_back();
  return text;
}

// CountSceneFiles must have run before: fileCount caps the entries, and a count of 0 gives an
// empty list.
void BuildSceneList(SCENARIOS& screen) {
  const int8_t gameType = GameType();
  const char* extension = GameTypeExtension(gameType);
  screen.entries.clear();
  // The directory is read again here: list what is found, at most the count.
  for (const std::string& name : ListableFiles(extension)) {
    if (screen.entries.size() >= screen.fileCount) break;
    SceneEntry entry;
    entry.fileName = name;
    screen.entries.push_back(std::move(entry));
  }
  // Has to run before the items are added. It drops unreadable files, which moves later entries
  // down, and the items store entry indices.
  LoadSceneInfo(screen);
  screen.fileCount = static_cast<uint8_t>(screen.entries.size());
  screen.filesLeft = screen.fileCount;

  int remembered = -1;
  // The stem is matched as a prefix, and strnlen bounds it in case the field has no terminator. A
  // stem "TOLM" would pick the first name starting with those letters; a stem of length 0 matches
  // the first entry.
  if (gameType != kGameCampaign && GameSettings) {
    const size_t stemLength = strnlen(GameSettings->fileStem, sizeof GameSettings->fileStem);
    for (size_t i = 0; i < screen.entries.size() && remembered < 0; ++i) {
      if (screen.entries[i].fileName.compare(0, stemLength, GameSettings->fileStem, stemLength) == 0)
        remembered = static_cast<int>(i);
    }
  }
  // Without a list, the entries and counts are still filled.
  if (!screen.list) return;
  for (size_t i = 0; i < screen.entries.size(); ++i) {
    SceneEntry& entry = screen.entries[i];
    // The index becomes the item's userValue, and the entry keeps the item pointer for selecting
    // and deleting.
    entry.item = screen.list->AddItem(entry.title.c_str(), SceneListClick, nullptr, nullptr, 255, 2, kCaptionHover,
                                      static_cast<int32_t>(i), kAlignLeft);
  }
  if (remembered >= 0) screen.list->SetRecord(screen.entries[static_cast<size_t>(remembered)].item, false);
  else if (screen.list->Count() > 0) screen.list->Select(0, false);
  screen.FollowListSelection();
}

// Readable entries are moved into a new vector that then replaces the old one, so their order is
// kept. Titles are cut here, once, in the font of the game type.
void LoadSceneInfo(SCENARIOS& screen) {
  const int8_t gameType = GameType();
  const bool campaign = gameType == kGameCampaign;
  const int font = campaign ? kCampaignTitleFont : kListFont;
  const int limit = campaign ? kCampaignTitleWidth : kTitleWidth;
  std::vector<SceneEntry> readable;
  for (SceneEntry& entry : screen.entries) {
    GameFileSummary summary;
    if (!ReadGameFileSummary(entry.fileName, gameType, !campaign, summary)) continue;
    entry.title = CutToFont(summary.title, font, limit);
    entry.nation1 = summary.nation1;
    entry.nation2 = summary.nation2;
    readable.push_back(std::move(entry));
  }
  screen.entries = std::move(readable);
}

// A click that moves the selection does nothing more; only a double-click on the item already
// selected sets the chosen bit that SceneListEvent reads. A single click there flips the lowest
// bit of its mark.
void SceneListClick(int newSelection, ListBoxItem* item, ListBox* list) {
  if (newSelection) return;
  if (ClickKindNow() == kClickDouble) list->flags |= kFlagChosen;
  else item->mark ^= 1u;
}

// Reads the file again, since the entries do not keep the description. A bad index, an unreadable
// file and an empty description all lead to the same notice.
std::string HistoricalText(const SCENARIOS& screen) {
  std::string text;
  if (screen.selectedEntry >= 0 && static_cast<size_t>(screen.selectedEntry) < screen.entries.size()) {
    GameFileSummary summary;
    if (ReadGameFileSummary(screen.entries[static_cast<size_t>(screen.selectedEntry)].fileName, GameType(), true,
                            summary))
      text = summary.description;
  }
  if (text.empty()) text = "Historical Background information is not provided for this scenario.";
  // The background editor stores a line break as byte 13; the box's word-wrap breaks lines
  // only at a line feed, and would run the paragraphs together.
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

void ShowHistorical(SCENARIOS& screen) {
  // With no valid entry no box opens, rather than one showing only the notice.
  if (screen.selectedEntry < 0 || static_cast<size_t>(screen.selectedEntry) >= screen.entries.size()) return;
  MsgBox box(0);
  box.ShowMsg("Overview", HistoricalText(screen).c_str(), kBoxOk, nullptr, 0);
}

// Writes the chosen stem and title into GameSettings; SetupBoard later loads the game by that
// stem. Returns false, with the settings untouched, when there is nothing to choose or nowhere to
// write.
bool SelectScene(SCENARIOS& screen) {
  if (screen.entries.empty() || !screen.list || screen.list->Count() == 0) return false;
  // An index out of range falls back to the first entry.
  if (screen.selectedEntry < 0 || screen.selectedEntry >= static_cast<int>(screen.entries.size())) screen.selectedEntry = 0;
  const SceneEntry& entry = screen.entries[static_cast<size_t>(screen.selectedEntry)];
  if (!GameSettings) return false;
  const std::string stem = ListableStem(entry.fileName, GameTypeExtension(GameType()));
  // The field is cleared and at most its size less one is copied, so a terminator is left however
  // long the text is.
  std::memset(GameSettings->fileStem, 0, sizeof GameSettings->fileStem);
  std::memcpy(GameSettings->fileStem, stem.data(), std::min(stem.size(), sizeof GameSettings->fileStem - 1));
  std::memset(GameSettings->title, 0, sizeof GameSettings->title);
  std::memcpy(GameSettings->title, entry.title.data(), std::min(entry.title.size(), sizeof GameSettings->title - 1));
  return true;
}

// Returns 1 when the file is gone and -1 otherwise. The entry stays in the vector with a null
// item: deleting entry 1 of 3 leaves three entries and filesLeft at 2, and the item of entry 2
// still carries a correct index.
int DeleteScene(SCENARIOS& screen) {
  if (screen.selectedEntry < 0 || screen.selectedEntry >= static_cast<int>(screen.entries.size())) return -1;
  SceneEntry& entry = screen.entries[static_cast<size_t>(screen.selectedEntry)];
  if (!entry.item) return -1;  // already deleted
  const bool campaign = GameType() == kGameCampaign;
  const std::string title = campaign ? "Delete Captain" : "Delete Scenario";
  const std::string text =
      (campaign ? "Delete Captain \"" : "Delete the Scenario \"") + entry.title + "\"?";
  if (Ask(title, text) != kAnswerYes) return -1;
  // The file goes first; if that fails, the list and the count still match the directory.
  if (!platform::RemoveFile(kGameDirectory + entry.fileName)) return -1;
  // The count is a byte, and going below 0 would wrap it to 255.
  if (screen.filesLeft > 0) --screen.filesLeft;
  if (screen.list) {
    screen.list->DeleteItem(entry.item, false);
    screen.list->Draw();
  }
  // The null marks the entry as deleted, which the check above relies on.
  entry.item = nullptr;
  screen.FollowListSelection();
  return 1;
}
