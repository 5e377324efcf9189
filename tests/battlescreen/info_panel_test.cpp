// The ship information panel: what it writes where for an own ship and an enemy, the bars,
// the name's fit, the range marker and the shot's flight, and what selecting a ship clears.
#include "battlescreen/info_panel.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/draw.h"
#include "services/font.h"
#include "screen_fixture.h"
#include "toolkit/button.h"
#include "toolkit/kit.h"

namespace {

using info_panel_for_test::PrintedText;

// Catches what the panel prints through a recording hook, so a test can check text, font, colour
// and place without reading pixels. Tests fill in ship fields first, call UpdateInfo and then look
// into texts.
class InfoPanelTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The screen is built before the recorder goes in, so whatever building it prints stays out of
    // texts and a test sees only what it caused itself.
    BuildScreen();
    Status->currentShip = 0;
    info_panel_for_test::RecordTexts([this](const PrintedText& t) { texts.push_back(t); });
  }
  void TearDown() override {
    // The recorder's lambda holds this fixture's pointer, so it must be taken out before the
    // fixture is destroyed, or a later print would write into a dead object.
    info_panel_for_test::RecordTexts(nullptr);
    ScreenTest::TearDown();
  }
  // Returns the first recorded text that matches exactly, or null. The pointer leads into the
  // texts vector, so it holds only until another text is recorded or the list is cleared.
  const PrintedText* Find(const std::string& text) const {
    for (const PrintedText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  std::vector<PrintedText> texts;
};

TEST_F(InfoPanelTest, AnOwnShipShowsEverything) {
  SHIPCLASS& s = Ship(0);
  s.heading = EAST;  // the wind from the north-west: on the port quarter
  s.port.range = 1100;
  s.port.maxRange = 2000;
  s.port.target = 2;
  s.port.aim = 2;
  // -1 makes the port broadside the active one, so the range shown and the target marked below
  // come from s.port.
  s.selectedBroadside = -1;
  UpdateInfo(info::kScreen, info::kAll);
  struct Want {
    std::string text;
    int font, colour, x, y, h, v;
  };
  // The sailing point and the speed are worked out by the game's own functions, so this table pins
  // where they are printed, while the other texts are pinned word for word.
  const Want wants[] = {
      {"Ship 0", 5, 0, 89, 19, 0, 0},
      {"44 Gun FRIGATE", 7, 0, 12, 41, -1, -1},
      {"5", 7, 0, 143, 41, -1, -1},
      {"CRACK", 7, 0, 71, 52, -1, -1},
      {PointOfSailingText(EAST), 7, 0, 12, 74, -1, -1},
      {std::to_string(ShipSpeed(s, EAST, 2)) + " KTS", 7, 0, 81, 85, -1, -1},
      {"Normal Breeze", 7, 0, 12, 145, -1, -1},
      {"1100", 7, 0, 83, 227, 0, -1},
      {"1", 3, 0, 596, 311, 0, 0},
  };
  for (const Want& w : wants) {
    const PrintedText* t = Find(w.text);
    ASSERT_NE(t, nullptr) << w.text;
    EXPECT_EQ(t->font, w.font) << w.text;
    EXPECT_EQ(t->colour, w.colour) << w.text;
    EXPECT_EQ(t->x, w.x) << w.text;
    EXPECT_EQ(t->y, w.y) << w.text;
    EXPECT_EQ(t->horizontal, w.h) << w.text;
    EXPECT_EQ(t->vertical, w.v) << w.text;
  }
  // The wanted texts are all different and each was found, so an equal count means nothing was
  // printed twice and nothing else was printed.
  EXPECT_EQ(texts.size(), std::size(wants));
  EXPECT_NE(Ship(2).boardMarks & 1, 0) << "its target is marked";
  // The marker of 1100 of 2000 yards stands at column 82 of the panel (screen 522).
  EXPECT_EQ(RangeMarkerX(1100, 2000), 82);
}

TEST_F(InfoPanelTest, AnEnemyShipHidesItsOrders) {
  SHIPCLASS& s = Ship(2);
  s.sailOrder = 4;
  s.aiControl = 3;
  s.orders = 3;
  Status->currentShip = 2;
  // The broadside panel as its bare background would draw it.
  const int bare = platform::VBDefine(nullptr, 195, 52);
  // LoadPicture paints into the current buffer at the current position, so the buffer is selected
  // and the position set to its corner before the background is loaded.
  platform::VBMakeCurrent(bare);
  platform::MoveTo(0, 0);
  ASSERT_EQ(kit::LoadPicture(6, kit::ImageName(6, 298), 3), 0);
  platform::VBClose();
  UpdateInfo(info::kScreen, info::kAll);
  EXPECT_NE(Find("Ship 2"), nullptr);
  EXPECT_NE(Find("44 Gun FRIGATE"), nullptr);
  EXPECT_NE(Find("Normal Breeze"), nullptr);
  EXPECT_EQ(Find("2000"), nullptr) << "no range";
  const platform::Surface want = platform::VBSurface(bare);
  // Differences are summed into one number, so a wrong panel gives a single failure with its size
  // instead of up to 195 x 52 = 10140 separate ones.
  int differ = 0;
  for (int y = 0; y < 52; ++y)
    for (int x = 0; x < 195; ++x) differ += want.Row(y)[x] != ScreenPixel(445 + x, 347 + y);
  EXPECT_EQ(differ, 0) << "the broadside panel shows its background only";
  // aiControl and orders were set to 3 above, so buttons that stay up show that the panel held an
  // enemy's orders back.
  for (Button* b : {GameWin->AIgControl, GameWin->AImControl, GameWin->Rake, GameWin->Grapple}) EXPECT_EQ(b->pressed, 0);
  // With true the pending sailOrder is ignored: setting 2 alone gives 354. With false the change
  // from 2 to 4 gives 204, as in the SailPictures table.
  EXPECT_EQ(SailPicture(s, true), 354) << "sails as set, not the change";
  EXPECT_EQ(SailPicture(s, false), 204);
  platform::VBRelease(bare);
}

TEST(InfoPanelPieces, ConditionBars) {
  struct Case {
    int undamaged, present, length, colour;
  };
  // The length is present * 46 / undamaged, rounded down: 100 of 300 gives 15. An undamaged value
  // of 46 makes length equal present, which puts the cases right on the colour limits: 31 and up
  // is 11, 16 to 30 is 9, and 15 or less is 7.
  for (const Case c : {Case{400, 400, 46, 11}, Case{30, 30, 46, 11}, Case{46, 31, 31, 11}, Case{46, 30, 30, 9},
                       Case{46, 16, 16, 9}, Case{46, 15, 15, 7}, Case{300, 100, 15, 7}, Case{24, 0, 0, 7}}) {
    EXPECT_EQ(ConditionBarLength(c.undamaged, c.present), c.length) << c.undamaged << "/" << c.present;
    EXPECT_EQ(ConditionBarColour(c.length), c.colour) << c.length;
  }
  // -1 is kept apart from 0: a ship with 0 of 24 left has a bar of length 0, while an undamaged
  // value of 0 would mean dividing by zero.
  EXPECT_EQ(ConditionBarLength(0, 0), -1) << "nothing undamaged: no bar";
}

TEST(InfoPanelPieces, SailPictures) {
  SHIPCLASS s;
  struct Case {
    int setting, order, picture;
  };
  // An order of -1 means no change is pending. A change between two settings has one picture for
  // both directions: 1 to 2 and 2 to 1 give 366, 2 to 4 and 4 to 2 give 204.
  for (const Case c : {Case{1, -1, 110}, Case{2, -1, 354}, Case{4, -1, 192}, Case{0, -1, 320}, Case{1, 2, 366},
                       Case{2, 1, 366}, Case{2, 4, 204}, Case{4, 2, 204}}) {
    s.sailSetting = static_cast<uint8_t>(c.setting);
    s.sailOrder = static_cast<int8_t>(c.order);
    EXPECT_EQ(SailPicture(s, false), c.picture) << c.setting << "->" << c.order;
  }
}

TEST(InfoPanelPieces, FlightOfRoundShotAt1100Yards) {
  const std::vector<PanelPoint> dots = TrajectoryDots(1100, 2000);
  // Dots every whole time unit from t = 0.5 while the ball is above the water, and one past.
  // Worked by hand: a = 6.222, b = c = 204.1 and 22.2 yards a pixel; t = 6.5 lands past 1100 yards.
  const std::vector<PanelPoint> want = {{136, 206}, {128, 203}, {120, 201}, {112, 201},
                                        {104, 202}, {96, 205},  {88, 208}};
  // Smaller y is higher on the panel: the seven dots, t = 0.5 to 6.5, climb from 206 to 201 and
  // end at 208, the one dot past the water. x falls by 8 a dot because the shot flies to the left.
  EXPECT_EQ(dots, want);
  // A zero range or a zero maximum range has no flight to draw, so the list is empty.
  EXPECT_TRUE(TrajectoryDots(0, 2000).empty());
  EXPECT_TRUE(TrajectoryDots(500, 0).empty());
  // Shorter ranges take finer steps.
  EXPECT_GT(TrajectoryDots(300, 500).size(), 10u);
  // The scale runs leftwards over 90 columns, from 131 at range 0 to 41 at the maximum. 1100 of
  // 2000 yards takes 49.5 columns off 131, hence the marker at 82 in the own ship's test.
  EXPECT_EQ(RangeMarkerX(0, 0), 131);
  EXPECT_EQ(RangeMarkerX(2000, 2000), 41);
  EXPECT_EQ(RangeMarkerX(30000, 500), -1) << "far past the scale: no marker";
}

TEST_F(InfoPanelTest, WindStrengthsHaveTwoPlaces) {
  struct Case {
    int strength, x, y;
  };
  for (const Case c : {Case{5, 78, 136}, Case{6, 78, 136}, Case{7, 12, 145}, Case{0, 12, 145}}) {
    // Texts of the previous strength must go first, or Find could return an old line and its old
    // place.
    texts.clear();
    Status->windStrength = static_cast<int8_t>(c.strength);
    UpdateInfo(info::kScreen, info::kMain);
    const PrintedText* t = Find(WindStrengthText(c.strength));
    ASSERT_NE(t, nullptr) << c.strength;
    EXPECT_EQ(t->x, c.x) << c.strength;
    EXPECT_EQ(t->y, c.y) << c.strength;
  }
}

TEST_F(InfoPanelTest, LongNamesAreCutToFit) {
  // Wide capitals, so that the first 23 letters are wider than the plate.
  const std::string name = "HMS MAGNANIMOUS WARSPITE OF THE LINE";
  Ship(0).SetName(name);
  UpdateInfo(info::kScreen, info::kMain);
  ASSERT_FALSE(texts.empty());
  // The name is the first text the main part prints, so front() is the name as it was cut.
  const std::string& shown = texts.front().text;
  // Fewer than 23 letters shows that the width, and not the letter limit, decided the cut.
  EXPECT_LT(shown.size(), 23u);
  EXPECT_EQ(name.rfind(shown, 0), 0u) << shown;
  // FontStringWidth measures in the selected font, so font 5, in which the name is printed, has to
  // be selected first.
  kit::SelectFont(5);
  EXPECT_LE(FontStringWidth(shown.c_str(), static_cast<int>(shown.size())), 137);
  // One more letter must be wider than the 137 pixels, which proves the cut keeps as many letters
  // as fit.
  const std::string longer = name.substr(0, shown.size() + 1);
  EXPECT_GT(FontStringWidth(longer.c_str(), static_cast<int>(longer.size())), 137);
}

// Every ship name the game ships, in capitals as the battle shows it: the builder's and the
// campaign's classes (the fourth column) and the scenarios' ships (the fifth field of a
// "ship:" line).
std::vector<std::string> ShippedShipNames() {
  std::vector<std::string> names;
  // Trims blanks at both ends and drops a name that is then empty. The cast to unsigned char
  // matters because toupper is undefined for negative char values.
  auto add = [&names](std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!name.empty()) names.push_back(name);
  };
  // Counts cells from 0 and gives an empty string when the line has too few, which add then drops.
  // Quotes have no special meaning: a separator inside them still splits the cell.
  auto field = [](const std::string& line, char separator, int index) {
    std::istringstream in(line);
    std::string cell;
    for (int i = 0; i <= index && std::getline(in, cell, separator); ++i) {
      if (i == index) return cell;
    }
    return std::string();
  };
  const std::string data = std::string(TOLM_SOURCE_DIR) + "/data/";
  for (const char* roster : {"ships/builder.csv", "ships/campaign.csv"}) {
    std::ifstream in(data + roster);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
      // Blank and comment lines are skipped before the header test, so the header is the first
      // real line even when comments stand above it.
      if (line.empty() || line[0] == '#') continue;
      if (!header) add(field(line, ',', 3));
      header = false;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(data + "scenarios")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("ship:", 0) == 0) add(field(line, '|', 4));
  }
  return names;
}

