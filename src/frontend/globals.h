/*
 * Declares the shared owning pointer that lets other files reach BuildScen.
 */
#pragma once
#include <memory>

#include "frontend/buildscen.h"

extern std::unique_ptr<BUILDSCEN> BuildScen;
