/*
 * Plays music and effects through the platform audio layer, and keeps requests as plain state when
 * nothing can sound. Init comes first: it tries the files, sets soundAvailable and picks
 * musicKind, and while that kind is 0 PlaySong returns at once. PlaySong starts a song; after that
 * Poll, called from the screen loops, notices its end and repeats it or moves on. The music level
 * is worked out again from the shared volumes and the preferences at song starts, volume changes
 * and polls.
 */
#include "services/sound.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/audio.h"
#include "platform/sound_timer.h"
#include "services/error.h"
#include "services/globals.h"

const char* const kSoundNames[kSoundNameCount] = {
    "EMPTY",        "theme.dwm",    "fbound.dwm",   "fmedly.dwm",   "fport__b.dwm", "fmedly2.dwm",  "fbound.dwm",
    "fmaid.dwm",    "fthink1b.dwm", "fthink4.dwm",  "fthink5.dwm",  "_lgcanon.dwd", "_smcanon.dwd", "_broad.dwd",
    "expl3.dwd",    "_cbalspl.dwd", "_melee1.dwd",  "_melee2.dwd",  "furl.dwd",     "AYEAYE.dwd",   "BACKSAIL.dwd",
    "DEDAHED.dwd",  "TACK.dwd",     "TURNPORT.dwd", "TURNSTBD.dwd", "CHAIN.dwd",    "DOUBLE.dwd",   "GRAPE.dwd",
    "ROUND.dwd",    "intro.dwd",    "theme.dwd",    "bound.dwd",    "medley.dwd",   "port___b.dwd", "EMPTY",
    "EMPTY",        "EMPTY",        "think_5.dwd",  "think_4.dwd",  "think_1b.dwd",
};

namespace {

constexpr int kKeyLineFeed = 10;
constexpr int kKeyEsc = 27;
constexpr int kKeySpace = 32;
constexpr int kVolumeStep = 20;
constexpr int kMidi = 1;
constexpr int kDigital = 2;
constexpr int kThemeSong = 1;         // the intro's and the cabin's songs are 0 and 1
constexpr int kFirstBattleSong = 2;
constexpr int kFirstOrderEffect = 7;  // effects 7..17 are "Orders", 0..6 "Combat"
constexpr int kPreferenceFull = 10;

// Compares the text and not the pointer, as equal string literals need not share an address.
bool IsEmptyName(const char* name) { return std::string_view(name) == "EMPTY"; }

// The options dialog's sliders run 0..10; the channels take what it sends for them.
int MusicChannelVolume(int preference) { return std::clamp(20 * preference + 50, 0, 255); }

struct VolumeKey {
  int key;
  int channel;
  int step;
};
// These codes have the scan code in the high byte and 0 in the low one, so they cannot clash with
// the plain keys 10, 27 and 32 that Poll handles first.
constexpr VolumeKey kVolumeKeys[] = {
    {0x4100, 0, -kVolumeStep}, {0x4200, 0, kVolumeStep},  // F7, F8
    {0x6400, 1, -kVolumeStep}, {0x6500, 1, kVolumeStep},  // Ctrl+F7, Ctrl+F8
    {0x6E00, 2, -kVolumeStep}, {0x6F00, 2, kVolumeStep},  // Alt+F7, Alt+F8
};

// The service proper: ours needs no driver, so it always starts.
int SoundKitInit(uint8_t* /*hardware*/, uint16_t* /*settings*/) { return 1; }
int SoundKitError() { return 0; }

// Places in lines that an entry does not fill are null, and ReportSoundError skips them.
struct SoundErrorText {
  int number;
  const char* lines[4];
};
constexpr SoundErrorText kModule0Errors[] = {
    {1, {"The sound toolkit was not initialized"}},
    {2, {"The sound toolkit was already initialized"}},
    {3, {"Function not supported"}},
    {4, {"The system (or DOS box) is unstable!", "If not in a multitasking system, please power down now!"}},
    {5, {"Bad port address"}},
    {6, {"Bad DMA channel"}},
    {7, {"Bad IRQ level"}},
    {8, {"Get rid of your TSR, pal!"}},
    {9, {"Bad mixer level"}},
    {10, {"The file you are attempting to play is not a .DWD"}},
    {11, {"Please reconvert this file using the VOC2DWD.EXE which came with this library"}},
    {12, {"An internal error has occured", "Please contact the toolkit vendor"}},
    {13, {"No more room for new digitized sounds right now"}},
    {14, {"Playback frequency too low"}},
    {15, {"Playback frequency too high"}},
    {16, {"The file you are attempting to play is not a .DWM"}},
    {17, {"Please reconvert this file using the MID2DWM.EXE which came with this library"}},
    {18, {"An internal error has occured", "Please contact the toolkit vendor"}},
    {19, {"DWS is busy now, please call again later."}},
    {20, {"Interrupts are disabled."}},
    {100,
     {"DWS: The sound driver is not resident, or you may be", "     mixing shareware and registered versions.",
      "     Registered libs are not compatible with the", "     shareware SNDRUN.EXE, and vice versa."}},
    {101, {"Insufficient DOS memory."}},
};

}  // namespace

