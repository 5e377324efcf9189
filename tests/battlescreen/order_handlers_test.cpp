// The command panel's orders for the current ship, as tables of record changes.
#include "battlescreen/order_handlers.h"

#include <gtest/gtest.h>

#include <tuple>

#include "battle/rules_fixture.h"
#include "platform/input.h"

namespace {

// The two values are bit masks, so a case can pass L | R to stand for both buttons pressed
// together.
constexpr int L = platform::kLeftButton, R = platform::kRightButton;

// Stands in for the command panel's display and records what the order code asks it to show. The
// vectors keep each call in order, while pointedAt and aimShown keep just the latest value, and
// nothing is reset between orders. A test that needs an exact list has to clear it first.
class RecordingOrdersView : public OrdersView {
 public:
  void PlayEffect(int effect) override { effects.push_back(effect); }
  void RefreshBoard() override { ++refreshes; }
  void PointAtShip(int ship) override { pointedAt = ship; }
  void ShowAimPicture(int aim) override { aimShown = aim; }
  void ShowRakeButton(bool pressed) override { rakeShown.push_back(pressed); }
  std::vector<int> effects;
  std::vector<bool> rakeShown;
  int refreshes = 0, pointedAt = -1, aimShown = 0;
};

class OrdersTest : public RulesTest {
 protected:
  // The base SetUp runs first because the battle and the Status fields build on it. Ship 0 is the
  // player's, ship 1 the near enemy and ship 2 the far one, and the tests use these numbers as
  // target indices. Side 1 and running = 1 let panel orders through; tests change one of them to
  // see an order refused.
  void SetUp() override {
    RulesTest::SetUp();
    // The player's ship, an enemy 500 yards off and one far away.
    MakeBattle({{1, {0, 0}, NORTH}, {2, {500, 0}, NORTH}, {2, {9000, 0}, NORTH}});
    Status->currentShip = 0;
    Status->side = 1;
    Status->running = 1;
  }
  SHIPCLASS& me() { return Ship(0); }
  RecordingOrdersView view;
};

// Type 0 is no shot and has no range. Values past either end, 5 and -1, also give 0 rather than
// reading outside the table.
TEST(ShotRangeTest, EachShotType) {
  const int16_t expected[] = {0, 2000, 200, 600, 200, 0};
  for (int t = 0; t <= 5; ++t) EXPECT_EQ(ShotRange(t), expected[t]) << t;
  EXPECT_EQ(ShotRange(-1), 0);
}

// The shot types form a ring from 0 to 4: the left button steps up, the right one down, and both
// wrap. Nation 1 passes over type 3, so a right click on 4 gives 2 where nation 2 gets 3. Without
// a new load 0 is passed over as well, so a left click on 4 goes straight to 1.
TEST_F(OrdersTest, ShotCyclesByNationAndButton) {
  struct Case {
    int nation, buttons, newLoad, from, to;
  } cases[] = {
      {1, L, 1, 1, 2}, {1, L, 1, 2, 4}, {1, L, 1, 4, 0}, {1, L, 1, 0, 1},  // British: no chain shot
      {2, L, 1, 2, 3}, {2, L, 1, 3, 4}, {2, L, 1, 4, 0},
      {1, R, 1, 0, 4}, {1, R, 1, 4, 2}, {2, R, 1, 4, 3}, {2, R, 1, 1, 0},
      {2, L, 0, 4, 1}, {2, R, 0, 1, 4},  // no new load: "none" is skipped
      {2, L | R, 1, 3, 3},              // both buttons change nothing
  };
  for (const Case& c : cases) {
    me().nation = static_cast<uint8_t>(c.nation);
    me().port = BroadsideOrder{};
    me().port.shotType = static_cast<int8_t>(c.from);
    me().port.newLoad = static_cast<int8_t>(c.newLoad);
    me().port.loadedShot = static_cast<int8_t>(c.to);
    // One spare load must be there, or the step from 0 to 1 with a new load would be refused and
    // the case would fail for the wrong reason.
    me().loadsLeft = 1;
    SelectShot(0, kIdPortShot, c.buttons, view);
    EXPECT_EQ(me().port.shotType, c.to) << c.nation << " " << c.buttons << " " << c.from;
  }
}

// With a new load, the step from none to a shot takes one from loadsLeft and the step back to none
// returns it, while a change between two shots leaves the count alone. Without one, loadedShot
// decides: going from 1 to 2 with 2 in the guns keeps the broadside loaded, but going from 2 to 3
// with 1 in the guns unloads it and sets one reload turn.
TEST_F(OrdersTest, LoadingRules) {
  struct Case {
    const char* what;
    int turn, newLoad, loadsLeft, from, loadedShot, buttons;
    int shot, loaded, reloadTurns, loadsAfter;
  } cases[] = {
      {"new load with no spare load fails", 3, 1, 0, 0, 0, L, 0, 0, 0, 0},
      {"new load takes the spare load", 3, 1, 1, 0, 0, L, 1, 1, 0, 0},
      {"double shot outside turn 1 costs a turn", 3, 1, 1, 1, 0, L, 2, 0, 1, 1},
      {"double shot on turn 1 loads at once", 1, 1, 0, 1, 0, L, 2, 1, 0, 0},
      {"the shot already in the guns stays loaded", 3, 0, 0, 1, 2, L, 2, 1, 0, 0},
      {"another shot costs a reload turn", 3, 0, 0, 2, 1, L, 3, 0, 1, 0},
      {"no shot gives the load back", 3, 1, 0, 4, 4, L, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Status->turn = static_cast<int16_t>(c.turn);
    // Nation 2 may use type 3, which the row stepping from 2 to 3 needs; nation 1 would land on 4.
    me().nation = 2;
    me().port = BroadsideOrder{};
    me().port.shotType = static_cast<int8_t>(c.from);
    me().port.newLoad = static_cast<int8_t>(c.newLoad);
    me().port.loadedShot = static_cast<int8_t>(c.loadedShot);
    me().loadsLeft = static_cast<uint8_t>(c.loadsLeft);
    SelectShot(0, kIdPortShot, c.buttons, view);
    EXPECT_EQ(me().port.shotType, c.shot) << c.what;
    EXPECT_EQ(me().port.loaded, c.loaded) << c.what;
    EXPECT_EQ(me().port.reloadTurns, c.reloadTurns) << c.what;
    EXPECT_EQ(me().loadsLeft, c.loadsAfter) << c.what;
  }
}

TEST_F(OrdersTest, ChosenShotFindsATargetAndEmptyingSwitchesSides) {
  me().nation = 2;
  me().port = BroadsideOrder{};
  me().port.shotType = 2;  // double -> chain
  me().port.target = -1;
  me().port.newLoad = 0;
  // The guns already hold the shot that the click will reach, so the broadside is loaded at once
  // and can become the active side.
  me().port.loadedShot = 3;
  me().selectedBroadside = 1;
  // Starboard starts as the active side with ship 2 marked, so the click has an old target whose
  // mark must go. Bit 1 of boardMarks is the gunnery mark.
  me().starboard.target = 2;
  Ship(2).boardMarks = 1;
  SelectShot(0, kIdPortShot, L, view);
  EXPECT_EQ(me().selectedBroadside, -1);
  EXPECT_EQ(me().port.target, 1) << "the nearest enemy";
  EXPECT_EQ(me().port.maxRange, 600);
  EXPECT_EQ(Ship(1).boardMarks & 1, 1);
  EXPECT_EQ(Ship(2).boardMarks & 1, 0) << "the other broadside's target loses its mark";
  EXPECT_EQ(view.effects.back(), 14);
  EXPECT_GT(view.refreshes, 0);
  // Port to "none" hands the active side to a loaded starboard broadside.
  me().port.shotType = 4;
  // With newLoad left at 0 the click would pass over "none" and go from 4 to 1, and port would
  // never be emptied.
  me().port.newLoad = 1;
  me().starboard.loaded = 1;
  SelectShot(0, kIdPortShot, L, view);
  EXPECT_EQ(me().port.shotType, 0);
  EXPECT_EQ(me().port.target, -1);
  EXPECT_EQ(Ship(1).boardMarks & 1, 0);
  EXPECT_EQ(me().selectedBroadside, 1);
}

TEST_F(OrdersTest, ShotOrderNeedsGunsAndGunCrew) {
  // Index 0 is the port side. Both kinds of gun have to be gone, since the refusal speaks of
  // cannon and carronades together.
  me().current.cannon[0] = 0;
  me().current.carronades[0] = 0;
  const int8_t before = me().port.shotType;
  HandlePanelOrder(kIdPortShot, L, 0, view);
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Shot Selection");
  EXPECT_EQ(notice::Recorded()[0].text, "Unable to load.  All Port side cannon and carronade are damaged!");
  // The gun test comes first even with too few men on the guns.
  me().stationMen[0] = 1;
  notice::ClearRecorded();
  HandlePanelOrder(kIdPortShot, L, 0, view);
  EXPECT_EQ(notice::Recorded()[0].text.rfind("Unable to load", 0), 0u);

  me().current.cannon[0] = 12;
  me().original.crew = 1000;
  // The share behaves as a whole percentage: 59 of 1000 counts as 5, which is not more than 5,
  // though the notice shows 5.9. With 60 men it is 6 and the order goes through.
  me().stationMen[0] = 59;  // 5.9 percent
  notice::ClearRecorded();
  HandlePanelOrder(kIdPortShot, L, 0, view);
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].text,
            "More than 5% of the original crew must be assigned to the cannons to perform this action.  "
            "Currently 5.9% are assigned.");
  EXPECT_EQ(me().port.shotType, before);
  me().stationMen[0] = 60;
  notice::ClearRecorded();
  HandlePanelOrder(kIdPortShot, L, 0, view);
  EXPECT_TRUE(notice::Recorded().empty());
  EXPECT_NE(me().port.shotType, before);
  // Gunnery under computer control takes no shot order; nor does the other side's ship.
  me().aiControl = 1;
  // Taken after the accepted order, so one comparison at the end covers both refusals. Computer
  // control is switched off again before the side changes, which leaves the side as the sole
  // reason for the second refusal.
  const int8_t now = me().port.shotType;
  HandlePanelOrder(kIdPortShot, L, 0, view);
  me().aiControl = 0;
  Status->side = 2;
  HandlePanelOrder(kIdPortShot, L, 0, view);
  EXPECT_EQ(me().port.shotType, now);
}

