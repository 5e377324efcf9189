// The window: control order and ids, hit tests, hotkeys, polling, double clicks, hover
// regions, edges, composing off screen and the saved underlay.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/input.h"
#include "platform/video.h"
#include "services/globals.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/click.h"
#include "toolkit/window.h"

namespace {

using kit_test::KitTest;

// Walks the window's own list through next without sorting, so a comparison with {1, 2, 3} checks
// the list order as well as the ids.
std::vector<int> Ids(const Window& w) {
  std::vector<int> ids;
  for (CtrlHeader* c = w.Controls(); c; c = c->next) ids.push_back(c->id);
  return ids;
}

// The rectangle is relative to the window that will take the region. In flags, bit 1 makes it a
// hover region and bit 2 enables it, so the default of 3 does both.
Region* MakeRegion(uint8_t id, int x1 = 10, int y1 = 10, int x2 = 50, int y2 = 50, uint16_t flags = 3,
                   Region::Callback cb = nullptr) {
  return new Region(x1, y1, x2, y2, id, 0, cb, flags);
}

class WindowTest : public KitTest {};

TEST_F(WindowTest, AddControlKeepsIdsInOrderAndPushesCollidingIdsUp) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  Region* three = MakeRegion(3);
  // A result of 0 means the region kept the id it asked for and no other control was renumbered.
  EXPECT_EQ(w.AddControl(three), 0);
  EXPECT_EQ(w.AddControl(MakeRegion(1)), 0);
  Region* two = MakeRegion(2);
  EXPECT_EQ(w.AddControl(two), 0);
  EXPECT_EQ(Ids(w), (std::vector<int>{1, 2, 3}));

