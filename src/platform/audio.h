#pragma once
// A small audio service over SDL2_mixer: music and sound effects from files of the game
// directory. When no audio device opens (no sound card, CI, headless) it stays silent and
// every request is a no-op; nothing here is ever fatal.
#include <string>

namespace platform {

inline constexpr int kAudioChannels = 18;  // effect channels
inline constexpr int kMaxVolume = 255;

// Opens the device once; true when sound can be heard. Headless never opens one.
bool AudioOpen();
bool AudioAvailable();
void AudioClose();

// Music from a file (looping when `loop`); false when silent or the file cannot be played.
bool AudioPlayMusic(const std::string& dosName, bool loop);
void AudioStopMusic();
bool AudioMusicPlaying();
// An effect on a channel 0..kAudioChannels-1 (-1: any free channel).
bool AudioPlayEffect(const std::string& dosName, int channel);
void AudioStopEffects();
// Volumes 0..255 (values outside are clamped): 0 master, 1 effects, 2 music.
void AudioSetVolume(int which, int volume);
int AudioVolume(int which);

}  // namespace platform
