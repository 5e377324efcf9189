/*
 * Opens sets of image libraries or fonts, keeps their handles by index and closes them again. Each
 * Open closes the earlier set, then records count and type before opening files, because OpenFile
 * picks the extension and loader by type. Closing goes through Addressed, which turns an index
 * into the entries meant, and CloseHandle. ImageLib adds a name file per library, FontLib two
 * measurements per font.
 */
#include "services/library.h"

#include <algorithm>
#include <string>

#include "platform/host_files.h"
#include "services/error.h"
#include "services/font.h"
#include "services/image_library.h"
#include "services/name_file.h"

Library::~Library() { Close(-1); }

int Library::OpenFile(const char* baseName) {
  int handle = 0;
  std::string file = baseName;
  if (type == kImages) {
    file += ".FGI";
    handle = OpenImageLibrary(file.c_str());
  } else if (type == kFonts) {
    file += ".FGF";
    handle = FontLoad(file.c_str());
  } else {
    DebugMsg(1, "Library::OpenFile: unknown library type %d for %s\n", type, baseName);
  }
  if (handle == 0) DebugMsg(1, "Unable to open %s: it is missing or damaged.\n", file.c_str());
  return handle;
}

// With 3 entries, -1 gives 0, 1 and 2, while -5 gives 0 and 9 gives 2. The smaller of count and
// the vector's size sets the limit, so the result always fits handles.
std::vector<int> Library::Addressed(int index) const {
  if (count == 0 || handles.empty()) return {};
  const int last = std::min<int>(count, static_cast<int>(handles.size())) - 1;
  if (index == -1) {
    std::vector<int> all(last + 1);
    for (int i = 0; i <= last; ++i) all[i] = i;
    return all;
  }
  return {std::clamp(index, 0, last)};
}

void Library::CloseHandle(int index) {
  int32_t& handle = handles[index];
  if (handle == 0) return;
  if (type == kImages) CloseImageLibrary(handle);
  if (type == kFonts) FontUnload(handle);
  // Zeroing the handle makes a second close of the same entry do nothing.
  handle = 0;
}

void Library::Close(int index) {
  for (int i : Addressed(index)) CloseHandle(i);
}

void Library::Select(int index) {
  if (count == 0) {
    current = 0;
    return;
  }
  current = static_cast<uint8_t>(std::clamp(index, 0, count - 1));
}

// Inside ~Library a virtual call no longer reaches ImageLib::Close, so the name files have to be
// closed here. The count of 0 then leaves the base destructor nothing to do.
ImageLib::~ImageLib() {
  Close(-1);
  count = 0;
}

void ImageLib::Open(const char* const* baseNames, int libraryCount) {
  if (libraryCount > kMaxImageLibraries) DebugMsg(1, "ImageLib::Open: %d libraries, at most %d\n", libraryCount, kMaxImageLibraries);
  // Must come before count and type change, since closing uses the old values of both.
  Close(-1);
  count = static_cast<uint8_t>(libraryCount);
  type = kImages;
  for (auto& file : nameFiles_) file = nullptr;
  handles.assign(count, 0);
  for (int i = 0; i < count; ++i) OpenOne(baseNames[i], i);
}

int ImageLib::OpenOne(const char* baseName, int index) {
  if (index < 0 || index >= kMaxImageLibraries || index >= static_cast<int>(handles.size())) {
    DebugMsg(1, "ImageLib::OpenOne: library index %d out of range\n", index);
  }
  handles[index] = OpenFile(baseName);
  const std::string names = std::string(baseName) + ".nam";
  nameFiles_[index] = platform::OpenFile(names, "rb");
  if (!nameFiles_[index]) DebugMsg(1, "ImageLib::OpenOne: unable to open %s\n", names.c_str());
  return handles[index];
}

void ImageLib::Close(int index) {
  for (int i : Addressed(index)) {
    CloseHandle(i);
    if (i < kMaxImageLibraries && nameFiles_[i]) {
      std::fclose(nameFiles_[i]);
      nameFiles_[i] = nullptr;
    }
  }
}

// The reference is an absolute offset, so names can be fetched in any order.
std::string ImageLib::GetName(int library, long reference) {
  std::FILE* file = (library >= 0 && library < kMaxImageLibraries) ? nameFiles_[library] : nullptr;
  std::string name;
  if (!file) {
    DebugMsg(1, "ImageLib::GetName: library %d has no name file\n", library);
  } else if (std::fseek(file, reference, SEEK_SET) != 0) {
    DebugMsg(1, "ImageLib::GetName: cannot seek to %ld\n", reference);
  } else if (!ReadNameEntry(file, name)) {
    DebugMsg(1, "ImageLib::GetName: no name at %ld of library %d\n", reference, library);
  }
  return name;
}

FontLib::~FontLib() {
  FontSize.clear();
  MaxWid.clear();
  Close(-1);
}

void FontLib::Open(const char* const* baseNames, int fontCount) {
  Close(-1);
  FontSize.assign(static_cast<size_t>(std::max(fontCount, 0)), 0);
  MaxWid.assign(static_cast<size_t>(std::max(fontCount, 0)), 0);
  count = static_cast<uint8_t>(fontCount);
  type = kFonts;
  if (count == 0) return;
  handles.assign(count, 0);
  for (int i = 0; i < count; ++i) {
    handles[i] = OpenFile(baseNames[i]);
    Measure(i);
  }
}

// Needs the font already loaded, and leaves it selected; after Open the last font is therefore the
// selected one.
void FontLib::Measure(int index) {
  FontSelect(handles[index]);
  std::string printable;
  for (char c = '!'; c <= '~'; ++c) {
    if (c != '\\') printable.push_back(c);
  }
  FontSize[index] = static_cast<uint16_t>(FontStringHeight(printable.data(), static_cast<int>(printable.size())));
  int widest = 0;
  // Widths are taken one character at a time, whereas the height above comes from all 93
  // characters at once.
  for (char c : printable) widest = std::max(widest, FontStringWidth(&c, 1));
  MaxWid[index] = static_cast<uint16_t>(widest);
}
