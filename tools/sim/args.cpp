/*
 * Looks flags up by scanning the arguments in order, so the first occurrence of a flag wins.
 */
#include <cstdlib>

#include "commands.h"

bool FindFlag(const SimArgs& args, const std::string& flag) {
  for (const std::string& a : args)
    if (a == flag) return true;
  return false;
}

bool FlagText(const SimArgs& args, const std::string& flag, std::string& value) {
  // Testing i + 1 keeps an empty list from wrapping below zero.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == flag) {
      value = args[i + 1];
      return true;
    }
  return false;
}

bool FlagNumber(const SimArgs& args, const std::string& flag, long long& value) {
  std::string text;
  if (!FlagText(args, flag, text)) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  // Needs a digit and nothing after the number: "12x" fails.
  return end != text.c_str() && *end == '\0';
}