  Region* newTwo = MakeRegion(2);
  // The newcomer keeps id 2. The old 2 moves to 3, which is taken, so the old 3 moves on to 4.
  EXPECT_EQ(w.AddControl(newTwo), 2);  // old 2 and old 3 renumbered
  EXPECT_EQ(Ids(w), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(w.FindById(2), newTwo);
  EXPECT_EQ(w.FindById(3), two);
  EXPECT_EQ(w.FindById(4), three);
}

TEST_F(WindowTest, IdZeroTakesTheFirstFreeId) {
  Window gap(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  for (int id : {1, 2, 4}) gap.AddControl(MakeRegion(static_cast<uint8_t>(id)));
  // For a region that asks with id 0 the result is the id it was given, here the gap between 2 and
  // 4.
  EXPECT_EQ(gap.AddControl(MakeRegion(0)), 3);
  EXPECT_EQ(Ids(gap), (std::vector<int>{1, 2, 3, 4}));

  Window head(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  head.AddControl(MakeRegion(5));
  Region* first = MakeRegion(0);
  // With 5 as the sole id, 1 is free below it, so the new region goes in front and becomes the
  // head of the list.
  EXPECT_EQ(head.AddControl(first), 1);
  EXPECT_EQ(head.Controls(), first);

  Window empty(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  EXPECT_EQ(empty.AddControl(MakeRegion(0)), 1);
  EXPECT_EQ(Ids(empty), (std::vector<int>{1}));
}

TEST_F(WindowTest, RunningOutOfIdsEndsTheProgram) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  // Ids are 8 bits wide and 0 means "choose one", so these 255 regions use up the whole range.
  for (int id = 1; id <= 255; ++id) w.AddControl(MakeRegion(static_cast<uint8_t>(id)));
  Region* noRoom = MakeRegion(0);
  // The fatal end arrives here as a std::runtime_error, which lets the test carry on and try the
  // second way of running out.
  EXPECT_THROW(w.AddControl(noRoom), std::runtime_error);
  w.RemoveControl(noRoom, true);
  delete noRoom;
  Region* pushing = MakeRegion(255);  // would push the old 255 past the last id
  EXPECT_THROW(w.AddControl(pushing), std::runtime_error);
}

TEST_F(WindowTest, ControlsAreAbsoluteInsideAndRelativeAgainOutside) {
  Window w(100, 50, 300, 250, 1, kit_test::kSmallBack, 0, 0, false);
  Region* r = MakeRegion(1, 10, 20, 30, 40);
  w.AddControl(r);
  // AddControl adds the window's corner (100, 50): x1 becomes 10 + 100 and y2 becomes 40 + 50.
  // RemoveControl takes it off again, so the same region could be added to another window.
  EXPECT_EQ(r->x1, 110);
  EXPECT_EQ(r->y2, 90);
  w.RemoveControl(r, true);
  EXPECT_EQ(r->x1, 10);
  EXPECT_EQ(r->parent, nullptr);
  EXPECT_EQ(w.regionCount, 0);
  delete r;
}

TEST_F(WindowTest, HitTestCountsOnlyPointsStrictlyInsideAndTheLowestIdWins) {
  // On the screen region 2 spans (100,100)-(200,150), region 1 (120,120)-(160,140) and region 3
  // (220,110)-(280,190). Region 2 is added before region 1, so a win for region 1 comes from its
  // id and not from the order of adding.
  Window w(100, 100, 300, 200, 1, kit_test::kSmallBack, 0, 0, false);
  w.AddControl(MakeRegion(2, 0, 0, 100, 50));            // covers the window's border
  w.AddControl(MakeRegion(1, 20, 20, 60, 40));           // overlaps region 2
  w.AddControl(MakeRegion(3, 120, 10, 180, 90, 1));      // disabled
  struct Case {
    int x, y;
    int expected;  // id, 0 for none
  } cases[] = {
      {130, 130, 1},  // inside both: the lower id
      {110, 110, 2},
      {120, 125, 2},  // on region 1's border line: only region 2 holds it
      {100, 120, 0},  // the window's border, though region 2 covers it
      {150, 100, 0},
      {250, 150, 0},  // only the disabled region
      {300, 150, 0},
  };
  for (const Case& c : cases) {
    // The second argument limits the search to enabled controls, and a type of 0 accepts controls
    // of whatever type.
    CtrlHeader* hit = w.HitTest({c.x, c.y}, true, 0);
    EXPECT_EQ(hit ? hit->id : 0, c.expected) << c.x << "," << c.y;
  }
  CtrlHeader* anyState = w.HitTest({250, 150}, false, 0);
  ASSERT_NE(anyState, nullptr);
  EXPECT_EQ(anyState->id, 3);
  // The point lies in two regions, but neither is a button, so the type filter leaves nothing.
  EXPECT_EQ(w.HitTest({130, 130}, false, kTypeButton), nullptr);
}

TEST_F(WindowTest, HotkeysReachEnabledControlsAndHoverRegionsOnly) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  // 0x2D00 is the key code that Alt+X produces. The last argument holds the flags: 0 leaves this
  // button disabled, 2 enables the others.
  auto* disabled = new Button(10, 10, 29, 19, 1, kit_test::kUp, kit_test::kDown, 0x2D00, nullptr, false, 0);
  auto* enabled = new Button(40, 10, 59, 19, 2, kit_test::kUp, kit_test::kDown, 'e', nullptr, false, 2);
  auto* hover = new Region(70, 10, 90, 20, 3, 'h', nullptr, 1);  // hover bit only
  auto* esc = new Button(100, 10, 119, 19, 4, kit_test::kUp, kit_test::kDown, 27, nullptr, false, 2);
  for (CtrlHeader* c : std::initializer_list<CtrlHeader*>{disabled, enabled, hover, esc}) w.AddControl(c);
  // The pointer is parked away from the controls, so a control returned below can have been
  // reached by its hotkey alone.
  platform::SetMousePosition(600, 400);
  WinEvent e;

  Script("key e\nkey h\nkey Alt+X\nkey Esc\n");
  // Each call takes one key from the script, so the order of these checks must follow the order of
  // the script. The second argument asks for keys that belong to no control to be reported too.
  EXPECT_EQ(w.GetEvent(e, true, false, true), enabled);
  EXPECT_EQ(e.key, 'e');
  EXPECT_EQ(w.GetEvent(e, true, false, true), hover);
  EXPECT_EQ(w.GetEvent(e, true, false, true), nullptr);  // disabled: reported as a bare key
  EXPECT_EQ(e.key, 0x2D00);
  EXPECT_EQ(w.GetEvent(e, true, false, true), nullptr);  // Esc never reaches a control
  EXPECT_EQ(e.key, 27);

  Script("key Alt+X\n");
  // The key is used up even though nobody asked for it: the next call does ask for bare keys and
  // still finds none.
  EXPECT_EQ(w.GetEvent(e, false, false, true), nullptr);
  EXPECT_EQ(e.key, 0);  // without any key the key is lost
  EXPECT_EQ(w.GetEvent(e, true, false, true), nullptr);
  EXPECT_EQ(e.key, 0);
}

TEST_F(WindowTest, DoubleClicksNeedTheSameControlCloseByInTime) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  Region* a = MakeRegion(1, 10, 10, 100, 100);
  Region* b = MakeRegion(2, 200, 10, 300, 100);
  w.AddControl(a);
  w.AddControl(b);
  // Each case moves the second click by dx, dy and dt from a first click at (50, 50) and clock
  // 1000. The cases sit on both sides of the limits: less than 4 pixels on each axis and less than
  // 500 ms.
  struct Case {
    const char* what;
    CtrlHeader* control;
    int dx, dy, dt;
    uint8_t kind;
  } cases[] = {
      {"3 px within 499 ms", a, 3, 3, 499, kClickDouble},
      {"4 px across", a, 4, 0, 100, kClickSingle},
      {"4 px down", a, 0, 4, 100, kClickSingle},
      {"500 ms later", a, 0, 0, 500, kClickSingle},
      {"another control", b, 0, 0, 10, kClickSingle},
  };
  for (const Case& c : cases) {
    // The click record is shared state outside the window, so without this reset a case would be
    // judged against the click of the case before it.
    ResetClickRecord();
    NoteClick({0, 1, 0, 1000, 50, 50}, a);
    NoteClick({0, 1, 0, 1000 + c.dt, 50 + c.dx, 50 + c.dy}, c.control);
    EXPECT_EQ(ClickKindNow(), c.kind) << c.what;
  }
  // A double leaves the stored click, so a third quick click is a double too.
  ResetClickRecord();
  NoteClick({0, 1, 0, 1000, 50, 50}, a);
  NoteClick({0, 1, 0, 1300, 51, 50}, a);
  // This click comes 450 ms after the stored one at 1000 and 150 ms after the one at 1300, so it
  // is a double against either. The clock checked below shows that 1000 is the one kept.
  NoteClick({0, 1, 0, 1450, 52, 50}, a);
  EXPECT_EQ(ClickKindNow(), kClickDouble);
  EXPECT_EQ(LastClick().clock, 1000);
  EXPECT_EQ(theSystem->clickKind, kClickDouble);  // what the file lists read
}

TEST_F(WindowTest, ASameIdInAnotherWindowIsNotTheSameControl) {
  auto* first = new Window(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  // Both windows hold a region with id 1 in the same place, and the clicks are 100 ms apart, so
  // comparing ids would give a double. Comparing bare pointers is no better, because the second
  // region may be allocated at the address of the deleted first one.
  first->AddControl(MakeRegion(1, 10, 10, 100, 100));
  NoteClick({0, 1, 0, 1000, 50, 50}, first->FindById(1));
  delete first;
  Window second(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  second.AddControl(MakeRegion(1, 10, 10, 100, 100));
  NoteClick({0, 1, 0, 1100, 50, 50}, second.FindById(1));
  EXPECT_EQ(ClickKindNow(), kClickSingle);
}

TEST_F(WindowTest, AHeldButtonReportsTheControlAgainAsADoubleClick) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  Region* r = MakeRegion(1, 10, 10, 100, 100);
  w.AddControl(r);
  Script("move 50 50\ndown\nwait 100\nup\n");
  WinEvent e;
  CtrlHeader* hit = nullptr;
  // A poll may return before the scripted press has been seen, so the loop runs until a control is
  // reported.
  while (!(hit = w.GetEvent(e, true, false, true))) {
  }
  EXPECT_EQ(hit, r);
  EXPECT_EQ(e.buttons, 1);
  EXPECT_EQ(ClickKindNow(), kClickSingle);
  // The button is still down, so this poll reports the region again. Same control, same place and
  // a short time apart meet the double click rule, though the user pressed once.
  EXPECT_EQ(w.GetEvent(e, true, false, true), r);
  EXPECT_EQ(ClickKindNow(), kClickDouble);
  EXPECT_EQ(e.x, 50);
}

TEST_F(WindowTest, ClicksOutsideEveryControlAreReportedWithoutOne) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  w.AddControl(MakeRegion(1, 10, 10, 100, 100));
  platform::SetMousePosition(300, 300);
  platform::SetMouseButtons(2);
  WinEvent e;
  EXPECT_EQ(w.GetEvent(e, true, false, true), nullptr);
  EXPECT_EQ(e.buttons, 2);
  EXPECT_EQ(e.x, 300);
  // The press is passed on in e.buttons, but without a control it does not count as a click.
  EXPECT_EQ(ClickKindNow(), kClickNone);
}

// LogHover is a plain function with no state of its own, so the log lives at namespace scope and a
// test must clear it before use.
std::vector<std::string> hoverLog;
int LogHover(Region* region, int leaving) {
  hoverLog.push_back(std::to_string(region->id) + (leaving ? " leaves" : " enters"));
  return 0;
}

TEST_F(WindowTest, HoverLeavesTheOldRegionBeforeEnteringTheNew) {
  hoverLog.clear();
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  w.AddControl(MakeRegion(2, 10, 10, 100, 100, 1, LogHover));
  w.AddControl(MakeRegion(3, 100, 10, 200, 100, 1, LogHover));
  w.AddControl(MakeRegion(1, 150, 10, 200, 100, 2, LogHover));  // no hover bit, lower id
  WinEvent e;
  // 50 enters region 2 and 60 stays in it, adding no entry. 120 changes to region 3. 170 lies in
  // regions 1 and 3, but region 1 has no hover bit, so region 3 stays hovered despite its higher
  // id. 300 leaves it.
  for (int x : {50, 60, 120, 170, 300}) {
    platform::SetMousePosition(x, 50);
    EXPECT_EQ(w.GetEvent(e, true, false, true), nullptr);
  }
  EXPECT_EQ(hoverLog, (std::vector<std::string>{"2 enters", "2 leaves", "3 enters", "3 leaves"}));
  EXPECT_EQ(w.hovered, nullptr);
}

TEST_F(WindowTest, RemovingTheHoveredRegionForgetsIt) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  Region* r = MakeRegion(1, 10, 10, 100, 100, 1);
  w.AddControl(r);
  platform::SetMousePosition(50, 50);
  WinEvent e;
  // Polled for its side effect: GetEvent is what sets w.hovered.
  w.GetEvent(e, true, false, true);
  EXPECT_EQ(w.hovered, r);
  // The destructor must unlink the region and clear hovered, or the next poll would work with a
  // deleted region.
  delete r;  // leaves the window by itself
  EXPECT_EQ(w.hovered, nullptr);
  EXPECT_EQ(w.Controls(), nullptr);
  EXPECT_EQ(w.regionCount, 0);
}

