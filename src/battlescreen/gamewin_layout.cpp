#include "battlescreen/gamewin.h"

void GAMEWIN::Init() {}
