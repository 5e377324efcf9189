#pragma once
// The procedures that paint the game's pictures, by name.
#include <functional>
#include <map>
#include <string>

#include "canvas.h"

struct RecipeContext {
  std::map<std::string, std::string> arguments;  // key=value of the manifest line
  std::string fontDir;                            // where the generated .FGF files are
  std::string sourceDir;                          // the manifest's folder, for the sources it names

  std::string Text(const std::string& key, const std::string& fallback = "") const;
  int Number(const std::string& key, int fallback) const;
};

using Recipe = std::function<bool(const RecipeContext&, Canvas&, std::string& why)>;

// Each file of recipes registers its own by name with a static table of these, so a screen's
// pictures live in a file of their own.
struct RecipeRegistrar {
  RecipeRegistrar(const char* name, Recipe recipe);
};

// Paints the picture; false with the reason for an unknown recipe or a bad argument.
bool PaintRecipe(const std::string& recipe, const RecipeContext& context, Canvas& canvas, std::string& why);
