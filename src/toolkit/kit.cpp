/*
 * Stands between the controls and the display services, which hang off theSystem and may be
 * absent. Lookups check for that first and then answer with 0 or an empty string, and selections
 * do nothing. Picture calls turn a library index into a file handle on the way, while keyboard,
 * mouse and clock calls go straight to the platform layer.
 */
#include "toolkit/kit.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "services/font.h"
#include "services/globals.h"
#include "services/image_library.h"

namespace kit {

// Remembers whether this object did the hiding: with two objects nested, the inner one finds the
// cursor already hidden and keeps false, so it comes back when the outer one ends.
HiddenCursor::HiddenCursor() { hid_ = theSystem && theSystem->mouse && theSystem->mouse->Show(0) == 1; }

HiddenCursor::~HiddenCursor() {
  if (hid_ && theSystem && theSystem->mouse) theSystem->mouse->Show(1);
}

namespace {
ImageLib* Images() { return theSystem ? theSystem->images.get() : nullptr; }
FontLib* Fonts() { return theSystem ? theSystem->fonts.get() : nullptr; }
}  // namespace

int CurrentImageLibrary() { return Images() ? Images()->current : 0; }

void SelectImageLibrary(int index) {
  if (Images()) Images()->Select(index);
}

std::string ImageName(int library, int32_t reference) {
  return Images() ? Images()->GetName(library, reference) : std::string();
}

int ImageLibraryHandle(int library) {
  ImageLib* images = Images();
  // An index outside the handle list gives 0, which LoadPicture and DisplayPicture pass on as the
  // handle.
  if (!images || library < 0 || library >= static_cast<int>(images->handles.size())) return 0;
  return images->handles[library];
}

int LoadPicture(int library, const std::string& name, int options) {
  return fgi_loadpcx(name.c_str(), options, ImageLibraryHandle(library));
}

int DisplayPicture(int library, const std::string& name, int options) {
  return fgi_display(name.c_str(), options, ImageLibraryHandle(library));
}

void SelectFont(int index) {
  FontLib* fonts = Fonts();
  if (!fonts || index < 0 || index >= static_cast<int>(fonts->handles.size())) return;
  FontSelect(fonts->handles[index]);
}

int FontHeight(int index) {
  FontLib* fonts = Fonts();
  if (!fonts || index < 0 || index >= static_cast<int>(fonts->FontSize.size())) return 0;
  return fonts->FontSize[index];
}

void SelectCurrentFont() {
  if (Fonts()) SelectFont(Fonts()->current);
}

bool KeyWaiting() { return platform::KeyWaiting(); }

int ReadKey() { return platform::KeyCode(platform::ReadKey()); }

int MouseState(int& x, int& y) {
  int buttons = 0;
  platform::MouseGetState(x, y, buttons);
  return buttons;
}

int32_t Millis() { return static_cast<int32_t>(platform::Millis()); }

}  // namespace kit
