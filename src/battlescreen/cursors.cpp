/*
 * Builds the battle screen's mouse shapes from text drawings, geometric rules or ready mask words
 * and hands them to the mouse. FromPicture turns sixteen strings into a shape's two masks, and
 * Drawn makes such strings from a rule. MakeShapes fills a slot for each BattleCursor value, and
 * CursorShapeOf keeps the result from its first call on. SetBattleCursor gives a shape to the
 * mouse and notes it for CurrentBattleCursor; FinishDrag ends a drag by going back to the arrow.
 */
#include "battlescreen/cursors.h"

#include <array>
#include <cmath>

#include "platform/input.h"
#include "toolkit/control.h"

namespace {
using platform::CursorShape;

using Picture = std::array<const char*, 16>;

// A drawing of a cursor: 'o' white, '#' black, 'x' inverted, '.' see-through. With `outline`
// every see-through pixel touching a white one turns black, so the shape reads on any sea.
CursorShape FromPicture(Picture rows, int hotX, int hotY, bool outline) {
  // Rows may be shorter than 16 characters: reading stops at the terminator and the remaining
  // pixels become '.'. All sixteen strings must be given, though, since a row left out would be a
  // null pointer that row[x] reads through.
  char grid[16][16];
  for (int y = 0; y < 16; ++y) {
    const char* row = rows[static_cast<size_t>(y)];
    bool ended = false;
    for (int x = 0; x < 16; ++x) {
      if (!ended && row[x] == '\0') ended = true;
      grid[y][x] = ended ? '.' : row[x];
    }
  }
  if (outline) {
    // Only '.' pixels change, so hand-placed '#' and 'x' stay, and only an 'o' next to them causes
    // it, so the outline is one pixel wide, corners included. Neighbours outside the grid are
    // passed over.
    char copy[16][16];
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) copy[y][x] = grid[y][x];
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (copy[y][x] != '.') continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && copy[ny][nx] == 'o') grid[y][x] = '#';
          }
      }
    }
  }
  CursorShape shape;
  for (int y = 0; y < 16; ++y) {
    // Bit 15 is the leftmost pixel. The screen mask is ANDed with the background, then the cursor
    // mask is XORed in: '.' is 1 and 0, 'x' 1 and 1, 'o' 0 and 1, '#' 0 and 0. Row 1 of
    // kFilledCross, white at x 5 to 7 and outlined at 4 and 8, gives screen 0xF07F and cursor
    // 0x0700.
    uint16_t screen = 0, cursor = 0;
    for (int x = 0; x < 16; ++x) {
      const uint16_t bit = static_cast<uint16_t>(0x8000u >> x);
      const char c = grid[y][x];
      if (c == '.' || c == 'x') screen |= bit;
      if (c == 'o' || c == 'x') cursor |= bit;
    }
    shape.screenMask[static_cast<size_t>(y)] = screen;
    shape.cursorMask[static_cast<size_t>(y)] = cursor;
  }
  shape.hotX = hotX;
  shape.hotY = hotY;
  return shape;
}

// A shape drawn from a rule over the pixel centres, white where it holds.
template <typename Rule>
Picture Drawn(std::array<std::array<char, 17>, 16>& store, Rule rule) {
  // The returned rows point into store, so the caller's store must live until the picture has been
  // used up by FromPicture.
  Picture rows{};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) store[static_cast<size_t>(y)][static_cast<size_t>(x)] = rule(x, y);
    store[static_cast<size_t>(y)][16] = '\0';
    rows[static_cast<size_t>(y)] = store[static_cast<size_t>(y)].data();
  }
  return rows;
}

// Takes 16 screen-mask words, top row first, then 16 cursor-mask words, the order in which
// SetBattleCursor passes them on. No outline is added.
CursorShape FromMasks(const std::array<uint16_t, 32>& words, int hotX, int hotY) {
  CursorShape shape;
  for (size_t i = 0; i < 16; ++i) {
    shape.screenMask[i] = words[i];
    shape.cursorMask[i] = words[i + 16];
  }
  shape.hotX = hotX;
  shape.hotY = hotY;
  return shape;
}