const char* SongFileName(int song, int kind) {
  if (song < 0 || song >= kSongCount || (kind != kMidi && kind != kDigital)) return kSoundNames[0];
  // Song 3 is fmedly.dwm as MIDI, and entry 29 + 3 = 32, medley.dwd, as digital.
  return kSoundNames[kind == kMidi ? song : kFirstDigitalSongName + song];
}

DWsound::DWsound() {
  for (int i = 0; i < kEffectCount; ++i) effects[i].nameIndex = kFirstEffectName + i;
}

DWsound::~DWsound() {
  StopMusic();
  StopEffects();
  platform::TheSoundTimer().Stop();
}

int DWsound::Init() {
  // The request words keep the driver's start values; the mixer picks its own device format.
  settings[0] = 1;
  settings[1] = 8;
  settings[2] = 22222;
  settings[3] = 16;
  settings[4] = 1;
  if (!SoundKitInit(hardware, settings)) ReportSoundError(SoundKitError(), 0, 1);
  // The timer starts before the audio device is tried, so ticks are counted even when no device
  // opens.
  platform::TheSoundTimer().Start(platform::kTickRateCode);
  if (platform::AudioOpen()) {
    // Every file is tried now, so each one missing is named once at start-up.
    bool loaded = false;
    // The load stands left of the ||, so it runs for every effect; with the operands swapped, the
    // first success would skip the remaining files.
    for (const DigitalFX& fx : effects) loaded = platform::AudioLoadEffect(kSoundNames[fx.nameIndex]) || loaded;
    for (int i = 1; i < kSoundNameCount; ++i) {
      // The effects were loaded by the loop above, which leaves the songs to be checked here.
      if (i >= kFirstEffectName && i < kFirstEffectName + kEffectCount) continue;
      if (!IsEmptyName(kSoundNames[i])) loaded = platform::AudioSongUsable(kSoundNames[i]) || loaded;
    }
    // One usable file is enough to count as having sound.
    soundAvailable = loaded ? 1 : 0;
  }
  // With sound, the music kind and the music volume are the player's preferences; without,
  // the music kind stays none and every request is taken silently.
  if (soundAvailable && GameSettings) {
    musicKind = GameSettings->musicKind == kMidi ? kMidi : kDigital;
    // A preference of 5 gives 20 x 5 + 50 = 150 on both music channels. A preference of 0 still
    // gives 50, so the silence it asks for comes from ApplyMusicVolume.
    volumes[1] = volumes[2] = static_cast<int16_t>(MusicChannelVolume(GameSettings->musicVolume));
  } else if (soundAvailable) {
    musicKind = kDigital;
  }
  ApplyMusicVolume();
  return 1;
}

void DWsound::Suspend() { platform::TheSoundTimer().Pause(); }
void DWsound::Resume() { platform::TheSoundTimer().Resume(); }

void DWsound::PlaySong(int number) {
  // A request refused here leaves currentSong as it was, so StartMusic would later go by the older
  // song.
  if (!musicOn || musicKind == 0) return;
  currentSong = static_cast<uint8_t>(number);
  song.song = number;
  song.playing = soundAvailable != 0;
  songSilent_ = false;
  if (song.playing) StartCurrentSong();
}

void DWsound::StartCurrentSong() {
  const char* name = SongFileName(currentSong, musicKind);
  ApplyMusicVolume();
  // With an empty name there is no play call to replace the old song, so it has to be stopped
  // here.
  if (IsEmptyName(name)) platform::AudioStopMusic();
  // A failed play call also sets the flag, which keeps KeepMusicGoing from trying the same MIDI
  // file again at each poll.
  songSilent_ = IsEmptyName(name) || !platform::AudioPlayMusic(name);
}

