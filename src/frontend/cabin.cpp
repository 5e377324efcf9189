#include "frontend/cabin.h"

#include "battle/globals.h"
#include "frontend/front_common.h"
#include "frontend/message_use.h"
#include "frontend/screens.h"
#include "services/error.h"
#include "services/globals.h"
#include "services/palettes.h"
#include "toolkit/kit.h"

namespace {
constexpr int kCabinLibrary = 0;
constexpr int kCaptionFont = 0;
// The field prints its text 4 pixels in from its corner, and the outline takes one more:
// the field is that much wider than the text, so that taking the caption away restores
// every pixel it drew.
constexpr int kCaptionMarginX = 4 + 1 + 2;
constexpr int kCaptionMarginY = 10;
}  // namespace

const CabinArea kCabinAreas[5] = {
    {1, 23, 106, 85, 351, 0x2D00, kScreenQuit, kCaptionQuit, 53, 204},
    {3, 326, 164, 414, 254, 0x3100, kScreenNewScenario, kCaptionNewScenario, 285, 204},
    {4, 475, 169, 585, 253, 0x2E00, kScreenCampaign, kCaptionCampaign, 473, 204},
    {5, 460, 296, 639, 402, 0x1300, kScreenResume, kCaptionResume, 473, 321},
    {6, 202, 160, 273, 329, 0x1200, kScreenModem, kCaptionModem, 193, 204},
};

namespace {
const CabinArea* AreaOf(int id) {
  for (const CabinArea& area : kCabinAreas) {
    if (area.id == id) return &area;
  }
  return nullptr;
}
}  // namespace

CAPTAINS_CABIN::~CAPTAINS_CABIN() = default;

void CAPTAINS_CABIN::Init() {
  kit::SelectImageLibrary(kCabinLibrary);
  window.reset(new (std::nothrow) Window(0, 0, 639, 479, 1, 62, 0, 3, false));
  if (!window) ErrorExit(1, "Unable to allocate the cabin window.\n");
  for (int i = 0; i < 5; ++i) {
    const CabinArea& a = kCabinAreas[i];
    areas[i] = new (std::nothrow) Region(a.x1, a.y1, a.x2, a.y2, a.id, a.hotkey, CabinRegionCallback, 1);
    if (!areas[i]) ErrorExit(1, "Unable to allocate a cabin area.\n");
    window->AddControl(areas[i]);
  }
  {
    kit::HiddenCursor hidden;
    window->SetBlastSize(640, 480);
    window->CreateBlastBuffer();
    window->Load(false);
    FadePalette(0, 0, 256, 16);
    SetPalette(3);
    window->Blast(0, -1);
    window->FreeBlastBuffer();
    FadePalette(1, 0, 256, 16);
  }
  caption = new (std::nothrow) TextField(0, 0, 1, 1, "", 7, kCaptionFont, 0, 255, 0, 1);
  if (!caption) ErrorExit(1, "Unable to allocate the cabin caption.\n");
  caption->SetDrawMethod(2, false);
  window->AddControl(caption);
}

void CabinHandle(CAPTAINS_CABIN& cabin) {
  for (;;) {
    WinEvent event;
    CtrlHeader* control = cabin.window->GetEvent(event, true, false, true);
    if (PollTakesEvent(control, event, cabin.window.get())) continue;
    int id = 0;
    if (control) {
      id = control->id;
    } else if (event.key == 0x1900) {
      ScreenShot();
    } else if (event.buttons) {
      // The area under the mouse: the hovered one, or where the press was when the mouse
      // came there with the button already on its way down.
      const CtrlHeader* under = cabin.window->hovered;
      if (!under) under = cabin.window->HitTest({event.x, event.y}, false, kTypeRegion);
      if (under) id = under->id;
    }
    if (control || event.buttons) HandleText(cabin, id, false);
    const CabinArea* area = AreaOf(id);
    if (area) {
      ScreenManager()->state = area->nextState;
      return;
    }
  }
}

void HandleText(CAPTAINS_CABIN& cabin, int id, bool entering) {
  if (entering) {
    const CabinArea* area = AreaOf(id);
    if (area && cabin.caption) {
      const std::string text = MsgFile ? MsgFile->Get(area->caption) : std::string();
      const WinRect r =
          GetTextRect(text.c_str(), kCaptionFont, area->captionX, area->captionY, kCaptionMarginX, kCaptionMarginY);
      cabin.caption->SetText(r.x1, r.y1, r.x2, r.y2, text.c_str());
      cabin.caption->SetHighlight(true, false);
      // Outlined, so the caption reads over the lit chart and the pale pages as well.
      cabin.caption->Draw(true);
    }
  } else if (cabin.shown != 0 && cabin.caption) {
    cabin.caption->RestoreBackground();
  }
  cabin.shown = entering ? static_cast<uint8_t>(id) : 0;
}

int CabinRegionCallback(Region* area, int leaving) {
  SCREENS* manager = GameSetup ? GameSetup->screens.get() : nullptr;
  if (manager && manager->cabin) HandleText(*manager->cabin, area->id, leaving == 0);
  return 1;
}
