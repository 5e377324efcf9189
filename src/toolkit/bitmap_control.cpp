/*
 * Draws pictures by number from an image library and, for msBitmap, steps through a list of them.
 * Display and Load both end in Draw, which turns image into a picture name and sends it to the
 * drawing target or the off-screen buffer. SetIndex keeps current and image in step, so the next
 * Draw shows the chosen picture.
 */
#include "toolkit/bitmap_control.h"

#include "platform/video.h"
#include "services/error.h"
#include "toolkit/kit.h"
#include "toolkit/window.h"

namespace {
constexpr const char* kSourceName = "toolkit\\bitmap";
}

Bitmap::Bitmap(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t newId, int32_t picture,
               int32_t newHotkey, Callback cb, uint16_t newFlags)
    : callback(cb), image(picture) {
  SetHeader(kTypeBitmap, left, top, right, bottom, newId, newHotkey, newFlags);
}

void Bitmap::Display(bool usePicturePalette) { Draw(false, usePicturePalette, false); }
void Bitmap::Load(bool usePicturePalette) { Draw(true, usePicturePalette, false); }

void Bitmap::Draw(bool intoBuffer, bool usePicturePalette, bool namedInError) {
  if (intoBuffer && !parent) return;
  if (!InsideParent()) return;
  // The picture calls take no position, so the corner is set here and put back to 0, 0 afterwards.
  platform::MoveTo(x1, y1);
  {
    kit::HiddenCursor hidden;
    const std::string name = kit::ImageName(imageLib, image);
    const int options = kit::PictureOptions(usePicturePalette);
    const int result = intoBuffer ? kit::LoadPicture(imageLib, name, options) : kit::DisplayPicture(imageLib, name, options);
    if (result != 0) {
      const char* call = intoBuffer ? "fgi_loadpcx" : "fgi_display";
      if (namedInError) DebugMsg(1, "%s() [%s] error %d [%s,%d]\n", call, name.c_str(), result, kSourceName, __LINE__);
      else DebugMsg(1, "%s() error %d [%s,%d]\n", call, result, kSourceName, __LINE__);
    }
  }
  platform::MoveTo(0, 0);
}

msBitmap::msBitmap(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t newId, const int32_t* pictures,
                   int pictureCount, int32_t newHotkey, Callback cb, uint16_t newFlags)
    : Bitmap(left, top, right, bottom, newId, 0, newHotkey, nullptr, newFlags), changed(cb) {
  // Without a picture there is nothing to show or to step through.
  if (!pictures || pictureCount < 1 || pictureCount > 127)
    DebugMsg(1, "msBitmap %d needs 1 to 127 pictures (%d given)\n", newId, pictureCount);
  if (pictures && pictureCount > 0) images.assign(pictures, pictures + pictureCount);
  // An empty list gets picture 0, so that images[0] exists and Track never divides by a zero
  // count.
  if (images.empty()) images.push_back(0);
  count = static_cast<int8_t>(images.size());
  current = 0;
  image = images[0];
  type = kTypeMsBitmap;
}

void msBitmap::SetIndex(int index) {
  if (index < 0 || index >= count) index = 0;
  current = static_cast<int8_t>(index);
  image = images[current];
}

int msBitmap::Track(int buttons, int32_t key) {
  bool forward = true;
  // Key 0 stands for a mouse click, which counts only if let go inside the border. Backspace is 8
  // and leaves forward false; other keys skip this block and step forward.
  if (key == 0 || key == 8) {
    WinPoint release;
    WaitForRelease(release);
    if (key == 0 && !StrictlyInside(release.x, release.y)) return 0;
    forward = key == 0 && buttons == 1;
  }
  if (!On()) {
    flags |= kFlagOn;
    Display(false);
    return 1;
  }
  // Adding count first keeps the remainder from going negative: with 3 pictures at 0, back gives
  // (0 + 3 - 1) % 3 = 2.
  SetIndex(forward ? (current + 1) % count : (current + count - 1) % count);
  Display(false);
  if (changed) changed(this);
  return 1;
}