TEST_F(WindowTest, EdgesAreReportedOnlyWhenAskedFor) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  // The corner (0, 0) touches both the left and the top edge; left takes precedence.
  struct Case {
    int x, y, edge;
  } cases[] = {{0, 200, kEdgeLeft}, {639, 200, kEdgeRight}, {300, 0, kEdgeTop}, {300, 479, kEdgeBottom},
               {0, 0, kEdgeLeft}, {300, 200, kEdgeNone}};
  WinEvent e;
  for (const Case& c : cases) {
    platform::SetMousePosition(c.x, c.y);
    EXPECT_EQ(w.GetEvent(e, true, true, true), nullptr);
    EXPECT_EQ(e.edge, c.edge) << c.x << "," << c.y;
  }
  // The same kind of position that gave kEdgeLeft above gives none once the third argument is
  // false.
  platform::SetMousePosition(0, 200);
  w.GetEvent(e, true, false, true);
  EXPECT_EQ(e.edge, kEdgeNone);
}

TEST_F(WindowTest, ComposesOffScreenAndShowsTheWindowInOneCopy) {
  // 7 differs from the picture colours, so a pixel the window has not touched can be recognised.
  PaintScreen(7);
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  w.AddControl(new Bitmap(100, 100, 119, 109, 1, kit_test::kUp, 0, nullptr, 2));
  auto* button = new Button(200, 100, 219, 109, 2, kit_test::kUp, kit_test::kDown, 0, nullptr, true, 2);
  button->SetState(true);
  w.AddControl(button);
  // From here until FreeBlastBuffer, Load draws into the buffer, and the screen changes only at
  // Blast.
  w.CreateBlastBuffer();
  w.Load(false);
  EXPECT_EQ(Pixel(5, 5), 7);  // nothing on the screen yet
  w.Blast(0, -1);
  w.FreeBlastBuffer();
  EXPECT_EQ(Pixel(5, 5), 20);
  EXPECT_EQ(Pixel(100, 100), 30);
  EXPECT_EQ(Pixel(119, 109), 30);
  EXPECT_EQ(Pixel(120, 100), 20);
  EXPECT_EQ(Pixel(205, 105), 31);  // pressed: the down picture
  // A count of zero shows that the buffer was given back.
  EXPECT_EQ(platform::VBCount(), 0);
}

