#pragma once
// The sound manager (SoundSys): starts the sound service, owns its tick timer (the intro and
// the turn playback keep time by it), and takes the requests for music, effects and volumes.
// Music and effects make no sound yet; every request is kept so the rest behaves the same.
#include <array>
#include <cstdint>

// A sound effect's slot.
struct DigitalFX {
  int nameIndex = 0;  // into kSoundNames
  bool playing = false;
};

// The current song's slot.
struct MidiMusic {
  int song = 0;
  bool playing = false;
};

inline constexpr int kSoundNameCount = 40;
inline constexpr int kEffectCount = 18;
inline constexpr int kFirstEffectName = 11;
// File names by sound number: 0 none, 1..10 the MIDI songs, 11..28 effects 0..17, 29..39
// the digital songs.
extern const char* const kSoundNames[kSoundNameCount];

class DWsound {
 public:
  DWsound();
  ~DWsound();  // stops music and effects and the tick timer
  DWsound(const DWsound&) = delete;
  DWsound& operator=(const DWsound&) = delete;

  // Starts the sound service and its tick timer at rate code 2. A service that cannot start
  // ends the program through ReportSoundError; ours always starts (silent without a device).
  int Init();
  void Suspend();  // pauses the tick count (modal boxes)
  void Resume();
  void PlaySong(int song);
  void StopAll();
  void PlayEffect(int effect);
  void StartMusic();
  void StopMusic();
  void StopEffects();
  // Volumes are 0..255; larger or negative requests are held at the ends.
  void SetVolume(int value, int unused, int channel);
  // Called with each event of a screen loop: the control hit (or null) and the event's key
  // code. Without a control: key 10 stops the effects (-2), Esc -3, Space -4, F7/F8 plain,
  // with Ctrl and with Alt turn volume 0, 1, 2 down or up by 20 (0). Otherwise 0.
  int8_t Poll(const void* control, int key, const void* window, int force);

  uint8_t hardware[64] = {};
  uint16_t settings[8] = {};
  std::array<DigitalFX, kEffectCount> effects{};
  MidiMusic song{};
  std::array<int16_t, 3> volumes{255, 255, 255};
  uint8_t effectsOn = 1;
  uint8_t musicOn = 1;
  uint8_t musicKind = 0;  // 0 none, 1 MIDI, 2 digital
  uint8_t currentSong = 0;
  uint8_t soundAvailable = 0;
};

// Turns a sound-service error number into the end of the program (level 1) or nothing
// (level 0); number 0 is no error.
void ReportSoundError(int error, int module, int level);
