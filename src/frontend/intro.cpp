#include "frontend/intro.h"

void RunIntro() {}
