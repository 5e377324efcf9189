#pragma once
// The sound manager (SoundSys): starts the sound service, owns its tick timer (the intro and
// the turn playback keep time by it), and takes the requests for music, effects and volumes.
// When an audio device opens and the sound files load, the songs and the effects are heard
// (sound available); otherwise every request is kept and nothing sounds, so the game runs the
// same with or without sound (headless runs never open a device).
//
// Songs 0..10: MIDI song n is the file named n in kSoundNames (0 is none), digital song n the
// file named 29 + n. Volume channel 0 is the master volume, channel 1 the MIDI music and
// channel 2 the digital music; the "Orders" effects (7..17) and the "Combat" effects (0..6)
// sound at the master volume scaled by the order-sound and combat-sound preferences (0..10,
// 0 silent), and a music-volume preference of 0 silences the music.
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
  // The battle's music: the current song again, or the first battle song when the current
  // one belongs to the intro or the cabin.
  void StartMusic();
  void StopMusic();
  void StopEffects();
  // Volumes are 0..255; larger or negative requests are held at the ends.
  void SetVolume(int value, int unused, int channel);
  // Called with each event of a screen loop: the control hit (or null) and the event's key
  // code. Without a control: key 10 stops the effects (-2), Esc -3, Space -4, F7/F8 plain,
  // with Ctrl and with Alt turn volume 0, 1, 2 down or up by 20 (0). Otherwise 0.
  // With sound available it also keeps the music going: a MIDI song that has ended starts
  // again, and after a digital song the next one of the digital list plays.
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

 private:
  void StartCurrentSong();
  void KeepMusicGoing();
  void ApplyMusicVolume();
  bool songSilent_ = false;  // the current song's file cannot be played: no retry until the next request
};

inline constexpr int kFirstDigitalSongName = 29;
inline constexpr int kSongCount = 11;  // songs 0..10
// The name of song `song` (0..10) of a music kind (1 MIDI, 2 digital); "EMPTY" for none.
const char* SongFileName(int song, int kind);

// Turns a sound-service error number into the end of the program (level 1) or nothing
// (level 0); number 0 is no error.
void ReportSoundError(int error, int module, int level);
