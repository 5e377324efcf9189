#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "platform/backend.h"
#include "platform/host_files.h"

namespace platform {
namespace {

// The General MIDI SoundFonts Debian installs, the small one first.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"};

struct AudioState {
  bool tried = false;
  bool open = false;
  Mix_Music* music = nullptr;
  std::string musicName;  // the file `music` was loaded from
  std::map<std::string, Mix_Chunk*> effects;  // nullptr: tried and failed
  std::set<std::string> reported;             // files already named on stderr
  int musicVolume = kMaxVolume;
};

AudioState& State() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static AudioState& state = *new AudioState;
  return state;
}

int MixerVolume(int v) { return std::clamp(v, 0, kMaxVolume) * MIX_MAX_VOLUME / kMaxVolume; }

// One line per file and run, so a sound requested every turn does not flood the terminal.
void ReportOnce(const std::string& dosName, const char* what) {
  if (!State().reported.insert(dosName).second) return;
  std::fprintf(stderr, "sound: %s %s (%s); it stays silent\n", dosName.c_str(), what, Mix_GetError());
}

bool IsFile(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

}  // namespace

std::string AudioSoundFont() {
  const char* env = std::getenv("SDL_SOUNDFONTS");
  if (env && *env) return env;
  for (const char* path : kSoundFonts) {
    if (IsFile(path)) return path;
  }
  return "";
}

bool AudioOpen() {
  AudioState& s = State();
  if (s.tried) return s.open;
  s.tried = true;
  if (IsHeadless()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kAudioRate, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_MID | MIX_INIT_OGG);
  // The mixer's own guess of a SoundFont path is not one Debian installs; a path the player
  // gives in SDL_SOUNDFONTS wins, since the mixer reads that variable itself.
  const char* env = std::getenv("SDL_SOUNDFONTS");
  const std::string font = AudioSoundFont();
  if (!(env && *env) && !font.empty()) Mix_SetSoundFonts(font.c_str());
  Mix_AllocateChannels(kAudioVoices);
  s.open = true;
  Mix_VolumeMusic(MixerVolume(s.musicVolume));
  return true;
}

bool AudioAvailable() { return State().open; }

void AudioClose() {
  AudioState& s = State();
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (s.music) Mix_FreeMusic(s.music);
    for (auto& [name, chunk] : s.effects) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const int kept = s.musicVolume;
  s = AudioState{};
  s.musicVolume = kept;
}

bool AudioLoadEffect(const std::string& dosName) {
  AudioState& s = State();
  if (!s.open) return false;
  auto found = s.effects.find(dosName);
  if (found != s.effects.end()) return found->second != nullptr;
  Mix_Chunk* chunk = nullptr;
  if (!FileExists(dosName)) {
    Mix_SetError("no such file");
    ReportOnce(dosName, "is missing");
  } else if (!(chunk = Mix_LoadWAV(HostPath(dosName).c_str()))) {
    ReportOnce(dosName, "cannot be played");
  }
  s.effects[dosName] = chunk;
  return chunk != nullptr;
}

bool AudioPlayEffect(const std::string& dosName, int volume) {
  AudioState& s = State();
  if (!s.open || !AudioLoadEffect(dosName)) return false;
  int voice = Mix_GroupAvailable(-1);
  if (voice < 0) {
    voice = Mix_GroupOldest(-1);
    Mix_HaltChannel(voice);
  }
  if (voice < 0) return false;
  Mix_Volume(voice, MixerVolume(volume));
  return Mix_PlayChannel(voice, s.effects[dosName], 0) >= 0;
}

void AudioStopEffects() {
  if (State().open) Mix_HaltChannel(-1);
}

int AudioEffectsPlaying() { return State().open ? Mix_Playing(-1) : 0; }

bool AudioSongUsable(const std::string& dosName) {
  if (!State().open) return false;
  std::FILE* f = OpenFile(dosName, "rb");
  if (!f) {
    Mix_SetError("no such file");
    ReportOnce(dosName, "is missing");
    return false;
  }
  char magic[12] = {};
  const size_t got = std::fread(magic, 1, sizeof magic, f);
  std::fclose(f);
  const bool known = got == sizeof magic && (std::memcmp(magic, "MThd", 4) == 0 || std::memcmp(magic, "OggS", 4) == 0 ||
                                             (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0));
  if (!known) {
    Mix_SetError("not a song file");
    ReportOnce(dosName, "cannot be played");
  }
  return known;
}

bool AudioPlayMusic(const std::string& dosName) {
  AudioState& s = State();
  if (!s.open) return false;
  // The same song again (a song that has ended starts over) is played from the loaded copy:
  // loading a MIDI song loads its SoundFont too.
  if (s.music && s.musicName == dosName) {
    Mix_HaltMusic();
    return Mix_PlayMusic(s.music, 1) == 0;
  }
  AudioStopMusic();
  if (!AudioSongUsable(dosName)) return false;
  s.music = Mix_LoadMUS(HostPath(dosName).c_str());
  s.musicName = dosName;
  if (!s.music || Mix_PlayMusic(s.music, 1) != 0) {
    ReportOnce(dosName, "cannot be played");
    AudioStopMusic();
    return false;
  }
  return true;
}

void AudioStopMusic() {
  AudioState& s = State();
  if (!s.open) return;
  Mix_HaltMusic();
  if (s.music) Mix_FreeMusic(s.music);
  s.music = nullptr;
  s.musicName.clear();
}

bool AudioMusicPlaying() { return State().open && Mix_PlayingMusic(); }

void AudioSetMusicVolume(int volume) {
  AudioState& s = State();
  // The manager asks at every event; the mixer is only troubled when the volume changes.
  const int v = std::clamp(volume, 0, kMaxVolume);
  if (s.open && v != s.musicVolume) Mix_VolumeMusic(MixerVolume(v));
  s.musicVolume = v;
}

}  // namespace platform
