/*
 * Holds what several front-end screens share: offering events to the sound system, printing labels
 * and repainting captions under the mouse. ScenRegionCallback finds a region's caption by id and
 * prints it through PrintLabel.
 */
#include "frontend/front_common.h"

#include "platform/video.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/notice.h"
#include "toolkit/kit.h"
#include "toolkit/text_field.h"

bool PollTakesEvent(const CtrlHeader* control, const WinEvent& event, const Window* window) {
  // Esc that hit no control is held back from the sound system, so the screen itself can act on
  // it.
  if (!control && event.key == 27) return false;
  return SoundSys && SoundSys->Poll(control, event.key, window, 0) != 0;
}

void PrintLabel(const char* text, int x, int y, int colour, bool outlined) {
  kit::HiddenCursor hidden;
  kit::SelectFont(kLabelFont);
  FontJustify(-1, -1);
  platform::SetColor(colour);
  if (outlined) PrintOutlinedText(text, x, y, 0);
  else PrintText(text, x, y);
}

namespace {
struct HoverCaption {
  uint8_t id;
  const char* text;
  int x, y;
  int leavingColour;
};
constexpr HoverCaption kHoverCaptions[] = {
    {1, "Begin Scenario", 368, 396, kInkWhite},   {2, "Create", 2, 451, kInkRed},
    {3, "Delete", 200, 451, kInkRed},             {4, "Delete Scenario", 2, 452, kInkRed},
    {5, "Edit", 109, 451, kInkRed},               {6, "QUIT", 368, 451, kInkWhite},
    {7, "QUIT", 399, 452, kInkWhite},             {8, "Historical Overview", 368, 347, kInkWhite},
    {17, "Resume", 220, 452, kInkRed},
};
}  // namespace

int ScenRegionCallback(Region* region, int leaving) {
  for (const HoverCaption& c : kHoverCaptions) {
    // The ids in the table are unique, so at most one caption is printed; a region without an
    // entry draws nothing.
    if (c.id != region->id) continue;
    PrintLabel(c.text, c.x, c.y, leaving ? c.leavingColour : kCaptionHover, false);
  }
  return 1;
}

void NotBuiltYet(const char* what) {
  ShowMessage("Not Yet", "The %s is not built yet.", what);
}