TEST_F(WindowTest, DisplayDrawsStraightOntoTheScreen) {
  PaintScreen(7);
  Window w(50, 50, 149, 109, 1, kit_test::kSmallBack, 0, 0, false);
  w.SetBackgroundPos(50, 50);
  // Inside the window at (50, 50) the picture lands on (60,60)-(79,69), which holds the point (65,
  // 65) checked below.
  w.AddControl(new Bitmap(10, 10, 29, 19, 1, kit_test::kUp, 0, nullptr, 2));
  w.Display(false);
  EXPECT_EQ(Pixel(55, 100), 10);
  EXPECT_EQ(Pixel(65, 65), 30);
  EXPECT_EQ(Pixel(150, 60), 7);
}

TEST_F(WindowTest, TransparentBlastLetsTheScreenShowThroughMarkedColours) {
  PaintScreen(7);
  kit_test::WriteLibrary("CORNER", {{0, "C.PCX", kit_test::PlainPcx(100, 60, 214)}});
  Window w(50, 50, 149, 109, 1, kit_test::kSmallBack, 0, 0, false);
  w.SetBlastSize(640, 480);
  w.SetBackgroundPos(50, 50);
  w.CreateBlastBuffer();
  w.Load(false);
  // The mark is set in the platform layer and not in the window, so it is taken off again right
  // after the one blast that needs it.
  platform::SetTransparent(10, true);  // the small background's colour
  w.Blast(1, -1);
  platform::SetTransparent(10, false);
  EXPECT_EQ(Pixel(60, 60), 7);
  // Mode 0 ignores transparency. The buffer still holds the composed window, so it can be shown
  // again without another Load.
  w.Blast(0, -1);
  w.FreeBlastBuffer();
  EXPECT_EQ(Pixel(60, 60), 10);
  EXPECT_EQ(Pixel(49, 60), 7);  // outside the window nothing was copied
}

