/*
 * Runs the scenario builder from start to end. Byos prepares the global game, either an enlarged
 * copy of the loaded one or an empty one, and installs the builder's message boxes. BUILDSCEN::Run
 * then opens the window and handles events until the player leaves. Afterwards the sea net, ships
 * and status are released, so no game is loaded on return.
 */
#include "frontend/buildscen.h"

#include <memory>

#include "battle/battle_ui.h"
#include "battle/game_file.h"
#include "battle/globals.h"
#include "battle/ship.h"
#include "battlescreen/world.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/notice.h"
#include "toolkit/msgbox.h"

namespace {
BUILDSCEN* BuildScen = nullptr;

// The save dialogue's questions, asked in message boxes over the builder.
class BuilderUi : public BattleUi {
 public:
  int AskYesNoCancel(const char* title, const std::string& text) override {
    return AskMessage(kBoxYesNoCancel, nullptr, title, "%s", text.c_str());
  }
  bool AskText(const char* title, const std::string& prompt, std::string& text, int maxLength) override {
    std::string entry = text;
    // The caller's text changes only when the box is accepted, and is then cut to maxLength
    // characters.
    if (AskMessage(kBoxEntryOkCancel, &entry, title, "%s", prompt.c_str()) != kAnswerYes) return false;
    text = entry.substr(0, static_cast<size_t>(maxLength));
    return true;
  }
};
bool BuilderRunning() { return BuildScen != nullptr; }
}  // namespace

void MakeNewBuilderGame() {
  Status = std::make_unique<GAMESTATUS>();
  Status->side1Ships = Status->side2Ships = 0;
  ShipHdr = std::make_unique<SHIPCLASSHDR>(kBuilderShips);
  ShipHdr->count = 0;
  SeaNet = std::make_unique<SEANET>();
  SeaNet->CreateNodes(kBuilderShips);
}

void BUILDSCEN::Run(int editing) {
  LoadShipRef();
  if (!editing && Status) Status->side1Ships = Status->side2Ships = 0;
  CreateWindow();
  // If the sides cannot be rebuilt the event loop is skipped, and the destructor of the builder in
  // Byos closes the window.
  if (editing && !RebuildSides()) return;
  if (editing) {
    ShowPointsOf(1);
    ShowPointsOf(2);
    ActiveShipTable().Draw();
    if (World) World->Refresh();
  }
  HandleEvents();
}

void Byos(int editing) {
  if (!GameSettings) GameSettings = std::make_unique<GAMESETTINGS>();
  // The player's board view is kept and put back on both ways out.
  const uint8_t view = GameSettings->boardView;
  GameSettings->boardView = 2;
  GameSettings->grid = 1;
  SeaNet = std::make_unique<SEANET>();
  if (editing && ShipHdr) {
    const int n = ShipHdr->count;
    if (n > kBuilderShips) {
      ShowMessage("Scenario Error", "This scenario holds more ships than the builder can take.");
      GameSettings->boardView = view;
      return;
    }
    // The ships move into a header with room for the builder's maximum, so more can be added. Node
    // i stands for ship i.
    auto copy = std::make_unique<SHIPCLASSHDR>(kBuilderShips);
    SeaNet->CreateNodes(kBuilderShips);
    for (int i = 0; i < n; ++i) {
      ShipItem(copy.get(), i)->Copy(*ShipItem(ShipHdr.get(), i));
      if (SEAOBJECT* node = SeaNet->Node(i)) {
        node->ship = static_cast<uint8_t>(i);
        SeaNet->Insert(node);
      }
    }
    copy->count = static_cast<int8_t>(n);
    copy->description = ShipHdr->description;
    ShipHdr = std::move(copy);
  } else {
    MakeNewBuilderGame();
  }
  {
    BUILDSCEN builder;
    BuilderUi ui;
    InstallUi(&ui);
    BuildScen = &builder;
    game_file::SetBuilderRunning(BuilderRunning);
    builder.Run(editing);
    // The pointers to builder and ui are withdrawn before both go out of scope.
    BuildScen = nullptr;
    game_file::SetBuilderRunning(nullptr);
    InstallUi(nullptr);
  }
  SeaNet.reset();
  ShipHdr.reset();
  Status.reset();
  GameSettings->boardView = view;
}
