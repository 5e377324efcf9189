#pragma once
// The steering wheel's nine order sectors: what each shows and whether its order may be given.
#include <string>

#include "battlescreen/plotter_link.h"

struct WheelOrder {
  std::string label;  // shown over the wheel; empty: nothing
  bool allowed = false;
};

// The label and the permission of wheel region `id` (23..31) for the plotter's state.
WheelOrder DecideWheelOrder(int id, const WheelPlotState& state);