// Slots are addressed by enum value, so the assignments may come in any order, but a new
// BattleCursor value needs one here to get its shape. The rules below measure from pixel (6, 6),
// which is also their hot spot.
std::array<CursorShape, static_cast<size_t>(BattleCursor::kCount)> MakeShapes() {
  std::array<CursorShape, static_cast<size_t>(BattleCursor::kCount)> s{};
  auto at = [&s](BattleCursor c) -> CursorShape& { return s[static_cast<size_t>(c)]; };
  at(BattleCursor::kArrow) = platform::DefaultArrow();
  at(BattleCursor::kFilledCross) = FromPicture({"", ".....ooo", ".....ooo", ".....ooo", ".....ooo", ".ooooooooooo",
                                                ".ooooooooooo", ".ooooooooooo", ".....ooo", ".....ooo", ".....ooo",
                                                ".....ooo", "", "", "", ""},
                                               6, 6, true);
  {
    std::array<std::array<char, 17>, 16> store{};
    at(BattleCursor::kCannonBall) = FromPicture(Drawn(store,
                                                      [](int x, int y) {
                                                        const double d = std::hypot(x - 6, y - 6);
                                                        // The highlight is tested first because its two
                                                        // pixels lie inside the black disc. Along the centre
                                                        // row x 2 to 10 is black, x 1 and 11 (distance 5)
                                                        // white, and x 0 and 12 (distance 6) see-through.
                                                        // The white rim is the edge, so no outline is asked
                                                        // for.
                                                        if ((x == 4 || x == 5) && y == 4) return 'o';
                                                        if (d <= 4.6) return '#';
                                                        if (d <= 5.6) return 'o';
                                                        return '.';
                                                      }),
                                                6, 6, false);
  }
  at(BattleCursor::kSails) = FromPicture({"......o", "..oooo#oooo", "..oooo#oooo", "...ooo#ooo", "......o",
                                          ".ooooo#ooooo", ".ooooo#ooooo", "..oooo#oooo", "......o", "..oooo#oooo",
                                          "...ooo#ooo", "....oo#oo", "......o", "......o", "", ""},
                                         6, 6, true);
  at(BattleCursor::kFourWay) = FromPicture({"......o", ".....ooo", "....ooooo", "......o", "..o...o...o", ".oo...o...oo",
                                            "ooooooooooooo", ".oo...o...oo", "..o...o...o", "......o", "....ooooo",
                                            ".....ooo", "......o", "", "", ""},
                                           6, 6, true);
  at(BattleCursor::kSailor) = FromPicture({"....ooooo", "...ooooooo", ".....ooo", ".....ooo", "......o", "..ooooooooo",
                                           ".....ooo", ".....ooo", ".....ooo", "....oo.oo", "....o...o", "...oo...oo",
                                           "", "", "", ""},
                                          6, 6, true);
  {
    std::array<std::array<char, 17>, 16> store{};
    at(BattleCursor::kShipsWheel) = FromPicture(Drawn(store,
                                                      [](int x, int y) {
                                                        const int dx = x - 6, dy = y - 6;
                                                        const double d = std::hypot(dx, dy);
                                                        // The limit at 6.6 comes first because the spokes
                                                        // would otherwise run on to the grid's edge. They
                                                        // stick out past the rim: (12, 6) at distance 6 is a
                                                        // spoke end, while (11, 11) at about 7.07 is cut
                                                        // off.
                                                        if (d > 6.6) return '.';
                                                        if (std::abs(d - 4.0) < 0.75) return 'o';
                                                        if (d < 1.5) return 'o';
                                                        const bool spoke = dx == 0 || dy == 0 || dx == dy || dx == -dy;
                                                        return spoke ? 'o' : '.';
                                                      }),
                                                6, 6, true);
  }
  at(BattleCursor::kCannon) = FromPicture({"", "", "", "", ".oo", "ooooooooooooo", "ooooooooooooooo", "ooooooooooooo",
                                           ".oo", "...oo....oo", "..o##o..o##o", "...oo....oo", "", "", "", ""},
                                          6, 6, true);
  {
    std::array<std::array<char, 17>, 16> store{};
    at(BattleCursor::kProhibition) = FromPicture(Drawn(store,
                                                       [](int x, int y) {
                                                         const int dx = x - 6, dy = y - 6;
                                                         const double d = std::hypot(dx, dy);
                                                         // The ring covers distances above 4.2 up to 5.9.
                                                         // Inside it the bar is a diagonal three pixels wide
                                                         // from upper left to lower right: (7, 6) is white,
                                                         // (8, 6) is not.
                                                         if (d > 5.9) return '.';
                                                         if (d > 4.2) return 'o';
                                                         return std::abs(dx - dy) <= 1 ? 'o' : '.';
                                                       }),
                                                 6, 6, true);
  }
  {
    std::array<std::array<char, 17>, 16> store{};
    at(BattleCursor::kCrosshair) = FromPicture(Drawn(store,
                                                     [](int x, int y) {
                                                       const int dx = x - 6, dy = y - 6;
                                                       const double d = std::hypot(dx, dy);
                                                       // The centre pixel inverts what lies under the hot
                                                       // spot. The outline pass leaves it alone because it
                                                       // isn't '.', but blackens the eight pixels around
                                                       // it, which touch the inner ends of the arms.
                                                       if (std::abs(d - 4.5) < 0.6) return 'o';
                                                       if ((dx == 0 && std::abs(dy) >= 2 && std::abs(dy) <= 6) ||
                                                           (dy == 0 && std::abs(dx) >= 2 && std::abs(dx) <= 6))
                                                         return 'o';
                                                       return dx == 0 && dy == 0 ? 'x' : '.';
                                                     }),
                                               6, 6, true);
  }
  at(BattleCursor::kRopeArrow) = FromPicture({"", "", "", "", "..o.......o", ".oo.......oo", "ooooooooooooo",
                                              ".oo.......oo", "..o.......o", "", "", "", "", "", "", ""},
                                             6, 6, true);
  at(BattleCursor::kGrapplingHook) =
      FromPicture({".....ooo", ".....o.o", ".....ooo", "......o", "......o", "......o", "......o", "......o",
                   ".o....o....o", ".o....o....o", "..o...o...o", "...ooooooo", "......o", "", "", ""},
                  6, 6, true);
  at(BattleCursor::kRangeDrag) = FromPicture({"........o", "........o", "........o", "........o", "........o",
                                              "........o", "....o...o...o", "...oo...o...oo", "..ooooooooooooo",
                                              "...oo...o...oo", "....o...o...o", "........o", "", "", "", ""},
                                             8, 0, true);
  at(BattleCursor::kPanelMove) = FromMasks({0xE03F, 0xE03F, 0xE03F, 0x0007, 0x0007, 0x0007, 0x0007, 0x0007,
                                            0x0007, 0x0007, 0xE03F, 0xE03F, 0xE03F, 0xFFFF, 0xFFFF, 0xFFFF,
                                            0x0000, 0x0F80, 0x0F80, 0x0F80, 0x7FF0, 0x7FF0, 0x7FF0, 0x7FF0,
                                            0x7FF0, 0x0F80, 0x0F80, 0x0F80, 0x0000, 0x0000, 0x0000, 0x0000},
                                           6, 6);
  at(BattleCursor::kRangeTape) = FromMasks({0xFFFF, 0xFFFF, 0x3FFC, 0x0000, 0x0000, 0x0000, 0x3C3C, 0xF81F,
                                            0xB18D, 0x03C0, 0x87E1, 0xC183, 0xE007, 0xF81F, 0xFE7F, 0xFFFF,
                                            0x0000, 0x0000, 0x0000, 0x0000, 0x7FFE, 0x0000, 0x3D80, 0x0240,
                                            0x0420, 0x4812, 0x2004, 0x1818, 0x0660, 0x0180, 0x0000, 0x0000},
                                           6, 6);
  return s;
}

