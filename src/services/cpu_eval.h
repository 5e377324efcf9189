#pragma once
// The machine's speed class, measured at start-up: it fills the scroll and plotting speed
// preferences that are still unset.

class CPU_Eval {
 public:
  void Evaluate();
  int speedClass = 2;  // 0 slow, 1 medium, 2 fast
  int speedIndex = 0;  // 0 fast, 1 medium, 2 slow
};
