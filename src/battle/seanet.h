#pragma once
// All ships of the battle as nodes sorted by position (north first, then west to east).

class SEANET {
 public:
  // Builds the net over every ship of the ship table.
  void Build();
};
