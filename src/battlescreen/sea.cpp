// The sea under the board: the picture of the zoom level copied in bands that scroll apart, so
// that in the raised view the far sea moves more slowly than the near sea, with the range grid
// drawn over it.
#include <algorithm>

#include "battlescreen/board.h"
#include "platform/bitmap.h"
#include "platform/video.h"
#include "services/globals.h"

namespace {

struct Band {
  int top, bottom;
};

// Rows of the six bands of the raised view, nearest first.
constexpr Band kBands3d[6] = {{340, 479}, {235, 339}, {155, 234}, {90, 154}, {40, 89}, {0, 39}};

int Wrap(int value, int period) {
  if (period <= 0) return 0;
  const int m = value % period;
  return m < 0 ? m + period : m;
}

// Source rows first..last of the sea picture landing with their bottom at board row `bottom`,
// columns shifted by ox and wrapped at the picture's width.
void CopyRows(int sea, int composite, int first, int last, int bottom, int ox, int x2) {
  if (first > last) return;
  const int end = std::min(x2, kSeaWidth - 1);
  if (ox + end <= kSeaWidth - 1) {
    platform::VBCopy(sea, {ox, ox + end, first, last}, composite, 0, bottom);
    return;
  }
  platform::VBCopy(sea, {ox, kSeaWidth - 1, first, last}, composite, 0, bottom);
  platform::VBCopy(sea, {0, end - (kSeaWidth - ox), first, last}, composite, kSeaWidth - ox, bottom);
}

// One band of rows t..b, shifted right by ox (wrapping at 640) and down by oy (wrapping in
// the band).
void CopyBand(int sea, int composite, int t, int b, int ox, int oy, int x2) {
  ox = Wrap(ox, kSeaWidth);
  oy = Wrap(oy, b - t + 1);
  CopyRows(sea, composite, t, b - oy, b, ox, x2);
  if (oy > 0) CopyRows(sea, composite, b - oy + 1, b, t + oy - 1, ox, x2);
}

}  // namespace

void BOARD::DrawSea() {
  if (seaBuffer < 0 || compositeBuffer < 0) return;
  if (Board3D()) {
    for (int k = 0; k < 6; ++k) {
      const Band& band = kBands3d[k];
      CopyBand(seaBuffer, compositeBuffer, band.top, band.bottom, bands.x[static_cast<size_t>(k)],
               bands.y[static_cast<size_t>(k)], camera.x2);
    }
  } else {
    CopyBand(seaBuffer, compositeBuffer, 0, kSeaHeight - 1, bands.x[0], bands.y[0], camera.x2);
  }
  if (GameSettings && GameSettings->grid) {
    platform::VBMakeCurrent(compositeBuffer);
    DrawGrid();
    platform::VBClose();
  }
}
