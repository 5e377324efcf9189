// tolm-picture MANIFEST FONTDIR OUTDIR: paints every picture the manifest lists and writes
// it as a PCX file quantised to the built-in palette of the screen that shows it.
//
// Manifest lines: OUTPUT WIDTH HEIGHT PALETTE RECIPE [KEY=VALUE...]; in a value '_' stands
// for a space. PALETTE is the palette number the screen selects (0..10).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "canvas.h"
#include "platform/host_files.h"
#include "platform/pcx.h"
#include "recipes.h"
#include "services/palette_tables.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tolm-picture MANIFEST FONTDIR OUTDIR\n");
    return 2;
  }
  // Drawing the lettering needs the graphics layer's surfaces, never a window.
  ::setenv("TOLM_BACKEND", "headless", 1);
  std::ifstream manifest(argv[1]);
  if (!manifest) {
    std::fprintf(stderr, "tolm-picture: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<int> excluded(std::begin(colour::kReserved), std::end(colour::kReserved));
  std::string line;
  int lineNumber = 0;
  while (std::getline(manifest, line)) {
    ++lineNumber;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string output, recipe;
    int width = 0, height = 0, palette = -1;
    if (!(fields >> output >> width >> height >> palette >> recipe) || width <= 0 || height <= 0 ||
        PaletteTable(palette) < 0) {
      std::fprintf(stderr, "%s:%d: expected OUTPUT WIDTH HEIGHT PALETTE RECIPE [KEY=VALUE...]\n", argv[1], lineNumber);
      return 1;
    }
    RecipeContext context;
    context.fontDir = argv[2];
    const std::string manifestPath = argv[1];
    const size_t slash = manifestPath.find_last_of('/');
    context.sourceDir = slash == std::string::npos ? "." : manifestPath.substr(0, slash);
    std::string argument;
    while (fields >> argument) {
      const size_t equals = argument.find('=');
      if (equals == std::string::npos) {
        std::fprintf(stderr, "%s:%d: argument %s is not KEY=VALUE\n", argv[1], lineNumber, argument.c_str());
        return 1;
      }
      std::string value = argument.substr(equals + 1);
      for (char& c : value) c = c == '_' ? ' ' : c;
      context.arguments[argument.substr(0, equals)] = value;
    }
    Canvas canvas(width, height);
    std::string why;
    if (!PaintRecipe(recipe, context, canvas, why)) {
      std::fprintf(stderr, "%s:%d: %s\n", argv[1], lineNumber, why.c_str());
      return 1;
    }
    const uint8_t* table = BuiltInTable(PaletteTable(palette));
    std::vector<int> keepOut = excluded;
    if (palette == colour::kCrewScreensPalette)
      keepOut.insert(keepOut.end(), std::begin(colour::kCrewScreensSeeThrough), std::end(colour::kCrewScreensSeeThrough));
    // A picture shown over several screens of the battle family keeps to the colours they share.
    if (context.Number("shared", 0) != 0) {
      keepOut.push_back(colour::kFamilyAccent);
      for (int c = colour::kAccentFirst; c <= colour::kAccentLast; ++c) keepOut.push_back(c);
    }
    // On the battle's palette the colours the gun flash brightens are the sea's alone (its
    // recipe pins them): nothing else on the screen lights up with a broadside.
    if (PaletteTable(palette) == kBattleTable) {
      for (int i = colour::kBoardSeaFirst; i <= colour::kBoardSeaLast; ++i) keepOut.push_back(i);
    }
    const std::vector<uint8_t> pixels = Quantise(canvas, table, keepOut);
    const std::string path = std::string(argv[3]) + "/" + output;
    if (!platform::ReplaceFile(path, platform::PcxEncode(pixels.data(), width, height, table))) {
      std::fprintf(stderr, "tolm-picture: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
