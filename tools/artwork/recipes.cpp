/*
 * Recipes live in one map from name to function, which RecipeRegistrar objects fill and
 * PaintRecipe searches for each picture.
 */
#include "recipes.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {
std::map<std::string, Recipe>& Registry() {
  // Built on first use, so registrars in other files can add to it whatever order static objects
  // are initialised in.
  static std::map<std::string, Recipe> recipes;
  return recipes;
}
}  // namespace

RecipeRegistrar::RecipeRegistrar(const char* name, Recipe recipe) {
  // Two recipes of one name would paint whichever registered last: refuse the build instead.
  if (!Registry().emplace(name, std::move(recipe)).second) {
    std::fprintf(stderr, "artwork: two recipes are named \"%s\"\n", name);
    std::abort();
  }
}

std::string RecipeContext::Text(const std::string& key, const std::string& fallback) const {
  auto it = arguments.find(key);
  return it == arguments.end() ? fallback : it->second;
}

int RecipeContext::Number(const std::string& key, int fallback) const {
  auto it = arguments.find(key);
  // The fallback covers a missing key only: a value that does not start with a number, such as
  // pressed=yes, gives 0.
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
