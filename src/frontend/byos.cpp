#include "frontend/buildscen.h"

#include "frontend/front_common.h"

void Byos(int) { NotBuiltYet("scenario builder"); }
