/*
 * Draws the word of one window area at a fixed place, picked by area id. The mode sets only the
 * ink, so erasing is the same word drawn again in colour 255. The quality word is the one text
 * that varies, read at each draw from the string ShownCrewQuality holds.
 */
#include "frontend/builder_labels.h"

#include "platform/video.h"
#include "services/font.h"
#include "services/palette_tables.h"
#include "toolkit/kit.h"
#include "toolkit/text_field.h"
#include "toolkit/window.h"

// The reference reaches a static local, so a caller that assigns through it changes the next
// quality word drawn.
std::string& ShownCrewQuality() {
  static std::string shown = "AVERAGE";
  return shown;
}

int BuilderLabelCallback(Region* area, int mode) {
  const int id = area->id;
  const bool command = id == kAreaAdd || id == kAreaDelete || id == kAreaBackground || id == kAreaSave || id == kAreaQuit;
  const int colour = mode == 1 ? (command ? 255 : 0) : mode == 2 ? 255 : colour::kHoverInk;
  kit::HiddenCursor hidden;
  kit::SelectFont(4);
  FontJustify(-1, 1);
  platform::SetColor(colour);
  switch (id) {
    case kAreaEraRevolutionary: PrintText("Revolutionary", 474, 17); break;
    case kAreaEraNapoleonic: PrintText("Napoleonic", 487, 17); break;
    case kAreaQuality: {
      const std::string& name = ShownCrewQuality();
      const int width = FontStringWidth(name.data(), static_cast<int>(name.size()));
      // Centred on x 320: a word 50 pixels wide starts at 295.
      PrintText(name.c_str(), 320 - width / 2, 323);
      break;
    }
    case kAreaEnlist: PrintText("ENLIST NOW!", 241, 420); break;
    case kAreaAdd: PrintOutlinedText("Add", 65, 457, 0); break;
    case kAreaDelete: PrintOutlinedText("Delete", 387, 456, 0); break;
    case kAreaBackground: PrintOutlinedText("Background", 191, 457, 0); break;
    case kAreaSave: PrintOutlinedText("Save", 489, 456, 0); break;
    case kAreaQuit: PrintOutlinedText("Quit", 584, 456, 0); break;
    default: break;
  }
  return 1;
}