BattleCursor current = BattleCursor::kArrow;
}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. A value past the last shape, kCount included, gets slot 0, the arrow.
const CursorShape& CursorShapeOf(BattleCursor cursor) {
  static const auto shapes = MakeShapes();
  const size_t i = static_cast<size_t>(cursor);
  return shapes[i < shapes.size() ? i : 0];
}

void SetBattleCursor(BattleCursor cursor) {
  const CursorShape& shape = CursorShapeOf(cursor);
  uint16_t masks[32];
  for (size_t i = 0; i < 16; ++i) {
    masks[i] = shape.screenMask[i];
    masks[i + 16] = shape.cursorMask[i];
  }
  platform::MouseSetCursor(masks, shape.hotX, shape.hotY);
  current = cursor;
}

BattleCursor CurrentBattleCursor() { return current; }

void FinishDrag(int pressX, int pressY, int& dx, int& dy) {
  WinPoint release;
  // The mouse is freed only after this wait, so the drag keeps its limits until the release. A
  // press at (100, 50) released at (130, 40) returns dx 30 and dy -10.
  WaitForRelease(release);
  dx = release.x - pressX;
  dy = release.y - pressY;
  platform::MouseConfine({0, 639, 0, 479});
  SetBattleCursor(BattleCursor::kArrow);
}