// Settings 1, 2 and 4 belong to the top, middle and bottom buttons, and an order may move just one
// step: from 1 to 2 is accepted, from 1 to 4 is not. Pressing the button of the present setting
// cancels a pending order. Pressing another one leaves the pending order as it was, as with
// setting 2, order 4 and the top button.
TEST_F(OrdersTest, SailOrders) {
  struct Case {
    int setting, pending, id;
    int pendingAfter;
  } cases[] = {
      {1, -1, kIdMidSail, 2}, {1, -1, kIdBotSail, -1}, {1, -1, kIdTopSail, -1}, {2, -1, kIdTopSail, 1},
      {2, -1, kIdBotSail, 4}, {2, -1, kIdMidSail, -1}, {4, -1, kIdMidSail, 2},  {4, -1, kIdTopSail, -1},
      {2, 4, kIdMidSail, -1}, {2, 1, kIdMidSail, -1}, {1, 2, kIdTopSail, -1},  {4, 2, kIdBotSail, -1},
      {2, 4, kIdTopSail, 4},  {1, 2, kIdMidSail, 2},
  };
  for (const Case& c : cases) {
    me().sailSetting = static_cast<uint8_t>(c.setting);
    me().sailOrder = static_cast<int8_t>(c.pending);
    me().sailOrderTurns = c.pending == -1 ? 0 : 1;
    HandlePanelOrder(c.id, L, 0, view);
    EXPECT_EQ(me().sailOrder, c.pendingAfter) << c.setting << " " << c.pending << " " << c.id;
    // An order that is absent or cancelled leaves the crew percentage at 20, the same figure a new
    // order starts with.
    if (c.pendingAfter == -1) {
      EXPECT_EQ(me().sailOrderCrewPct, 20);
    }
  }
  // 19% aloft is too few, 20% enough.
  me().sailSetting = 1;
  me().sailOrder = -1;
  // stationShare counts tenths of a percent, so 199 is 19.9 percent. It falls short of the 20
  // needed, and the notice cuts it to 19.
  me().stationShare[2] = 199;
  notice::ClearRecorded();
  HandlePanelOrder(kIdMidSail, L, 0, view);
  EXPECT_EQ(me().sailOrder, -1);
  ASSERT_EQ(notice::Recorded().size(), 1u);
  EXPECT_EQ(notice::Recorded()[0].title, "Sail Configuration");
  EXPECT_NE(notice::Recorded()[0].text.find("Currently 19% are working the rigging."), std::string::npos);
  me().stationShare[2] = 200;
  // Earlier orders have left their effects in the list; clearing it lets the last check prove that
  // one sail order plays exactly one effect.
  view.effects.clear();
  SetSails(me(), kIdMidSail, view);
  EXPECT_EQ(me().sailOrder, 2);
  EXPECT_EQ(me().sailOrderCrewPct, 20);
  EXPECT_EQ(me().sailOrderTurns, 1);
  EXPECT_EQ(view.effects, std::vector<int>{7});
}

