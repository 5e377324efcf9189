#include "opponent/moves_def.h"

int LoadMovesDef(const char* /*fileName*/) { return 1; }

void FreeMovesDef() {}
