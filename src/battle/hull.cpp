#include "battle/hull.h"

void BuildHullTables() {}
void BuildShortHullTables() {}