// Both limits are excluded: 200 and 1200 leave the aim at 0, while 201 and 1199 accept it. Rigging
// is stored as 1 and hull as 2.
TEST_F(OrdersTest, AimOnlyStrictlyBetween200And1200) {
  struct Case {
    int range, id, aim;
  } cases[] = {{200, kIdRiggingAim, 0}, {201, kIdRiggingAim, 1}, {1199, kIdHullAim, 2}, {1200, kIdHullAim, 0}};
  for (const Case& c : cases) {
    // The aim goes to the active broadside, so port has to be selected for its load and range to
    // count.
    me().selectedBroadside = -1;
    me().port.loaded = 1;
    me().port.aim = 0;
    me().port.range = static_cast<int16_t>(c.range);
    HandlePanelOrder(c.id, L, 0, view);
    EXPECT_EQ(me().port.aim, c.aim) << c.range;
  }
  me().port.loaded = 0;
  // A range well inside the limits leaves the missing load as the one reason for refusal.
  me().port.range = 600;
  SetAim(me(), kIdHullAim, view);
  EXPECT_EQ(me().port.aim, 0) << "an unloaded broadside";
}

// SelectBroadside returns 1 just when the active side really changes. The switch also finds a
// target for a side that has none and moves the gunnery mark from the old side's target to the new
// one's.
TEST_F(OrdersTest, ActiveBroadsideNeedsALoadAndPicksATarget) {
  me().selectedBroadside = 1;
  me().port.loaded = 0;
  EXPECT_EQ(SelectBroadside(0, kIdPortGun, view), 0);
  me().port.loaded = 1;
  me().port.target = -1;
  me().starboard.target = 2;
  Ship(2).boardMarks = 1;
  EXPECT_EQ(SelectBroadside(0, kIdPortGun, view), 1);
  EXPECT_EQ(me().selectedBroadside, -1);
  EXPECT_EQ(me().port.target, 1);
  EXPECT_EQ(Ship(1).boardMarks & 1, 1);
  EXPECT_EQ(Ship(2).boardMarks & 1, 0);
  EXPECT_EQ(SelectBroadside(0, kIdPortGun, view), 0) << "already active";
  // The right button does not switch sides.
  me().starboard.loaded = 1;
  // Starboard is loaded by now, so only the button can be what stops this switch; the left click
  // that follows succeeds with nothing else changed.
  HandlePanelOrder(kIdStbdGun, R, 0, view);
  EXPECT_EQ(me().selectedBroadside, -1);
  HandlePanelOrder(kIdStbdGun, L, 0, view);
  EXPECT_EQ(me().selectedBroadside, 1);
}