void DWsound::KeepMusicGoing() {
  if (!song.playing || platform::AudioMusicPlaying()) return;
  if (musicKind == kMidi) {
    if (!songSilent_) StartCurrentSong();
    return;
  }
  // The digital songs follow one another through the list (the intro's song only once),
  // passing over the empty places and the files that cannot be played.
  const int ended = currentSong;
  for (int step = 1; step < kSongCount; ++step) {
    // Yields songs 1 to 10, so the intro's song 0 is not chosen again. After song 10, step 1 gives
    // 1 + (9 + 1) % 10 = 1. For songs 1 to 10 the tenth step comes back to the song that ended, so
    // a lone playable song repeats.
    const int next = kThemeSong + (ended - kThemeSong + step) % (kSongCount - 1);
    currentSong = static_cast<uint8_t>(next);
    song.song = next;
    StartCurrentSong();
    if (!songSilent_) return;
  }
  // No song in the list could be played; clearing the flag stops later polls from going through
  // all the files again.
  song.playing = false;
}

void DWsound::ApplyMusicVolume() {
  const bool musicOff = GameSettings && GameSettings->musicVolume == 0;
  const int channel = musicKind == kMidi ? 1 : 2;
  // The master volume scales the channel's: 200 and 150 give 200 x 150 / 255 = 117.
  platform::AudioSetMusicVolume(musicOff ? 0 : volumes[0] * volumes[channel] / 255);
}

void DWsound::StopAll() {
  StopEffects();
  StopMusic();
}

void DWsound::PlayEffect(int effect) {
  if (!effectsOn || effect < 0 || effect >= kEffectCount) return;
  // The slot is marked before the preference is read, so an effect silenced by a preference of 0
  // is still marked as playing.
  effects[effect].playing = soundAvailable != 0;
  if (!soundAvailable) return;
  int preference = kPreferenceFull;
  if (GameSettings) preference = effect >= kFirstOrderEffect ? GameSettings->orderVolume : GameSettings->combatVolume;
  preference = std::clamp(preference, 0, kPreferenceFull);
  if (preference == 0) return;
  // At master volume 255 a preference of 5 gives 255 x 5 / 10 = 127.
  platform::AudioPlayEffect(kSoundNames[effects[effect].nameIndex], volumes[0] * preference / kPreferenceFull);
}

void DWsound::StartMusic() { PlaySong(currentSong <= kThemeSong ? kFirstBattleSong : currentSong); }

void DWsound::StopMusic() {
  // Without this the next Poll would take the silence for a song that had ended and start music
  // again.
  song.playing = false;
  platform::AudioStopMusic();
}

void DWsound::StopEffects() {
  for (auto& fx : effects) fx.playing = false;
  platform::AudioStopEffects();
}

void DWsound::SetVolume(int value, int /*unused*/, int channel) {
  if (channel < 0 || channel >= static_cast<int>(volumes.size())) return;
  volumes[channel] = static_cast<int16_t>(std::clamp(value, 0, 255));
  ApplyMusicVolume();
}

int8_t DWsound::Poll(const void* control, int key, const void* /*window*/, int /*force*/) {
  if (soundAvailable) {
    ApplyMusicVolume();  // the options dialog may have turned the music preference to 0
    KeepMusicGoing();
  }
  // The music upkeep stands before this return, so songs also go on when the event hit a control.
  if (control) return 0;
  switch (key) {
    case kKeyLineFeed:
      StopEffects();
      return -2;
    case kKeyEsc:
      return -3;
    case kKeySpace:
      return -4;
    default:
      break;
  }
  for (const VolumeKey& v : kVolumeKeys) {
    // SetVolume holds the sum at the ends, so 250 + 20 becomes 255 and the next step down gives
    // 235.
    if (v.key == key) SetVolume(volumes[v.channel] + v.step, 0, v.channel);
  }
  return 0;
}

void ReportSoundError(int error, int module, int level) {
  if (error == 0) return;
  const SoundErrorText* known = nullptr;
  if (module == 0) {
    for (const SoundErrorText& e : kModule0Errors) {
      if (e.number == error) known = &e;
    }
  }
  if (known) {
    for (const char* line : known->lines) {
      // These lines go out at level 0, which does not end the program, so the last ErrorExit is
      // still reached and applies the caller's level.
      if (line) ErrorExit(0, "%s\n", line);
    }
  } else {
    std::printf("DWS: I'm confused!  Where am I?  HOW DID I GET HERE????\n");
    std::printf("     The ERROR number is: %d\n", error);
  }
  ErrorExit(level, "Error(%d) listed in err", error);
}
