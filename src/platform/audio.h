#pragma once
// A small audio service over SDL2_mixer: songs and sound effects from files of the game
// directory, mixed on SDL's own audio thread. The game thread only hands requests over; the
// mixer never sees game data. When no audio device opens (no sound card, CI, headless) the
// service stays silent and every request is a no-op. Nothing here is ever fatal: a file that
// is missing or cannot be decoded leaves that sound silent and says so once on stderr.
#include <string>

namespace platform {

inline constexpr int kAudioVoices = 16;  // effects that can sound at once
inline constexpr int kMaxVolume = 255;   // volumes run 0..255; values outside are clamped
inline constexpr int kAudioRate = 22050;

// Opens the device once; true when sound can be heard. Headless never opens one. MIDI songs
// are played with the General MIDI SoundFont of the system unless SDL_SOUNDFONTS names one.
bool AudioOpen();
bool AudioAvailable();
void AudioClose();

// Decodes an effect file ahead of use; false (one line on stderr) when it cannot be played.
bool AudioLoadEffect(const std::string& dosName);
// Plays a loaded (or loadable) effect at a volume on the first free voice, or in place of
// the oldest one when all are busy. False when silent.
bool AudioPlayEffect(const std::string& dosName, int volume);
void AudioStopEffects();
int AudioEffectsPlaying();

// Whether a song file is there and starts like a song the mixer plays (a standard MIDI file,
// Ogg, RIFF WAVE); false with one line on stderr otherwise.
bool AudioSongUsable(const std::string& dosName);
// Starts a song, played once through; false when silent.
bool AudioPlayMusic(const std::string& dosName);
void AudioStopMusic();
bool AudioMusicPlaying();
void AudioSetMusicVolume(int volume);

// The SoundFont MIDI songs are played with ("" when none is found).
std::string AudioSoundFont();

}  // namespace platform