// Bit 2 of orders is the grapple order, and grapplePending says that its target is still to be
// picked. A press starts the order, or drops it if it stands, whether the pick is pending or done.
TEST_F(OrdersTest, GrappleOrderPicksACandidateAndCancels) {
  HandlePanelOrder(kIdGrapple, L, 0, view);
  EXPECT_EQ(me().orders & 2, 2);
  EXPECT_EQ(me().grapplePending, 1);
  EXPECT_EQ(view.pointedAt, 1) << "the nearest enemy";
  // A second press while the pick is pending drops the order.
  HandlePanelOrder(kIdGrapple, L, 0, view);
  EXPECT_EQ(me().orders & 2, 0);
  EXPECT_EQ(me().grapplePending, 0);
  // An order with a picked target: the press drops the target and its mark.
  me().orders |= 2;
  me().grappleTarget = 1;
  // The grapple mark is bit 2 of boardMarks, apart from the gunnery mark in bit 1.
  Ship(1).boardMarks = 2;
  HandlePanelOrder(kIdGrapple, L, 0, view);
  EXPECT_EQ(me().grappleTarget, -1);
  EXPECT_EQ(Ship(1).boardMarks, 0);
  // With only one enemy in play, that one is the candidate.
  Ship(1).state = 4;
  HandlePanelOrder(kIdGrapple, L, 0, view);
  EXPECT_EQ(view.pointedAt, 2);
  // Computer gunnery refuses the order.
  HandlePanelOrder(kIdGrapple, L, 0, view);
  // The press just before dropped the pending order, so the bit is clear here. One more press
  // would set it again if computer gunnery did not refuse it.
  me().aiControl = 1;
  HandlePanelOrder(kIdGrapple, L, 0, view);
  EXPECT_EQ(me().orders & 2, 0);
}

