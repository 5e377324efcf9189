#pragma once
// The sound manager: switches, volumes, the current song and the sound service's tick timer.

class DWsound {
 public:
  ~DWsound();  // stops the tick timer
  // Starts the sound service and its tick timer at rate code 2. Returns 1 on success.
  int Init();
};
