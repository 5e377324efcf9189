#pragma once
// The resume screen: the saved games (".res") or the e-mail games (".pbe") by title; Resume
// continues the chosen game at its newest turn.
#include "frontend/scene_list.h"

inline constexpr int kResumeSaved = 18;
inline constexpr int kResumeEmail = 19;

class RESSCEN_SCR : public SCENARIOS {
 public:
  RESSCEN_SCR() = default;
  ~RESSCEN_SCR() override;
  void CreateWindow();
  void Show();
  void DrawLabels();
  // 18 saved games, 19 e-mail games: a new type rebuilds the list.
  void SetResumeType(int id);

  int listBuilds = 0;  // how often the list was made, for the tests
};

void HandleResScen(RESSCEN_SCR& screen);
