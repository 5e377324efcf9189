// Picture controls and buttons: drawing inside the window only, tracking of toggle and
// momentary buttons, the multi-picture control's stepping, and group selection.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kit_fixture.h"
#include "platform/input.h"
#include "toolkit/bitmap_control.h"
#include "toolkit/button.h"
#include "toolkit/window.h"

namespace {

using kit_test::KitTest;

// Shared by both callbacks, so a test sees how often a control fired, whatever its type. SetUp
// zeroes it, since it outlives each test.
int fired = 0;
void CountButton(Button*) { ++fired; }
void CountBitmap(CtrlHeader*) { ++fired; }

class ControlsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    fired = 0;
    // No picture in the test library uses colour 7, so a pixel still reading 7 shows that nothing
    // was drawn there.
    PaintScreen(7);
  }
  // The mouse held down at a point, to be let go by the script.
  static void HoldAt(int x, int y) {
    // Position and button are set directly, not by script, so Track starts with the button already
    // down and the script has only to move and release.
    platform::SetMousePosition(x, y);
    platform::SetMouseButtons(1);
  }
};

TEST_F(ControlsTest, APictureOnePixelPastItsWindowIsNeverDrawn) {
  // Control coordinates count from the window's corner: the first button spans x 179 to 198 on
  // screen, within the window's right edge at 199, while the second spans 181 to 200 and so ends
  // one pixel past it.
  Window w(100, 100, 199, 159, 1, kit_test::kSmallBack, 0, 0, false);
  auto* inside = new Button(79, 10, 98, 19, 1, kit_test::kUp, kit_test::kDown, 0, nullptr, false, 2);
  auto* past = new Button(81, 30, 100, 39, 2, kit_test::kUp, kit_test::kDown, 0, nullptr, false, 2);
  w.AddControl(inside);
  w.AddControl(past);
  inside->Display(false);
  past->Display(false);
  EXPECT_EQ(Pixel(179, 110), 30);
  EXPECT_EQ(Pixel(185, 135), 7);

  Bitmap loose(300, 300, 319, 309, 3, kit_test::kUp, 0, nullptr, 2);
  loose.Load(false);  // loading needs a window
  EXPECT_EQ(Pixel(305, 305), 7);
  loose.Display(false);  // displaying does not
  EXPECT_EQ(Pixel(305, 305), 30);
}

TEST_F(ControlsTest, AToggleFiresOnlyWhenLetGoStrictlyInside) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  auto* toggle = new Button(100, 100, 119, 109, 1, kit_test::kUp, kit_test::kDown, 0, CountButton, true, 2);
  w.AddControl(toggle);
  struct Case {
    int releaseX, releaseY;
    // The edges count as outside: x 119 is the button's last column and y 100 its first row, so
    // both releases give 0. Only the release at 110,105 gives 1.
    int result;
  } cases[] = {{300, 300, 0}, {119, 105, 0}, {110, 100, 0}, {110, 105, 1}};
  int pressed = 0;
  for (const Case& c : cases) {
    HoldAt(110, 105);
    Script("move " + std::to_string(c.releaseX) + " " + std::to_string(c.releaseY) + "\nup\n");
    EXPECT_EQ(toggle->Track(false), c.result) << c.releaseX << "," << c.releaseY;
    // The expected state flips only on a result of 1, so the three refused releases must leave the
    // toggle up and the fourth must press it.
    pressed ^= c.result;
    EXPECT_EQ(toggle->pressed, pressed);
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Pixel(110, 105), 31);  // drawn pressed
  EXPECT_EQ(toggle->Track(true), 1);  // a key toggles at once
  EXPECT_EQ(toggle->pressed, 0);
  EXPECT_EQ(fired, 2);
}

TEST_F(ControlsTest, AMomentaryButtonFollowsThePointerWhileHeld) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  auto* button = new Button(100, 100, 119, 109, 1, kit_test::kUp, kit_test::kDown, 0, CountButton, false, 2);
  w.AddControl(button);

  platform::SetMouseButtons(0);
  EXPECT_EQ(button->Track(false), 0);  // already let go: nothing
  EXPECT_EQ(fired, 0);
  // Still the painted background: a press that is already over does not even draw the button.
  EXPECT_EQ(Pixel(110, 105), 7);

  HoldAt(110, 105);
  // Leaving the button while holding does not cancel the press; what counts is where the pointer
  // is at release. The next script lets go outside and gets 0.
  Script("move 300 300\nmove 110 105\nup\n");
  EXPECT_EQ(button->Track(false), 1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(button->pressed, 0);
  EXPECT_EQ(Pixel(110, 105), 30);  // shown released again

  HoldAt(110, 105);
  Script("move 300 300\nup\n");
  EXPECT_EQ(button->Track(false), 0);
  EXPECT_EQ(fired, 1);

  EXPECT_EQ(button->Track(true), 1);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(button->pressed, 0);
}

