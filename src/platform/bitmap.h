#pragma once
// 256-colour bitmaps and rectangle copies. A bitmap is w x h bytes stored bottom row first and
// is placed by its lower-left corner at the graphics cursor. Copies between surfaces take a
// source rectangle and place it by its lower-left corner at (x, y) of the destination. All of
// them clip to the destination's bounds.
#include <cstdint>

#include "platform/video.h"

namespace platform {

// Reads the target's w x h pixels whose lower-left corner is the cursor into `bitmap`. Bytes
// for pixels outside the target are left as they are.
void GetBitmap(uint8_t* bitmap, int w, int h);
// Opaque put at the cursor.
void PutBitmap(const uint8_t* bitmap, int w, int h);
// Put that skips the colours marked transparent.
void PutBitmapTransparent(const uint8_t* bitmap, int w, int h);
// Put mirrored left to right, opaque.
void PutBitmapMirrored(const uint8_t* bitmap, int w, int h);

// Nearest-neighbour scaling of a w x h picture into a dw x dh one (row order is kept).
void ScaleBitmap(const uint8_t* src, int w, int h, uint8_t* dst, int dw, int dh);
// Reverses the order of a picture's rows in place.
void ReverseRows(uint8_t* bitmap, int w, int h);

// Copies the rectangle `from` of surface `src` to surface `dst` (kScreenHandle for the
// screen) with its lower-left corner at (x, y). The source rectangle is cut to its surface.
void VBCopy(int src, const Rect& from, int dst, int x, int y);
// The same, skipping the source colours of the transparent set (the global one by default).
void VBCopyTransparent(int src, const Rect& from, int dst, int x, int y);
void VBCopyTransparent(int src, const Rect& from, int dst, int x, int y,
                       const TransparentSet& skip);
// Copies to the screen.
void VBPaste(int src, const Rect& from, int x, int y);
void VBPasteTransparent(int src, const Rect& from, int x, int y);

// Whether a point lies inside a polygon (even-odd rule over the edges in order). A point on a
// left or top edge counts as inside, on a right or bottom edge as outside, so that polygons
// sharing an edge never both hold a point.
bool PointInPolygon(const Point* corners, int count, Point p);

}  // namespace platform
