// tolm-sim: a developer's window onto the game's rules without a display.
#include <cstdio>

#include "commands.h"

namespace {

// One row of the dispatch table. --scenario also accompanies --ai, --screen, --board and
// --side-screen, so its row has to stay below theirs or RunPlay would take their runs.
struct Command {
  const char* flag;  // the flag that selects the command
  // Gets the full list with the selecting flag still in it, because commands such as RunDraws and
  // RunInfo read the value behind that flag.
  int (*run)(const SimArgs&);
};

// The first flag of this table found among the arguments selects the command.
const Command kCommands[] = {
    {"--draws", RunDraws},
    {"--info", RunInfo},
    {"--side-screen", RunSideScreen},
    {"--cruise", RunCruise},
    {"--zsend", RunZmodemSend},
    {"--zrecv", RunZmodemReceive},
    {"--ai", RunAi},
    {"--battle", RunBattle},
    {"--screen", RunScreen},
    {"--board", RunBoard},
    {"--scenario", RunPlay},
};

// Also the answer to an empty command line. RunInfo and RunBoard return the same 2 for bad
// arguments and keep 1 for work that failed.
int Usage() {
  std::fputs("usage: tolm-sim --seed S --draws N\n"
             "       tolm-sim --info FILE\n"
             "       tolm-sim --scenario FILE --seed S --turns N\n"
             "       tolm-sim --scenario FILE --seed S --ai [--turns N]\n"
             "       tolm-sim --battle FILE [--seed S] [--opponent 1|2|3] [--side 1|2]\n"
             "       tolm-sim --scenario FILE --seed S --screen [--side 1|2] [--opponent computer|face|email]\n"
             "       tolm-sim --scenario FILE --seed S --board OUT.png [--zoom -2..2] [--3d] [--birdseye] [--turns N]\n"
             "       tolm-sim --scenario FILE --seed S --side-screen crew|repairs|options|endgame [--turns N]\n"
             "       tolm-sim --cruise --seed S [--captain NAME] [--ship N] [--days D]\n"
             "       tolm-sim --zsend FILE | tolm-sim --zrecv DIR\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const SimArgs args(argv + 1, argv + argc);
  // The table's order decides, not the command line's: "--scenario F --seed S --ai" runs RunAi.
  for (const Command& command : kCommands)
    if (FindFlag(args, command.flag)) return command.run(args);
  return Usage();
}