TEST_F(ControlsTest, AMultiPictureControlStepsAndWraps) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  auto* states = new msBitmap(100, 100, 119, 109, 1, kit_test::kStates, 3, 0, CountBitmap, 2);
  w.AddControl(states);
  // Turned on beforehand, because the first action on a control that is off only lights it and
  // would not step the picture.
  states->flags |= kFlagOn;
  struct Case {
    // With three pictures, stepping forward from 2 wraps to 0 and stepping back from 0 wraps to 2.
    // Buttons are a bit mask, 1 for left and 2 for right, so 3 is both.
    int start, buttons, key, expected;
  } cases[] = {
      {2, 1, 0, 0},  // left click forward, wrapping
      {2, 0, 'x', 0},  // a key forward
      {0, 2, 0, 2},  // right click back, wrapping
      {0, 0, 8, 2},  // Backspace back
      {1, 3, 0, 0},  // both buttons: back
  };
  for (const Case& c : cases) {
    states->SetIndex(c.start);
    // Key 0 marks a mouse case, which needs a held button and a scripted release; the key cases
    // act without either.
    if (c.key == 0) {
      HoldAt(110, 105);
      Script("up\n");
    }
    EXPECT_EQ(states->Track(c.buttons, c.key), 1);
    EXPECT_EQ(states->current, c.expected) << c.start << " " << c.buttons << " " << c.key;
    EXPECT_EQ(states->image, kit_test::kStates[c.expected]);
  }
  EXPECT_EQ(fired, 5);
  // The last case steps back from 1 to 0, so the screen must show the first picture, colour 40.
  EXPECT_EQ(Pixel(110, 105), 40);

  HoldAt(110, 105);
  Script("move 300 300\nup\n");
  EXPECT_EQ(states->Track(1, 0), 0);  // let go outside
}

TEST_F(ControlsTest, TheFirstActionOnAMultiPictureControlOnlyLightsIt) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  auto* states = new msBitmap(100, 100, 119, 109, 1, kit_test::kStates, 3, 0, CountBitmap, 2);
  w.AddControl(states);
  HoldAt(110, 105);
  Script("up\n");
  EXPECT_EQ(states->Track(1, 0), 1);
  EXPECT_TRUE(states->On());
  EXPECT_EQ(states->current, 0);
  // Lighting the control does not count as a choice: the index stays at 0 and the callback is not
  // run, though the picture is drawn.
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Pixel(110, 105), 40);
}

TEST_F(ControlsTest, AMultiPictureControlNeedsPictures) {
  EXPECT_THROW(msBitmap(0, 0, 10, 10, 1, kit_test::kStates, 0, 0, nullptr, 2), std::runtime_error);
}

TEST_F(ControlsTest, SelectInGroupMarksOneAndLeavesTheRestOfTheWindowAlone) {
  Window w(0, 0, 639, 479, 1, kit_test::kFullBack, 0, 0, false);
  for (int id = 3; id <= 8; ++id) {
    // Flags 3 start each button on, where the other tests pass 2. A button that ends up off was
    // therefore turned off by the group selection.
    auto* b = new Button(id * 30, 10, id * 30 + 19, 19, static_cast<uint8_t>(id), kit_test::kUp, kit_test::kDown, 0,
                         nullptr, false, 3);
    w.AddControl(b);
  }
  // The group is ids 3 to 6 with 5 chosen, so 3, 4 and 6 go off. Ids 7 and 8 lie outside the range
  // and stay on.
  SelectInGroup(5, 3, 6, &w);
  for (int id = 3; id <= 8; ++id) {
    const bool on = w.FindById(static_cast<uint8_t>(id))->On();
    EXPECT_EQ(on, id == 5 || id == 7 || id == 8) << id;
  }
}

}  // namespace
