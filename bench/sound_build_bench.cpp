// The build's sound data: every song compiled to MIDI, the digital songs rendered with
// FluidSynth, and the 18 effects made with sox and espeak-ng, into a scratch directory as the
// build makes them, one after another (the build itself runs them side by side).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBin = TOLM_BIN_DIR;
const std::string kSource = TOLM_SOURCE_DIR;

// Only exit status 0 counts as success. The output is thrown away, so a failure shows up as
// nothing but false.
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// The lines of a manifest of data/, without comments, split into words.
std::vector<std::vector<std::string>> Manifest(const std::string& path) {
  std::vector<std::vector<std::string>> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // A comment is recognised only by a # in the first column; further along the line it is an
    // ordinary word.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    // Lines of blanks are dropped, so each entry has at least one word and callers may use the
    // first unchecked.
    if (!fields.empty()) lines.push_back(fields);
  }
  return lines;
}

// A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote
// and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void BM_SongsCompiled(benchmark::State& state, bool render) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tolm_sound_bench";
  std::filesystem::create_directories(scratch);
  const auto songs = Manifest(kSource + "/data/music/songs.txt");
  for (auto _ : state) {
    bool ok = true;
    for (const auto& song : songs) {
      const std::string midi = (scratch / (song[0] + ".mid")).string();
      // Once a command has failed, the && keeps the remaining ones from being started.
      ok = ok && Run(kBin + "/tolm-songc " + kSource + "/data/music/" + song[0] + " " + midi);
      // The third word names the digital file. A song with fewer words, or with - in that place,
      // is compiled to MIDI only.
      if (render && song.size() > 2 && song[2] != "-")
        ok = ok && Run("bash " + kSource + "/tools/music/render.sh fluidsynth /usr/share/sounds/sf2/TimGM6mb.sf2 " + midi +
                       " " + (scratch / song[2]).string());
    }
    if (!ok) {
      state.SkipWithError("a song did not compile or render");
      break;
    }
  }
  // A failure breaks out of the loop to here, so the scratch directory is removed in that case
  // too.
  std::filesystem::remove_all(scratch);
}
BENCHMARK_CAPTURE(BM_SongsCompiled, midi_only, false)->Unit(benchmark::kMillisecond)->Iterations(3);
// This variant compiles the songs again before rendering, so rendering alone is roughly the
// difference between the two figures.
BENCHMARK_CAPTURE(BM_SongsCompiled, midi_and_digital, true)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EffectsMade(benchmark::State& state) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tolm_effects_bench";
  std::filesystem::create_directories(scratch);
  const auto effects = Manifest(kSource + "/data/sounds/effects.txt");
  for (auto _ : state) {
    bool ok = true;
    for (const auto& e : effects) {
      // The first word becomes the output path and the others are passed on as arguments.
      std::string command = "bash " + kSource + "/tools/sounds/effect.sh " + (scratch / e[0]).string();
      // Quoting keeps the shell from interpreting characters in the manifest: a word such as a|b
      // arrives as one argument instead of starting a pipe.
      for (size_t i = 1; i < e.size(); ++i) command += " " + Quote(e[i]);
      ok = ok && Run(command);
    }
    if (!ok) {
      state.SkipWithError("an effect was not made");
      break;
    }
  }
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_EffectsMade)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
