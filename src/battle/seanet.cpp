#include "battle/seanet.h"

void SEANET::Build() {}
