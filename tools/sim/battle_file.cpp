#include <cstdio>
#include <string>

#include "battle/battle_file.h"
#include "battle/fire_arcs.h"
#include "battle/globals.h"
#include "battle/hull.h"
#include "commands.h"
#include "platform/backend.h"

void PrepareHeadlessRules() {
  // Virtual time: a turn plays in an instant, the same way every run.
  platform::SetBackendForTest(platform::BackendKind::Headless);
  BuildHullTables();
  BuildShortHullTables();
  InitDirectionTable();
}

bool LoadBattleFile(const std::string& path) {
  PrepareHeadlessRules();
  std::string problem;
  if (!ReadBattleFile(path, problem)) {
    std::fprintf(stderr, "tolm-sim: %s\n", problem.c_str());
    return false;
  }
  return true;
}

