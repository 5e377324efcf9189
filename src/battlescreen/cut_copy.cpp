/*
 * Trims the source rectangle by whatever would land outside the limit and copies the rest, or
 * nothing when no part is left inside.
 */
#include "battlescreen/cut_copy.h"

#include "platform/bitmap.h"

void CutCopy(int src, platform::Rect from, int dst, int x, int y, const platform::Rect& limit,
             const platform::TransparentSet* skip) {
  const int width = from.maxx - from.minx + 1;
  const int height = from.maxy - from.miny + 1;
  if (width <= 0 || height <= 0) return;
  // The picture reaches upward from y, its bottom row. With 20 rows, y 105 and limit.maxy 99, six
  // rows come off from.maxy and y becomes 99; the top stays at 86.
  const long left = x, right = static_cast<long>(x) + width - 1;
  const long bottom = y, top = static_cast<long>(y) - height + 1;
  if (left < limit.minx) {
    from.minx += static_cast<int>(limit.minx - left);
    x = limit.minx;
  }
  if (right > limit.maxx) from.maxx -= static_cast<int>(right - limit.maxx);
  if (bottom > limit.maxy) {
    from.maxy -= static_cast<int>(bottom - limit.maxy);
    y = limit.maxy;
  }
  if (top < limit.miny) from.miny += static_cast<int>(limit.miny - top);
  if (from.minx > from.maxx || from.miny > from.maxy) return;
  if (skip)
    platform::VBCopyTransparent(src, from, dst, x, y, *skip);
  else
    platform::VBCopy(src, from, dst, x, y);
}

platform::TransparentSet Skipping(std::initializer_list<int> colours) {
  platform::TransparentSet set;
  for (int c : colours) set.set(static_cast<size_t>(c & 255));
  return set;
}
