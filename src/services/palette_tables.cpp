#include "services/palette_tables.h"

#include <array>

namespace {

using Table = std::array<uint8_t, 768>;

struct Rgb {
  int r, g, b;
};

void Set(Table& t, int index, Rgb c) {
  t[index * 3 + 0] = static_cast<uint8_t>(c.r);
  t[index * 3 + 1] = static_cast<uint8_t>(c.g);
  t[index * 3 + 2] = static_cast<uint8_t>(c.b);
}

// `count` colours from `from` to `to`, both ends included.
void Ramp(Table& t, int first, int count, Rgb from, Rgb to) {
  for (int i = 0; i < count; ++i) {
    const int d = count > 1 ? count - 1 : 1;
    Set(t, first + i,
        {from.r + (to.r - from.r) * i / d, from.g + (to.g - from.g) * i / d, from.b + (to.b - from.b) * i / d});
  }
}

// The gun flash: a colour three eighths of the way to the warm light of burning powder,
// never darker in any part.
Rgb Flashed(Rgb c) {
  const Rgb light{63, 60, 50};
  auto part = [](int v, int to) { return to > v ? v + (to - v) * 3 / 8 : v; };
  return {part(c.r, light.r), part(c.g, light.g), part(c.b, light.b)};
}

Rgb Get(const Table& t, int index) { return {t[index * 3], t[index * 3 + 1], t[index * 3 + 2]}; }

// The battle board's sea, painted in the colours the gun flash lights (160..162 and 164..183):
// a deep green-blue through the swell's lit faces to the foam of the crests. 163 and 184..191
// are powder smoke and haze.
void BattleSea(Table& t) {
  const Rgb stops[] = {{3, 9, 16}, {6, 15, 23}, {10, 21, 29}, {15, 27, 33}, {21, 34, 38}, {30, 42, 44}};
  int index = colour::kAccentFirst;
  for (int i = 0; i < colour::kBoardSeaCount; ++i, ++index) {
    if (index == colour::kNotLitByFlash) ++index;
    // 19 colours of body from trough to lit face (five steps between six stops), then 4 of foam.
    if (i < 19) {
      const int seg = i * 5 / 18, rest = i * 5 % 18;
      const Rgb a = stops[seg], b = stops[seg < 5 ? seg + 1 : 5];
      Set(t, index, {a.r + (b.r - a.r) * rest / 18, a.g + (b.g - a.g) * rest / 18, a.b + (b.b - a.b) * rest / 18});
    } else {
      const Rgb foam[4] = {{38, 47, 48}, {45, 52, 52}, {52, 57, 56}, {59, 61, 60}};
      Set(t, index, foam[i - 19]);
    }
  }
  Set(t, colour::kNotLitByFlash, {30, 31, 32});
  Ramp(t, colour::kBoardSeaLast + 1, colour::kAccentLast - colour::kBoardSeaLast, {34, 35, 36}, {58, 58, 57});
}

// Everything the screens share: the plain colours, the ramps and the see-through colours.
Table Base() {
  using namespace colour;
  Table t{};
  // Colour 7 is the mark ink (kMarkInk): a red, as the plain grey reads faintly on parchment.
  const Rgb plain[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                         {0, 0, 63},   {54, 16, 2},  {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) Set(t, i, plain[i]);
  Ramp(t, kWoodFirst, kWoodCount, {8, 4, 1}, {54, 38, 21});
  Ramp(t, kParchmentFirst, kParchmentCount, {22, 17, 9}, {63, 60, 50});
  Ramp(t, kSeaFirst, kSeaCount, {0, 5, 15}, {42, 57, 60});
  BattleSea(t);
  Ramp(t, kBrassFirst, kBrassCount, {18, 11, 0}, {63, 57, 32});
  Set(t, kSeeThroughRed, {63, 0, 0});
  Set(t, kSeeThroughDarkRed, {59, 0, 0});
  Ramp(t, kGreyFirst, kGreyCount, {3, 3, 3}, {61, 61, 61});
  Set(t, kSeeThroughGold, {63, 54, 0});
  Ramp(t, kRopeFirst, kRopeCount, {24, 19, 10}, {52, 46, 30});
  Set(t, kWhite, {63, 63, 63});
  // The inks of the toolkit, dark on the parchment of its boxes.
  Set(t, kFieldOutline, {22, 13, 6});
  Set(t, kTitleInk, {40, 6, 4});
  Set(t, kDarkInk, {6, 10, 26});
  Set(t, kTextInk, {12, 8, 4});
  Set(t, kHoverInk, {58, 12, 6});
  return t;
}

// A family table: table 1 with its own colour 15 and its own accent range.
Table Family(Rgb accent15, Rgb accentFrom, Rgb accentTo) {
  Table t = Base();
  Set(t, colour::kFamilyAccent, accent15);
  Ramp(t, colour::kAccentFirst, 32, accentFrom, accentTo);
  return t;
}

std::array<Table, kPaletteTables> Build() {
  std::array<Table, kPaletteTables> tables{};
  const Table base = Base();
  // 0: nothing shows but the top colours.
  tables[0] = Table{};
  for (int i = colour::kTable0First * 3; i < 768; ++i) tables[0][i] = base[i];
  tables[1] = base;  // the battle
  // 2: the gun flash lights the sea.
  tables[2] = base;
  for (int i = colour::kBoardSeaFirst; i <= colour::kBoardSeaLast; ++i) {
    if (i != colour::kNotLitByFlash) Set(tables[2], i, Flashed(Get(base, i)));
  }
  tables[3] = Family({63, 56, 40}, {14, 10, 6}, {60, 52, 36});   // new scenario: lamplight
  tables[4] = Family({60, 50, 30}, {12, 7, 3}, {58, 44, 26});    // the cabin: warm timber
  tables[5] = Family({50, 58, 63}, {6, 10, 14}, {46, 52, 58});   // crew and repairs: between decks
  Set(tables[5], colour::kShortHanded, {58, 12, 8});
  tables[6] = Family({40, 63, 40}, {4, 12, 6}, {40, 60, 44});    // modem play
  tables[7] = Family({63, 48, 24}, {16, 10, 4}, {62, 50, 28});   // campaign and logbook: old charts
  tables[8] = Family({56, 56, 63}, {8, 8, 18}, {50, 50, 62});    // resume
  tables[9] = Family({63, 63, 48}, {2, 2, 6}, {60, 60, 56});     // intro credits
  tables[10] = Family({63, 60, 20}, {6, 3, 0}, {63, 50, 12});    // logo and title
  return tables;
}

const std::array<Table, kPaletteTables>& Tables() {
  static const std::array<Table, kPaletteTables> tables = Build();
  return tables;
}

constexpr int kTableOfNumber[kPaletteNumbers] = {0, 1, 3, 4, 5, 1, 8, 6, 7, 9, 10};

}  // namespace

const uint8_t* BuiltInTable(int table) {
  if (table < 0 || table >= kPaletteTables) return nullptr;
  return Tables()[table].data();
}

int PaletteTable(int number) {
  if (number < 0 || number >= kPaletteNumbers) return -1;
  return kTableOfNumber[number];
}
