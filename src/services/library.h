#pragma once
// The open image libraries and fonts, kept by index in the order start-up opened them.
// Controls and screens name a library or font by its index; image references are byte
// offsets into the library's name file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class Library {
 public:
  enum Kind : uint8_t { kNone = 0, kImages = 1, kFonts = 2 };

  Library() = default;
  virtual ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Opens "%s.FGI" (images) or loads "%s.FGF" (fonts); a failure ends the program.
  int OpenFile(const char* baseName);
  // -1 closes every file; below -1 means 0, past the end the last.
  virtual void Close(int index);
  // A negative index selects 0, one past the end the last.
  void Select(int index);

  std::vector<int32_t> handles;  // 0 = closed
  uint8_t count = 0;
  uint8_t current = 0;
  uint8_t type = kNone;

 protected:
  void CloseHandle(int index);
  // The indices `index` addresses under the closing rules.
  std::vector<int> Addressed(int index) const;
};

inline constexpr int kMaxImageLibraries = 15;

class ImageLib : public Library {
 public:
  ImageLib() = default;
  ~ImageLib() override;

  void Open(const char* const* baseNames, int libraryCount);
  int OpenOne(const char* baseName, int index);
  void Close(int index) override;
  // The picture name at a reference of a library's name file; a failure ends the program.
  std::string GetName(int library, long reference);

 private:
  std::FILE* nameFiles_[kMaxImageLibraries] = {};
};

class FontLib : public Library {
 public:
  FontLib() = default;
  ~FontLib() override;

  void Open(const char* const* baseNames, int fontCount);
  // Height of the tallest and width of the widest of "!".."~" but the backslash.
  void Measure(int index);

  std::vector<uint16_t> FontSize;  // the font's line height
  std::vector<uint16_t> MaxWid;
};
