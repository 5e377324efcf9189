#pragma once
// The range tape: a dashed line from the current ship to the mouse pointer with the range in
// yards beside the pointer. The map view makes it when the player takes up the stadimeter and
// deletes it when it is put away; the board redraws it in every composition.
#include "battle/point.h"

class BOARD;

// The pointer position at the last drawing of any tape, kept by the map view for every tape it
// makes: it tells whether the mouse has moved since.
struct PointerMemory {
  int x = 0, y = 0;
};

class MEASURE {
 public:
  MEASURE(BOARD& board, PointerMemory& last) : board_(board), last_(last) {}

  // Draws the tape into the board's composite buffer; 1 when the mouse has moved since the
  // last drawing (the caller then shows the board), else 0.
  int Draw();
  // Where the label goes for a pointer at (x, y) and the ship at board row shipRow.
  static Point LabelPoint(int x, int y, int shipRow);
  // The whole yards between two world points.
  static int Range(Point a, Point b);

  Point pointer;        // board point of the mouse at the last drawing
  Point pointerWorld;   // the same in world yards

 private:
  BOARD& board_;
  PointerMemory& last_;
};
