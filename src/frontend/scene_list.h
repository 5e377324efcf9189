#pragma once
// The base of the screens that pick a game file (new scenario, resume, modem, campaign): the
// files of the current game type in "SCENARIO\", listed by the titles in their headers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/list_box.h"
#include "toolkit/window.h"

// The image libraries of the list screens: their backgrounds, and the list's pictures.
inline constexpr int kScrnLibrary = 1;
inline constexpr int kScenarioLibrary = 5;

// The count of a list is a byte: no list holds more files.
inline constexpr int kMaxListedFiles = 255;

struct SceneEntry {
  std::string title;     // cut to fit the list
  std::string fileName;  // as found in the directory
  uint8_t nation1 = 0;   // nation of side 1's first ship
  uint8_t nation2 = 0;   // nation of side 2's first ship
  ListBoxItem* item = nullptr;
};

class SCENARIOS {
 public:
  SCENARIOS() = default;
  virtual ~SCENARIOS();
  SCENARIOS(const SCENARIOS&) = delete;
  SCENARIOS& operator=(const SCENARIOS&) = delete;

  uint8_t fileCount = 0;
  uint8_t filesLeft = 0;
  uint8_t drawToBuffer = 0;
  int16_t selectedEntry = 0;
  std::unique_ptr<Window> window;  // owns the list, the buttons and the regions
  std::vector<SceneEntry> entries;
  ListBox* list = nullptr;
  Button* scrollUp = nullptr;
  Button* scrollDown = nullptr;

  // One picture of the "SCENARIO" library at (x, y): into the off-screen buffer while the
  // screen composes, else onto the screen.
  void ShowPicture(int32_t image, int x, int y);
  // The selected entry follows the list's selected item.
  void FollowListSelection();
  // The list of game files and its two scroll buttons, made while the "SCENARIO" library is
  // current; they join the window with AddListControls.
  void MakeList(const char* failure);
  void MakeScrollButtons(const char* upFailure, const char* downFailure);
  void AddListControls();
};

// What a list screen's keys mean when no control takes them.
struct SceneKeys {
  int esc, enter, del;  // the ids they give
  bool spaceToList;     // whether Space moves in the list
};
inline constexpr int kSceneListId = 11;
// One event of a list screen: the id of the control hit, or of the key by `keys`; 11 for
// any other key; -1 for nothing (Alt+P takes a screenshot). `event` receives the event.
int NextSceneEvent(SCENARIOS& screen, const SceneKeys& keys, WinEvent& event);
// Id 11: the event goes to the list and the selected entry follows it. True when the list
// was double-clicked on its selected entry (the chosen bit is cleared either way).
bool SceneListEvent(SCENARIOS& screen, const WinEvent& event, bool spaceToList);
// Ids 12 and 13: the list scrolls a line when the button fires.
void SceneScrollEvent(SCENARIOS& screen, int id, const WinEvent& event);

// The stem of a name a list may show ("TOLM0001.scn" gives "TOLM0001"), or "" for a name the
// game cannot load again: the stem is 1 to 8 letters, digits, '_' or '-', and the extension
// matches without case.
std::string ListableStem(const std::string& fileName, const char* extension);
// The files of an extension the lists show, sorted by name, at most kMaxListedFiles.
std::vector<std::string> ListableFiles(const char* extension);
// Counts the listable files of the extension into the file count and files left.
void CountSceneFiles(SCENARIOS& screen, const char* extension);
// Fills the entries and the list for the current game type. Files whose header cannot be
// read are left out. The first entry whose name begins with the preferences' stem is
// selected (not for campaigns), else the list's first item.
void BuildSceneList(SCENARIOS& screen);
// Reads every entry's header; an entry that cannot be read is dropped.
void LoadSceneInfo(SCENARIOS& screen);
// The text cut from its end until `width` of it is at most `limit` pixels.
std::string CutToWidth(std::string text, int limit, const std::function<int(const std::string&)>& width);
// The width of a text in one of the system's fonts, and the text cut to a width in it.
int FontWidth(int font, const std::string& text);
std::string CutToFont(const std::string& text, int font, int limit);
void SceneListClick(int newSelection, ListBoxItem* item, ListBox* list);
// The background of the selected scenario, or the notice that it has none.
std::string HistoricalText(const SCENARIOS& screen);
void ShowHistorical(SCENARIOS& screen);
bool SelectScene(SCENARIOS& screen);
int DeleteScene(SCENARIOS& screen);

namespace scene_list_for_test {
// Answers the delete question instead of a message box (title, text) -> answer.
void SetAsk(std::function<uint8_t(const std::string&, const std::string&)> ask);
}