TEST_F(OrdersTest, RakeTogglesItsFlagAndButtonAlone) {
  me().orders = 2;  // a grapple order stands and must survive
  // make_tuple copies the values, so "before" is a true snapshot and not a set of references that
  // would follow the ship's changes.
  const auto untouched = [this] {
    return std::make_tuple(me().grapplePending, me().grappleTarget, me().aiControl, me().selectedBroadside,
                           me().sailSetting, me().boardMarks, me().redraw);
  };
  const auto before = untouched();
  HandlePanelOrder(kIdRake, L, 0, view);
  EXPECT_EQ(me().orders, 3);
  HandlePanelOrder(kIdRake, L, 0, view);
  EXPECT_EQ(me().orders, 2);
  EXPECT_EQ(view.rakeShown, (std::vector<bool>{true, false}));
  EXPECT_EQ(untouched(), before) << "the rake order fires nothing else";

  // Refused while the battle is not running, and for a ship of the other side.
  Status->running = 0;
  HandlePanelOrder(kIdRake, L, 0, view);
  Status->running = 1;
  // The battle runs again here, so the enemy ship's side alone causes this refusal. Neither
  // refused press reaches the view, which is why rakeShown still has two entries.
  Status->currentShip = 1;
  HandlePanelOrder(kIdRake, L, 0, view);
  EXPECT_EQ(me().orders, 2);
  EXPECT_EQ(Ship(1).orders, 0);
  EXPECT_EQ(view.rakeShown.size(), 2u);
}