TEST_F(InfoPanelTest, EveryShippedNameFitsThePanelWhole) {
  const std::vector<std::string> names = ShippedShipNames();
  // A roster that can't be opened simply yields no lines, so this count keeps the loop below from
  // passing on an empty list.
  ASSERT_GT(names.size(), 50u);
  kit::SelectFont(5);
  for (const std::string& name : names) EXPECT_EQ(FittedName(name), name);
}

TEST_F(InfoPanelTest, FlagAndTurnAloneLeaveTheCompassPanel) {
  // Paint over the compass panel's place; part 3 must not draw it again.
  platform::SetColor(3);
  platform::FillRect({World->px, World->px + 87, World->py, World->py + 99});
  Status->turn = 12;
  UpdateInfo(info::kScreen, info::kFlagAndTurn);
  // The turn number must be the only text, which shows that this part printed nothing belonging to
  // the others.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "12");
  EXPECT_EQ(ScreenPixel(World->px + 44, World->py + 44), 3);
  UpdateInfo(info::kScreen, info::kMain);
  EXPECT_NE(ScreenPixel(World->px + 44, World->py + 44), 3) << "the other parts bring it up to date";
}

TEST_F(InfoPanelTest, SelectingAShipClearsThePreviousShipsMarks) {
  SHIPCLASS& s = Ship(0);
  s.selectedBroadside = -1;
  s.port.target = -1;
  s.starboard.target = 2;
  s.grappleTarget = 1;
  Ship(1).boardMarks = 2;
  Ship(2).boardMarks = 1;
  s.grapplePending = 1;
  // Ship 0 is already current, so this call stops after clearing grapplePending; the marks on its
  // targets stay until another ship is chosen.
  SelectShip(0);
  EXPECT_EQ(s.grapplePending, 0) << "the current ship again only disarms its pick";
  EXPECT_EQ(Ship(2).boardMarks, 1);
  SelectShip(2);
  EXPECT_EQ(Status->currentShip, 2);
  // Bit 1 of boardMarks marks a gunnery target and bit 2 a grapple target. Both are taken off the
  // ships that the previously current ship aimed at.
  EXPECT_EQ(Ship(2).boardMarks & 1, 0) << "no port target: the starboard target's mark goes";
  EXPECT_EQ(Ship(1).boardMarks & 2, 0);
  // With the starboard broadside active no gunnery mark is cleared.
  Ship(2).selectedBroadside = 1;
  // Ship 2 is current now, so its targets decide what SelectShip(1) may clear. Without a grapple
  // target, only the gunnery mark on ship 0 is at stake.
  Ship(2).starboard.target = 0;
  Ship(2).grappleTarget = -1;
  Ship(0).boardMarks = 1;
  SelectShip(1);
  EXPECT_EQ(Ship(0).boardMarks, 1);
}

}  // namespace

