#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "platform/backend.h"
#include "platform/host_files.h"

namespace platform {
namespace {

struct AudioState {
  bool tried = false;
  bool open = false;
  Mix_Music* music = nullptr;
  std::map<std::string, Mix_Chunk*> effects;
  int volume[3] = {kMaxVolume, kMaxVolume, kMaxVolume};
};

AudioState& State() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static AudioState& state = *new AudioState;
  return state;
}

int MixerVolume(int v) { return v * MIX_MAX_VOLUME / kMaxVolume; }

void ApplyVolumes() {
  const AudioState& s = State();
  if (!s.open) return;
  const int master = s.volume[0];
  Mix_Volume(-1, MixerVolume(s.volume[1] * master / kMaxVolume));
  Mix_VolumeMusic(MixerVolume(s.volume[2] * master / kMaxVolume));
}

}  // namespace

bool AudioOpen() {
  AudioState& s = State();
  if (s.tried) return s.open;
  s.tried = true;
  if (IsHeadless()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kAudioChannels);
  s.open = true;
  ApplyVolumes();
  return true;
}

bool AudioAvailable() { return State().open; }

void AudioClose() {
  AudioState& s = State();
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (s.music) Mix_FreeMusic(s.music);
    for (auto& [name, chunk] : s.effects) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const int kept[3] = {s.volume[0], s.volume[1], s.volume[2]};
  s = AudioState{};
  std::copy(kept, kept + 3, s.volume);
}

bool AudioPlayMusic(const std::string& dosName, bool loop) {
  AudioState& s = State();
  if (!s.open) return false;
  AudioStopMusic();
  s.music = Mix_LoadMUS(HostPath(dosName).c_str());
  return s.music && Mix_PlayMusic(s.music, loop ? -1 : 1) == 0;
}

void AudioStopMusic() {
  AudioState& s = State();
  if (!s.open) return;
  Mix_HaltMusic();
  if (s.music) Mix_FreeMusic(s.music);
  s.music = nullptr;
}

bool AudioMusicPlaying() { return State().open && Mix_PlayingMusic(); }

bool AudioPlayEffect(const std::string& dosName, int channel) {
  AudioState& s = State();
  if (!s.open || channel < -1 || channel >= kAudioChannels) return false;
  Mix_Chunk*& chunk = s.effects[dosName];
  if (!chunk) chunk = Mix_LoadWAV(HostPath(dosName).c_str());
  return chunk && Mix_PlayChannel(channel, chunk, 0) >= 0;
}

void AudioStopEffects() {
  if (State().open) Mix_HaltChannel(-1);
}

void AudioSetVolume(int which, int volume) {
  if (which < 0 || which > 2) return;
  State().volume[which] = std::clamp(volume, 0, kMaxVolume);
  ApplyVolumes();
}

int AudioVolume(int which) { return which >= 0 && which <= 2 ? State().volume[which] : 0; }

}  // namespace platform
