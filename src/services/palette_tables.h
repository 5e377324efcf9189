#pragma once
// The eleven built-in palettes (256 colours of red, green, blue, 0..63 each), made in one
// place from the colour roles every screen relies on. Palette numbers 0..10 map to tables;
// table 2, the gun-flash palette, is reached only through FlashPalette.
//
// Tables 1, 2, 3, 6, 7 and 8 are one family: they differ from table 1 only in colour 15 and
// colours 160..191, and share the see-through colours the screens mark transparent. Table 0
// is black but for colours 243..255. The ship's wood, parchment, sea, brass, grey and rope
// ramps below are the same in every table but table 0, so that a message box looks the
// same over any screen.
#include <cstdint>

inline constexpr int kPaletteTables = 11;
inline constexpr int kPaletteNumbers = 11;
inline constexpr int kFlashTable = 2;
inline constexpr int kBattleTable = 1;

namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kPureBlue = 6;
inline constexpr int kFamilyAccent = 15;  // differs between the family's tables
inline constexpr int kAccentFirst = 160;  // the family's own range, 160..191
inline constexpr int kAccentLast = 191;
// The battle board's sea in table 1: 160..162 and 164..183, the colours the gun flash (table 2)
// brightens; 163 is not lit.
inline constexpr int kBoardSeaFirst = 160, kBoardSeaLast = 183, kBoardSeaCount = 23;
inline constexpr int kNotLitByFlash = 163;
inline constexpr int kSeeThroughRed = 214;
inline constexpr int kSeeThroughDarkRed = 215;
inline constexpr int kSeeThroughGold = 246;
inline constexpr int kWhite = 255;
// The ramps shared by all tables but table 0 (first colour, count).
inline constexpr int kWoodFirst = 16, kWoodCount = 48;
inline constexpr int kParchmentFirst = 64, kParchmentCount = 48;
inline constexpr int kSeaFirst = 112, kSeaCount = 48;
inline constexpr int kBrassFirst = 192, kBrassCount = 22;
inline constexpr int kGreyFirst = 216, kGreyCount = 30;
inline constexpr int kRopeFirst = 247, kRopeCount = 8;
// Colours the toolkit draws with, the same in every table but table 0, outside the ramps.
inline constexpr int kFieldOutline = 128;  // text field and list box outlines
inline constexpr int kTitleInk = 149;      // message box titles
inline constexpr int kDarkInk = 150;
inline constexpr int kTextInk = 230;       // message box texts
// The ink of the chosen setting among its others (the options dialog, the modem screen), of a
// condition bar run low and of the new legs of a plotted course: a red ink that reads on the
// parchment and stands out from the blue-green of the sea.
inline constexpr int kMarkInk = 7;
// The ink of a caption under the mouse and of the chosen line of a list: one colour that reads
// on the dark wood of the desks, on the black of the answers' slot and on parchment. It sits
// in the brass ramp's place but is a colour of its own.
inline constexpr int kHoverInk = 194;
// Colours the picture tool never picks for a painted pixel (a recipe may still pin one): the
// screens skip the see-through ones, and the inks stay the screens' own, so that a new ink
// leaves every picture's pixels as they were.
inline constexpr int kReserved[] = {kPureBlue,     kSeeThroughRed, kSeeThroughDarkRed, kSeeThroughGold,
                                    kFieldOutline, kTitleInk,      kDarkInk,           kTextInk,
                                    kMarkInk,      kHoverInk};
// The crew and repair screens (palette 4, table 5): damage icons are copied with colour 245
// see-through and repair labels with colour 247, so their pictures use neither for anything
// else; words of a short-handed station are drawn in colour 122, a red in that table only.
inline constexpr int kCrewScreensPalette = 4;
inline constexpr int kIconSeeThrough = 245;
inline constexpr int kLabelSeeThrough = 247;
inline constexpr int kShortHanded = 122;
inline constexpr int kCrewScreensSeeThrough[] = {kIconSeeThrough, kLabelSeeThrough};
// Table 0 keeps colours from here up.
inline constexpr int kTable0First = 243;
}  // namespace colour

// 768 bytes of a table 0..10.
const uint8_t* BuiltInTable(int table);
// The table of a palette number 0..10, -1 for any other.
int PaletteTable(int number);