TEST_F(WindowTest, TheUnderlayComesBackWhenTheWindowGoes) {
  // A pattern that changes from pixel to pixel exposes an underlay put back shifted or incomplete,
  // which a flat colour would hide.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) platform::Screen().Row(y)[x] = static_cast<uint8_t>(x ^ y);
  std::vector<uint8_t> before(platform::Screen().pixels, platform::Screen().pixels + 640 * 480);
  {
    // The last argument makes the window save the screen beneath it; its destructor puts that back
    // at the end of this block.
    Window w(50, 40, 149, 99, 1, kit_test::kSmallBack, 0, 0, true);
    w.AddControl(MakeRegion(1));
    w.SetBlastSize(640, 480);
    w.SetBackgroundPos(50, 40);
    w.CreateBlastBuffer();
    w.Load(false);
    w.Blast(0, -1);
    // Proves the window did cover the screen; otherwise the comparison below would pass with
    // nothing restored.
    EXPECT_EQ(Pixel(60, 50), 10);
  }  // no FreeBlastBuffer: the window frees its own buffer
  std::vector<uint8_t> after(platform::Screen().pixels, platform::Screen().pixels + 640 * 480);
  EXPECT_EQ(before, after);
  EXPECT_EQ(platform::VBCount(), 0);
}

TEST_F(WindowTest, AMissingBackgroundEndsTheProgram) {
  // The constructor accepts the bad picture number; the failure comes when Load fetches the
  // background.
  Window w(0, 0, 639, 479, 1, kit_test::kUp + 1, 0, 0, false);  // no entry there
  w.CreateBlastBuffer();
  EXPECT_THROW(w.Load(false), std::runtime_error);
}

}  // namespace
