#include "recipes.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace {
std::map<std::string, Recipe>& Registry() {
  static std::map<std::string, Recipe> recipes;
  return recipes;
}
}  // namespace

RecipeRegistrar::RecipeRegistrar(const char* name, Recipe recipe) { Registry()[name] = std::move(recipe); }

std::string RecipeContext::Text(const std::string& key, const std::string& fallback) const {
  auto it = arguments.find(key);
  return it == arguments.end() ? fallback : it->second;
}

int RecipeContext::Number(const std::string& key, int fallback) const {
  auto it = arguments.find(key);
  return it == arguments.end() ? fallback : std::atoi(it->second.c_str());
}

bool PaintRecipe(const std::string& recipe, const RecipeContext& context, Canvas& canvas, std::string& why) {
  auto it = Registry().find(recipe);
  if (it == Registry().end()) {
    why = "no recipe " + recipe;
    return false;
  }
  return it->second(context, canvas, why);
}
