// tolm-fontc MANIFEST OUTDIR: writes every font the manifest lists as OUTDIR/NAME.FGF.
// Manifest lines: NAME EM-PIXELS mono|auto|autogrey|grey OUTLINE-FONT [width=PERCENT]; '#' starts a
// comment.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host_files.h"
#include "rasterise.h"
#include "services/font_file.h"

namespace {

bool ParseRender(const std::string& word, Render& render) {
  if (word == "mono") render = Render::FaceHints;
  else if (word == "auto") render = Render::AutoHints;
  else if (word == "autogrey") render = Render::AutoGrey;
  else if (word == "grey") render = Render::Grey;
  else return false;
  return true;
}

// The optional last field, "width=PERCENT" (30..100); no field leaves the face's own width.
bool ParseWidth(std::istringstream& fields, int& percent) {
  std::string word;
  // With no word left, `percent` keeps the value the caller gave it. A stream that already failed
  // on an earlier field also ends up here, so the caller has to test that read itself.
  if (!(fields >> word)) return true;
  const std::string key = "width=";
  if (word.compare(0, key.size(), key) != 0) return false;
  try {
    size_t used = 0;
    percent = std::stoi(word.substr(key.size()), &used);
    // Refuses trailing characters: "width=80%" has 9 characters, but the key's 6 and the 2 digits
    // used make 8.
    if (used + key.size() != word.size()) return false;
  } catch (const std::exception&) {
    // std::stoi throws when there is no number or it does not fit an int.
    return false;
  }
  std::string extra;
  return percent >= 30 && percent <= 100 && !(fields >> extra);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tolm-fontc MANIFEST OUTDIR\n");
    return 2;
  }
  std::ifstream manifest(argv[1]);
  if (!manifest) {
    std::fprintf(stderr, "tolm-fontc: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(manifest, line)) {
    ++lineNumber;
    // Skipped lines are counted too, so messages give the manifest's real line number. Only a '#'
    // in the first column starts a comment.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, render, outline;
    // Made anew for each line, so a width given for one font does not carry over to the next.
    FontSize size;
    const bool read = static_cast<bool>(fields >> name >> size.emPixels >> render >> outline);
    const bool known = ParseRender(render, size.render);
    const bool width = ParseWidth(fields, size.widthPercent);
    if (!read || size.emPixels <= 0 || !known || !width) {
      std::fprintf(stderr, "%s:%d: expected NAME EM-PIXELS mono|auto|autogrey|grey OUTLINE-FONT [width=30..100]\n",
                   argv[1], lineNumber);
      return 1;
    }
    FontFileData font;
    std::string why;
    // The first failure ends the run, and fonts written for earlier lines stay in the output
    // directory.
    if (!RasteriseFont(outline, size, font, why)) {
      std::fprintf(stderr, "%s:%d: %s: %s\n", argv[1], lineNumber, name.c_str(), why.c_str());
      return 1;
    }
    const std::string path = std::string(argv[2]) + "/" + name + ".FGF";
    if (!platform::ReplaceFile(path, EncodeFontFile(font))) {
      std::fprintf(stderr, "tolm-fontc: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
