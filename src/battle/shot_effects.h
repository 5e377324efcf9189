#pragma once
// The shot effects of a broadside during the playback: gun flashes along the firing side,
// balls flying to the target, explosions on it or splashes beside it. They only show what the
// gunnery has already settled, but their timing and aim draw on the shared random generator.
#include "battle/playback.h"

// Puts the broadside's flashes into the running playback (nothing when none runs).
// Side 1 starboard, -1 port.
void StartBroadsideAnimation(int ship, int target, int side, bool hit);
int GunFlashCallback(OBJStruct& flash, ANIMATOR& animator);
int ShotFlightCallback(OBJStruct& ball, ANIMATOR& animator);
int SplashCallback(OBJStruct& splash, ANIMATOR& animator);
int ExplosionCallback(OBJStruct& explosion, ANIMATOR& animator);
// Where a flash of the ship shows, `offset` yards along the firing side.
Point FlashPosition(int ship, int side, int offset);
// The sheet column of a broadside's smoke: the direction the side faces.
int SmokeColumn(uint8_t heading, int side);
