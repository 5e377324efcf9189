// tolm-picture MANIFEST FONTDIR OUTDIR: paints every picture the manifest lists and writes
// it as a PCX file quantised to the built-in palette of the screen that shows it.
//
// Manifest lines: OUTPUT WIDTH HEIGHT PALETTE RECIPE [KEY=VALUE...]; in a value '_' stands
// for a space; avoid=A+B keeps the picture off those colours. PALETTE is the palette number
// the screen selects (0..10). colours=A-B keeps a picture inside that range of the palette (for
// pictures shown while other colours fade).
// An OUTPUT ending in .FLI or .FLC is an animation of frames=N pictures, painted with
// frame=0..N-1, speed=S (ms a frame for FLC, 1/70 s for FLI), every frame in the palette.
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <fstream>
#include <sstream>
#include <string>

#include "canvas.h"
#include "platform/fli.h"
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
    const uint8_t* table = BuiltInTable(PaletteTable(palette));
    // avoid=A+B...: colours the picture must not take, such as those a screen skips when it
    // copies the picture over another.
    std::vector<int> keepOut = excluded;
    std::istringstream avoid(context.Text("avoid"));
    for (std::string index; std::getline(avoid, index, '+');)
      if (!index.empty()) keepOut.push_back(std::atoi(index.c_str()));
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
    const std::string range = context.Text("colours");
    if (!range.empty()) {
      int low = 0, high = 255;
      if (std::sscanf(range.c_str(), "%d-%d", &low, &high) != 2 || low < 0 || high > 255 || low > high) {
        std::fprintf(stderr, "%s:%d: colours=%s is not A-B\n", argv[1], lineNumber, range.c_str());
        return 1;
      }
      for (int i = 0; i < 256; ++i)
        if (i < low || i > high) keepOut.push_back(i);
    }
    const std::string path = std::string(argv[3]) + "/" + output;
    const size_t dot = output.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : output.substr(dot);
    const bool animation = strcasecmp(extension.c_str(), ".FLI") == 0 || strcasecmp(extension.c_str(), ".FLC") == 0;
    const int frameCount = animation ? context.Number("frames", 1) : 1;
    std::vector<std::vector<uint8_t>> frames;
    for (int frame = 0; frame < frameCount; ++frame) {
      if (animation) context.arguments["frame"] = std::to_string(frame);
      Canvas canvas(width, height);
      std::string why;
      if (!PaintRecipe(recipe, context, canvas, why)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], lineNumber, why.c_str());
        return 1;
      }
      frames.push_back(Quantise(canvas, table, keepOut));
    }
    std::vector<uint8_t> bytes;
    if (animation) {
      const std::vector<std::vector<uint8_t>> palettes(frames.size(), std::vector<uint8_t>(table, table + 768));
      bytes = platform::FliEncode(frames, palettes, width, height, context.Number("speed", 5),
                                  strcasecmp(extension.c_str(), ".FLI") == 0);
    } else {
      bytes = platform::PcxEncode(frames[0].data(), width, height, table);
    }
    if (!platform::ReplaceFile(path, bytes)) {
      std::fprintf(stderr, "tolm-picture: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
