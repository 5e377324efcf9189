/*
 * Defines the one shared BuildScen pointer, which starts out empty.
 */
#include "frontend/globals.h"

std::unique_ptr<BUILDSCEN> BuildScen;
