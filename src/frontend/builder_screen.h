#pragma once
// The controls and saved pictures of the builder's window, held while the window is up.
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/text_field.h"

class Window;
class Region;
class Button;
class msBitmap;
class CtrlHeader;

struct BuilderScreen {
  Window* window = nullptr;
  Region* era = nullptr;
  msBitmap* flags[2] = {nullptr, nullptr};
  Button* scroll[4] = {nullptr, nullptr, nullptr, nullptr};  // ids 9..12
  Region* add = nullptr;
  Region* fullMap = nullptr;
  Region* del = nullptr;
  Region* wind[3] = {nullptr, nullptr, nullptr};  // ids 16..18
  Region* name = nullptr;
  Region* quality = nullptr;
  Region* background = nullptr;
  Region* save = nullptr;
  Region* quit = nullptr;
  Region* next = nullptr;
  Region* chest = nullptr;  // id 25, only in the full-map view
  SavedBackground pointsBack[2];
  SavedBackground nameBack[2];
  SavedBackground windBack[3];
  CtrlHeader* lastUsed = nullptr;
  // Alt+C and Alt+D each name several controls. They reach the wind panel's fields after the
  // wind panel was used, and the crew field after the ship's name or crew field was, until the
  // player uses another control; otherwise the first control of the window that has them.
  enum class KeyPanel : uint8_t { kNone, kWind, kShipFields };
  KeyPanel keyPanel = KeyPanel::kNone;
  std::vector<CtrlHeader*> Controls() const;
  // The control that a hotkey reaches: found is the window's own choice (or null).
  CtrlHeader* KeyOwner(int key, CtrlHeader* found) const;
  // The panel in use after the control with this id was used.
  void NoteUsed(int id);
};

// Control ids of the builder's window besides the command areas of builder_labels.h.
inline constexpr uint8_t kBuilderFlag1 = 3, kBuilderFlag2 = 4, kBuilderScrollFirst = 9, kBuilderFullMap = 14,
                         kBuilderVelocity = 16, kBuilderDirection = 17, kBuilderChange = 18, kBuilderName = 19,
                         kBuilderQuality = 20, kBuilderNext = 24, kBuilderChest = 25;
inline constexpr int kBuilderLibrary = 5;  // "SCENARIO"
