#pragma once
// The battle screen: its window, command panel and turn sequence.

class GAMEWIN {
 public:
  void Init();
  // Runs the battle until it is over or left; sets the mode of GameSetup back to 5.
  void Run();
};

class WORLD;
extern WORLD* World;  // the map view, owned by the battle screen or the scenario builder