namespace {

TEST_F(InfoPanelTest, TheMainPanelKeepsAStadimeterThatIsOut) {
  // The down picture as the button would draw it.
  const int down = platform::VBDefine(nullptr, 38, 27);
  platform::VBMakeCurrent(down);
  platform::MoveTo(0, 0);
  ASSERT_EQ(kit::LoadPicture(6, kit::ImageName(6, 547), 3), 0);
  platform::VBClose();
  // Counts the pixels in which the stadimeter's place on the screen, at 496, 153, differs from the
  // down picture. It reads the buffer on each call, so the buffer is released only after the last
  // one.
  auto differing = [down] {
    const platform::Surface want = platform::VBSurface(down);
    int differ = 0;
    for (int y = 0; y < 27; ++y)
      for (int x = 0; x < 38; ++x) differ += want.Row(y)[x] != ScreenPixel(496 + x, 153 + y);
    return differ;
  };
  UpdateInfo(info::kScreen, info::kMain);
  // This first count must be above zero, or the zero expected later would prove nothing.
  EXPECT_GT(differing(), 0) << "put away, the panel shows it up";
  GameWin->stadimeter->SetState(true);
  UpdateInfo(info::kScreen, info::kMain);
  EXPECT_EQ(differing(), 0);
  platform::VBRelease(down);
}

}  // namespace