// Gunnery is bit 1 and helm bit 2 of aiControl, and each order flips its own bit: 0, 1, 3, then 2
// once gunnery is taken back.
TEST_F(OrdersTest, ComputerControlToggles) {
  HandlePanelOrder(kIdGunneryControl, L, 0, view);
  EXPECT_EQ(me().aiControl, 1);
  HandlePanelOrder(kIdHelmControl, L, 0, view);
  EXPECT_EQ(me().aiControl, 3);
  HandlePanelOrder(kIdGunneryControl, L, 0, view);
  EXPECT_EQ(me().aiControl, 2);
  Status->running = 0;
  HandlePanelOrder(kIdHelmControl, L, 0, view);
  EXPECT_EQ(me().aiControl, 2);
}

// RangeKey runs after the text has changed and returns true when the entry is finished. Typing
// 2500 is cut to the limit of 2000 at once. Escape, or Enter on an empty field, gives back the
// starting range.
TEST(RangeEntryTest, TypedAndSteppedRange) {
  // The field's text after each key, as the editor leaves it.
  RangeEntry typed(1000, 2000);
  for (const char* text : {"2", "25", "250", "2500"}) {
    typed.text = text;
    EXPECT_FALSE(typed.RangeKey(text[std::string(text).size() - 1]));
  }
  EXPECT_EQ(typed.text, "2000");
  EXPECT_TRUE(typed.RangeKey(13));
  EXPECT_EQ(typed.Result(), 2000);

  RangeEntry esc(700, 2000);
  esc.text = "15";
  esc.RangeKey('5');
  EXPECT_TRUE(esc.RangeKey(27));
  EXPECT_EQ(esc.Result(), 700);

  RangeEntry empty(700, 2000);
  empty.text = "";
  EXPECT_TRUE(empty.RangeKey(13));
  EXPECT_EQ(empty.Result(), 700);

  // Steps stop at 0 and at the limit: 1995 plus 10 gives 2000, and 9 minus 10 gives 0. The text is
  // rewritten to match the value after each step.
  struct Step {
    int start, key, result;
  } steps[] = {{1999, 0x4800, 2000}, {2000, 0x4800, 2000}, {1995, 0x4900, 2000}, {500, 0x4900, 510},
               {0, 0x5000, 0},       {10, 0x5100, 0},      {9, 0x5100, 0},       {300, 0x5100, 290}};
  for (const Step& s : steps) {
    RangeEntry entry(static_cast<int16_t>(s.start), 2000);
    EXPECT_FALSE(entry.RangeKey(s.key));
    EXPECT_EQ(entry.value, s.result) << s.start << " " << s.key;
    EXPECT_EQ(entry.text, std::to_string(s.result));
  }
  // A click outside accepts the typed 45, unlike Escape, which would return 300.
  RangeEntry clicked(300, 600);
  clicked.text = "45";
  clicked.ClickOutside();
  EXPECT_EQ(clicked.Result(), 45);
}

// The scale runs backwards, with x 481 as the longest range and 572 as zero. Results are rounded
// and not exactly proportional: x 560 lies 12 of 91 pixels from zero, about 26 of 200, and gives
// 25.
TEST(DraggedRangeTest, ScaleCoversZeroToTheLongestRange) {
  struct Case {
    int x, max, range;
  } cases[] = {{481, 2000, 2000}, {572, 2000, 0}, {526, 2000, 1020}, {481, 600, 600},
               {526, 600, 300},   {481, 200, 200}, {571, 200, 0},    {560, 200, 25}};
  for (const Case& c : cases) EXPECT_EQ(DraggedRange(c.x, static_cast<int16_t>(c.max)), c.range) << c.x << " " << c.max;
}

}  // namespace
