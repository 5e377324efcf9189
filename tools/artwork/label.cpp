/*
 * Lettering is drawn as a one-colour stencil on an off-screen surface of the canvas's size, then
 * copied to the canvas in the wanted ink, so both share the same coordinates.
 */
#include "label.h"

#include "platform/draw.h"
#include "platform/video.h"
#include "services/font.h"

bool DrawLabel(Canvas& canvas, const std::string& fontPath, const std::string& text, int cx, int cy, Colour ink,
               int pinned) {
  return DrawLabelJustified(canvas, fontPath, text, cx, cy, 0, 0, ink, pinned);
}

bool DrawLabelJustified(Canvas& canvas, const std::string& fontPath, const std::string& text, int atX, int atY,
                        int horizontal, int vertical, Colour ink, int pinned) {
  const int font = FontLoad(fontPath.c_str());
  if (font == 0) return false;
  const int surface = platform::VBDefine(nullptr, canvas.Width(), canvas.Height());
  if (surface < 0) {
    // The font is already loaded here, so this exit has to unload it as well.
    FontUnload(font);
    return false;
  }
  platform::VBMakeCurrent(surface);
  platform::SetColor(1);
  FontJustify(horizontal, vertical);
  platform::MoveTo(atX, atY);
  FontPrint(text.data(), static_cast<int>(text.size()));
  const platform::Surface drawn = platform::VBSurface(surface);
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (drawn.Row(y)[x] != 1) continue;
      canvas.Set(x, y, ink);
      if (pinned >= 0) canvas.Pin(x, y, pinned);
    }
  }
  platform::VBClose();
  platform::VBRelease(surface);
  FontUnload(font);
  // Puts the font engine back to left and baseline, or this call's justification would carry over
  // into later printing.
  FontJustify(-1, -1);
  return true;
}
