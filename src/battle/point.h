#pragma once
#include <cstdint>

// A world position in yards, x growing to the East and y to the North.
struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
};
