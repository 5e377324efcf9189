#pragma once
// The options dialog's record: the tall message box's layout, its own controls and the two
// slider pictures. One dialog at a time exists while HandleOptions runs.
#include <cstdint>

#include "toolkit/msgbox.h"

class TextField;
class Region;

class OptMsgBox : public MsgBox {
 public:
  OptMsgBox() : MsgBox(1) {}
  ~OptMsgBox() override;

  // Runs the dialog; 1 when closed with OK or Enter.
  int Run(const char* title);
  // Marks the fields that show the stored preferences, without drawing.
  void ShowSettings();
  // Value -1 takes the volume from the mouse x and stores it; any other only draws it.
  // Destination -1 draws on the screen, else into the off-screen buffer with that handle.
  void SetVolume(int row, int value, int destination);
  // The hover callback's work.
  void Hover(uint8_t region, bool leaving);

 private:
  void MakeControls(const char* title);
  TextField* Field(uint8_t id) const;
  void Choose(TextField*& chosen, uint8_t id);

  int sliderBack_ = -1, sliderMark_ = -1;  // off-screen buffers of the two slider pictures
  uint8_t dragged_ = 0;                    // slider region under the mouse (73, 74, 75), 0 none
  TextField* chosenScroll_ = nullptr;
  TextField* chosenAssign_ = nullptr;
};

int OptionsHover(Region* region, int leaving);

// The slider position and volume of a mouse x on a slider: volume 0..10 and the position
// 0..62 drawn.
int SliderVolume(int mouseX);
int SliderPosition(int volume);
// Which choices the dialog shows marked for the stored preferences.
class GAMESETTINGS;
struct SettingsMarks {
  bool midi, digital, orders, combat, gridOn;
  int scroll, assign;  // 0 S, 1 M, 2 F
};
SettingsMarks MarksOf(const GAMESETTINGS& settings);
// The map view's scroll step and the plotter's steps per pass for a speed 0, 1, 2.
int ScrollStepOfSpeed(int speed);
int PlotStepsOfSpeed(int speed);
