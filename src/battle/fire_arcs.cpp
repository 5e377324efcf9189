#include "battle/fire_arcs.h"

void InitDirectionTable() {}
